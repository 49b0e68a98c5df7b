/*
 * Rebuilds tanks, manholes and pipe systems from the project file's text. Each reader counts up
 * from index 0 and stops at the first key or section that is not there, so entries behind a gap
 * are not read. Lines are decoded through the field tables the writer uses, and problems go to the
 * shared ProjectReadLog, so an empty result alone does not tell a failure from a file without
 * entries.
 */
#include "files/project/tank_manhole_pipe_lines_read.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/projekt.h"
#include "files/project/project_file_format.h"
#include "files/project/project_list_fields.h"
#include "files/project/project_reader_fields.h"
#include "platform/colour_text.h"

#include <cmath>
#include <limits>

namespace {

void fail_too_many(ProjectReadLog &log, int line, const QString &message, int count)
{
    log.fail(line, message + QLatin1Char(' ') + QString::number(count));
}

mat_osadnik read_tank(const FieldReader &f)
{
    mat_osadnik o;
    o.distance_to_next = 0; // not stored
    // A blank value skips the field table, so the record keeps its constructed values apart from
    // the distance set above.
    if (!f.blank())
        read_list_line(tank_line, f, o);
    return o;
}

// The list entries of a value, each ended by "¤" (the last may lack it).
QStringList value_entries(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList entries = text.split(list_separator);
    // The mark that ends the last entry leaves an empty piece after it: "a¤b¤" splits into "a",
    // "b" and "", and dropping the last gives two entries, as "a¤b" does. Empty entries before it
    // are kept.
    if (text.endsWith(list_separator))
        entries.removeLast();
    return entries;
}

// The value of `key` in a pipe-system section; none when the member keeps its value.
std::optional<ListFieldValue> read_pipe_key(const ListField<mat_rura_typosz> &key,
                                            const std::optional<ProjectFileText::Value> &v, ProjectReadLog &log)
{
    // The forms differ in what an absent key means: text takes the key's default text if it has
    // one, lists become empty, a colour becomes white, and a whole number gives none.
    switch (key.form) {
    case ListFieldForm::value: {
        const QString text = v ? v->text : QString();
        // An empty value counts as absent here, so it takes the default text too.
        return text.isEmpty() && key.absent_text ? QString::fromUtf16(key.absent_text) : text;
    }
    case ListFieldForm::value_list: return v ? value_entries(v->text) : QStringList();
    case ListFieldForm::normalised_value_list:
        // The separator is normalised on the whole text before it is split into entries.
        return v && !v->text.isEmpty() ? value_entries(popraw_separator(v->text)) : QStringList();
    case ListFieldForm::colour: return (long long)(v ? read_colour(v->text, v->line, log) : colour_white);
    case ListFieldForm::whole: {
        const auto n = v && !v->text.isEmpty() ? read_integer_in(v->text, key.min, key.max, true, v->line, log)
                                               : std::nullopt;
        // None makes the caller skip key.set, so the member keeps the value the record was
        // constructed with.
        return n ? std::optional<ListFieldValue>(*n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

mat_rura_typosz read_pipe_section(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    mat_rura_typosz t;
    for (const ListField<mat_rura_typosz> &key : pipe_section_keys)
        if (const auto value = read_pipe_key(key, file.value(section, QLatin1String(key.name)), log))
            key.set(t, *value);
    // The CAD index is derived from the colour, not read, so this has to follow the loop that sets
    // the keys.
    t.dane_dodatkowe.kolor_cad = nearest_cad_colour(t.dane_dodatkowe.kolor);
    return t;
}

} // namespace

namespace {
std::optional<ProjectFileText::Value> tank_value(const ProjectFileText &file, const QString &section, int i)
{
    return file.value(section, QLatin1String(tank_line.prefix) + QString::number(i));
}
} // namespace

bool check_tank_count(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    // The lines run from "m_os0" while the keys follow on: only a run that reaches past
    // the last entry a profile holds is too long.
    const auto beyond = tank_value(file, section, max_catalogue_entries);
    // The probed index 32767 is one past the last allowed, 32766. Without that key no unbroken run
    // can be too long, so an ordinary section costs a single lookup.
    if (!beyond)
        return true;
    // The far key exists, so look for a gap below it. With "m_os5" missing, for example, the run
    // ends after five entries and the far key does not belong to it.
    for (int i = 0; i < max_catalogue_entries; ++i)
        if (!tank_value(file, section, i))
            return true;
    // The count given is 32768, the smallest that is too many; the run is not followed further to
    // find its real length.
    fail_too_many(log, beyond->line,
                  read_lang_msg(QStringLiteral("msg_ProjectTooManyTanks"), QStringLiteral("Zbyt wiele osadników w profilu:")),
                  max_catalogue_entries + 1);
    return false;
}

std::vector<mat_osadnik> read_tank_lines(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    std::vector<mat_osadnik> tanks;
    // Checked before anything is read, so a run that is too long gives no tanks instead of the
    // first 32767.
    if (!check_tank_count(file, section, log))
        return tanks;
    for (int i = 0; i < max_catalogue_entries; ++i) {
        const auto v = tank_value(file, section, i);
        if (!v)
            break;
        tanks.push_back(read_tank(FieldReader(v->text, v->line, log)));
    }
    return tanks;
}

mat_studzienka linia2sump(const QString &linia_z_ini, int line, ProjectReadLog &log)
{
    mat_studzienka s;
    // Set before the blank test, so that a blank value also ends up with diameter 0.
    s.diameter = 0;
    const FieldReader f(linia_z_ini, line, log);
    if (!f.blank())
        read_list_line(manhole_line, f, s);
    return s;
}

mat_studzienka linia2sump(const QString &linia_z_ini)
{
    ProjectReadLog ignored{QString()};
    return linia2sump(linia_z_ini, 0, ignored);
}

std::vector<mat_studzienka> read_sump_lines(const ProjectFileText &file, ProjectReadLog &log)
{
    // This counts every key of the section, so it is only an upper bound for the run of entries.
    const int count = file.key_count(sumps_section);
    if (count > max_catalogue_entries) {
        fail_too_many(log, 0,
                      read_lang_msg(QStringLiteral("msg_ProjectTooManySumps"),
                                    QStringLiteral("Zbyt wiele studzienek w projekcie:")),
                      count);
        return {};
    }
    // The entries run from "m_st0" while the keys follow on; other keys of the section
    // (of a newer version) are no entries.
    std::vector<mat_studzienka> sumps;
    for (int i = 0; i < count; ++i) {
        const auto v = file.value(sumps_section, QLatin1String(manhole_line.prefix) + QString::number(i));
        if (!v)
            break;
        sumps.push_back(linia2sump(v->text, v->line, log));
    }
    return sumps;
}

std::vector<mat_rura_typosz> read_pipe_sections(const ProjectFileText &file, ProjectReadLog &log)
{
    std::vector<mat_rura_typosz> systems;
    for (int i = 0; file.has_section(pipe_section_name(i)); ++i) {
        // Tested only once a further section is known to exist, so exactly max_pipe_systems
        // sections pass. Unlike the tank and manhole readers, this one still returns the systems
        // read before the limit.
        if (i >= max_pipe_systems) {
            fail_too_many(log, 0,
                          read_lang_msg(QStringLiteral("msg_ProjectTooManyPipeSystems"),
                                        QStringLiteral("Zbyt wiele typoszeregów w projekcie:")),
                          i + 1);
            break;
        }
        systems.push_back(read_pipe_section(file, pipe_section_name(i), log));
    }
    return systems;
}
