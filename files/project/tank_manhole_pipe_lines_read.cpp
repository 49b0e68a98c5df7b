#include "files/project/tank_manhole_pipe_lines.h"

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
    if (!f.blank())
        read_list_line(tank_line, f, o);
    return o;
}

QStringList pipe_list(const ProjectFileText &file, const QString &section, const char *key, bool normalise)
{
    const auto v = file.value(section, QLatin1String(key));
    if (!v || v->text.isEmpty())
        return {};
    QStringList entries = (normalise ? popraw_separator(v->text) : v->text).split(list_separator);
    if (v->text.endsWith(list_separator))
        entries.removeLast();
    return entries;
}

QString pipe_text(const ProjectFileText &file, const QString &section, const char *key)
{
    const auto v = file.value(section, QLatin1String(key));
    return v ? v->text : QString();
}

colour_value pipe_colour(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    const auto v = file.value(section, QStringLiteral("color"));
    if (!v || v->text.trimmed().isEmpty())
        return colour_white;
    const auto code = platform::colour_from_text(v->text);
    if (!code)
        log.warn(v->line, read_lang_msg(QStringLiteral("msg_ProjectBadColour"), QStringLiteral("Niepoprawny kolor:"))
                              + QStringLiteral(" \"") + v->text + QLatin1Char('"'));
    return code.value_or(colour_white);
}

void read_pipe_id(const ProjectFileText &file, const QString &section, mat_rura_typosz &t, ProjectReadLog &log)
{
    const auto v = file.value(section, QStringLiteral("id"));
    if (!v || v->text.isEmpty())
        return;
    const auto id = read_integer(v->text);
    if (!id)
        log.warn(v->line, malformed_text(v->text));
    else if (*id < std::numeric_limits<int32_t>::min() || *id > std::numeric_limits<int32_t>::max())
        log.warn(v->line, out_of_range_text(v->text));
    else
        t.dane_glowne.indeks = int32_t(*id);
}

mat_rura_typosz read_pipe_section(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    mat_rura_typosz t;
    mat_adds &a = t.dane_dodatkowe;
    t.dane_glowne.nazwa = pipe_text(file, section, "name");
    a.typ = pipe_text(file, section, "type");
    if (a.typ.isEmpty())
        a.typ = QStringLiteral("pipe");
    a.opis = pipe_text(file, section, "description");
    a.producent = pipe_text(file, section, "producer");
    a.indeks_kat = pipe_text(file, section, "index");
    a.kolor = pipe_colour(file, section, log);
    a.kolor_cad = nearest_cad_colour(a.kolor);
    a.material = pipe_text(file, section, "material");
    a.data = pipe_text(file, section, "date");
    t.srednice = pipe_list(file, section, "diameter", false);
    t.grubosci = pipe_list(file, section, "thickness", true);
    t.indeksy = pipe_list(file, section, "indexes", false);
    t.dlugosci = pipe_list(file, section, "length", false);
    t.klasa = pipe_text(file, section, "class");
    t.sdr = pipe_text(file, section, "sdr");
    t.sn = pipe_text(file, section, "sn");
    t.pn = pipe_text(file, section, "pn");
    t.mop = pipe_text(file, section, "mop");
    t.chropowatosc = pipe_text(file, section, "roughness");
    t.medium = pipe_text(file, section, "medium");
    read_pipe_id(file, section, t, log);
    return t;
}

} // namespace

std::vector<mat_osadnik> read_tank_lines(const ProjectFileText &file, const QString &section, ProjectReadLog &log)
{
    std::vector<mat_osadnik> tanks;
    for (int i = 0;; ++i) {
        const auto v = file.value(section, QLatin1String(tank_line.prefix) + QString::number(i));
        if (!v)
            break;
        if (i >= max_catalogue_entries) {
            fail_too_many(log, v->line,
                          read_lang_msg(QStringLiteral("msg_ProjectTooManyTanks"),
                                        QStringLiteral("Zbyt wiele osadników w profilu:")),
                          i + 1);
            break;
        }
        tanks.push_back(read_tank(FieldReader(v->text, v->line, log)));
    }
    return tanks;
}

mat_studzienka linia2sump(const QString &linia_z_ini, int line, ProjectReadLog &log)
{
    mat_studzienka s;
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
    const int count = file.key_count(sumps_section);
    if (count > max_catalogue_entries) {
        fail_too_many(log, 0,
                      read_lang_msg(QStringLiteral("msg_ProjectTooManySumps"),
                                    QStringLiteral("Zbyt wiele studzienek w projekcie:")),
                      count);
        return {};
    }
    std::vector<mat_studzienka> sumps(size_t(count), linia2sump(QString()));
    for (int i = 0; i < count; ++i) {
        const auto v = file.value(sumps_section, QLatin1String(manhole_line.prefix) + QString::number(i));
        if (!v)
            break;
        sumps[size_t(i)] = linia2sump(v->text, v->line, log);
    }
    return sumps;
}

std::vector<mat_rura_typosz> read_pipe_sections(const ProjectFileText &file, ProjectReadLog &log)
{
    std::vector<mat_rura_typosz> systems;
    for (int i = 0; file.has_section(pipe_section_name(i)); ++i) {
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
