#include "files/project/project_writer_lists.h"

#include "files/project/project_list_fields.h"

namespace {
// `act(line, entries)` for each annotation line of `o`, in the order they are written.
template <typename Act>
void for_every_list(const odcinek &o, Act &&act)
{
    act(crossing_line, o.kolizje);
    act(tube_line, o.oslonowe);
    act(section_line, o.przekroje);
    act(terrain_line, o.opisy_terenu);
    act(boundary_line, o.granice);
    act(ordinate_line, o.rzedne);
}
} // namespace

void write_profile_lists(const odcinek &o, QStringList &lines)
{
    for_every_list(o, [&lines](const auto &line, const auto &entries) { write_list_lines(line, entries, lines); });
}

std::optional<ListNumberBeyond> profile_list_number_beyond_file(const odcinek &o)
{
    std::optional<ListNumberBeyond> found;
    for_every_list(o, [&found](const auto &line, const auto &entries) {
        if (found)
            return;
        if (const auto field = first_field_beyond_file(line, entries))
            found = ListNumberBeyond{QLatin1String(line.prefix) + QString::number(field->entry) + QLatin1Char(' ')
                                         + QLatin1String(field->field),
                                     field->value};
    });
    return found;
}
