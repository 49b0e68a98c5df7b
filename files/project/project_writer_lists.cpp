#include "files/project/project_writer_lists.h"

#include "files/project/project_list_fields.h"

void write_profile_lists(const odcinek &o, QStringList &lines)
{
    write_list_lines(crossing_line, o.kolizje.items(), lines);
    write_list_lines(tube_line, o.oslonowe, lines);
    write_list_lines(section_line, o.przekroje, lines);
    write_list_lines(terrain_line, o.opisy_terenu, lines);
    write_list_lines(boundary_line, o.granice, lines);
    write_list_lines(ordinate_line, o.rzedne, lines);
}
