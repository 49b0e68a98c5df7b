/*
 * Turns catalogue objects into lines appended to the caller's list. Tanks and manholes go through
 * the shared list-line writer, while each pipe system becomes a section of its own with one line
 * per key of pipe_section_keys, the same table the reader walks.
 */
#include "files/project/tank_manhole_pipe_lines.h"

#include "files/project/project_file_format.h"
#include "files/project/project_list_fields.h"
#include "platform/cad_palette.h"
#include "platform/colour_text.h"

#include <unordered_map>

namespace {

void write_pipe_section(const mat_rura_typosz &t, int index, QStringList &lines)
{
    lines << QLatin1Char('[') + pipe_section_name(index) + QLatin1Char(']');
    for (const ListField<mat_rura_typosz> &key : pipe_section_keys)
        lines << QLatin1String(key.name) + QLatin1Char('=') + list_field_text(key.form, key.get(t));
}

} // namespace

void write_tank_lines(const std::vector<mat_osadnik> &osadniki, QStringList &lines)
{
    write_list_lines(tank_line, osadniki, lines);
}

void write_sump_lines(const std::vector<mat_studzienka> &studzienki, QStringList &lines)
{
    lines << QLatin1Char('[') + sumps_section + QLatin1Char(']');
    write_list_lines(manhole_line, studzienki, lines);
}

void write_pipe_sections(const std::vector<mat_rura_typosz> &typoszeregi, QStringList &lines)
{
    // The numbering must have no gaps, since the reader stops at the first section it does not
    // find.
    for (size_t i = 0; i < typoszeregi.size(); ++i)
        write_pipe_section(typoszeregi[i], int(i), lines);
}

// The cache is per thread, so it needs no lock.
uint8_t nearest_cad_colour(colour_value kolor)
{
    // Readers over many objects ask the same few colours again and again.
    thread_local std::unordered_map<colour_value, uint8_t> known;
    if (const auto found = known.find(kolor); found != known.end())
        return found->second;
    // Bounds the memory: with 4096 colours held, the next new one empties the table first.
    if (known.size() >= 4096)
        known.clear();
    return known[kolor] = uint8_t(platform::nearest_cad_colour_index(platform::colour_to_qcolor(kolor)));
}
