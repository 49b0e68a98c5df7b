#include "files/project/tank_manhole_pipe_lines_read.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/number_helpers.h"
#include "core/model/projekt.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"
#include "platform/colour_text.h"

#include <cmath>
#include <limits>

namespace {

// An integer field of these lines (no normalising); absent or bad keeps the blank value.
template <typename T> void take(const FieldReader &f, int i, T &target) { target = f.integer<T>(i, target, false); }

void take_flag(const FieldReader &f, int i, uint8_t &target) { target = f.flag(i) ? 1 : 0; }

void fail_too_many(ProjectReadLog &log, int line, const QString &message, int count)
{
    log.fail(line, message + QLatin1Char(' ') + QString::number(count));
}

// Field 12: a value pair of whole numbers.
void read_r_top(const FieldReader &f, mat_osadnik &o)
{
    if (!f.has(12) || f.text(12).isEmpty())
        return;
    const dwie_wart pair = f.pair(12);
    const double s1 = zaokraglij_do(0, pair.s1);
    const double s2 = zaokraglij_do(0, pair.s2);
    if (std::fabs(s1) > 2147483647.0 || std::fabs(s2) > 2147483647.0) {
        f.warn(out_of_range_text(f.text(12)));
        return;
    }
    o.r_top_s1 = int32_t(s1);
    o.r_top_s2 = int32_t(s2);
}

// Field 20 is written negated; a positive value of older files counts from the right end.
void read_cover2_distance(const FieldReader &f, mat_osadnik &o)
{
    mat_osadnik_wlaz &c2 = o.pokrywy[1];
    if (!f.has(20) || f.text(20).isEmpty())
        return;
    const long long v = f.integer<int32_t>(20, 0, false);
    const long long d = v < 1 ? -v : static_cast<long long>(o.length) - v - c2.width;
    if (d < 0 || d > 65535) {
        f.warn(out_of_range_text(f.text(20)));
        return;
    }
    c2.distance_from_left = uint16_t(d);
}

// Field numbers of one cover; -1 for a field read elsewhere.
struct CoverFields {
    int width, length, distance, extension, height, max_count, filter, filter_top;
};

void read_cover(const FieldReader &f, mat_osadnik_wlaz &c, const CoverFields &n)
{
    take(f, n.width, c.width);
    take(f, n.length, c.length);
    take(f, n.distance, c.distance_from_left);
    take(f, n.extension, c.extension_height);
    take(f, n.height, c.height);
    take(f, n.max_count, c.max_extension_count);
    take(f, n.filter, c.filter_diameter);
    take(f, n.filter_top, c.filter_top_to_pipe_bottom_distance);
}

void read_tank_texts(const FieldReader &f, mat_osadnik &o)
{
    take(f, 0, o.dane_dodatkowe.nr);
    o.dane_glowne.nazwa = f.text(1);
    o.dane_dodatkowe.opis = f.text(2);
    o.dane_dodatkowe.producent = f.text(3);
    o.dane_dodatkowe.indeks_kat = f.text(4);
    o.dane_dodatkowe.kolor = f.colour(49);
    o.dane_dodatkowe.material = f.text(50);
    o.dane_dodatkowe.data = f.text(51);
}

void read_tank_sizes(const FieldReader &f, mat_osadnik &o)
{
    take(f, 5, o.volume);
    take(f, 6, o.length);
    take(f, 7, o.width);
    take(f, 8, o.height);
    take(f, 9, o.height_inlet_bottom);
    take(f, 10, o.height_outlet_bottom);
    take(f, 11, o.inlet_diameter);
    take(f, 13, o.r_bottom);
    take(f, 28, o.base1_distance_from_left);
    take(f, 29, o.base1_width);
    take(f, 30, o.base1_height);
    take(f, 31, o.base2_distance_from_right);
    take(f, 32, o.base2_width);
    take(f, 34, o.basement_length);
    take(f, 35, o.basement_width);
    take(f, 36, o.basement_height);
    take(f, 37, o.thickness);
    take(f, 47, o.partition1_left);
    take(f, 48, o.partition2_left);
    take(f, 52, o.partition1_height);
    take(f, 53, o.partition2_height);
}

mat_osadnik read_tank(const FieldReader &f)
{
    mat_osadnik o;
    o.distance_to_next = 0; // not stored
    if (f.blank())
        return o;
    read_tank_texts(f, o);
    read_tank_sizes(f, o);
    read_r_top(f, o);
    read_cover(f, o.pokrywy[0], {14, 15, 16, 17, 24, 25, 44, 54});
    read_cover(f, o.pokrywy[1], {18, 19, -1, 21, 26, 27, -1, 55});
    read_cover(f, o.pokrywy[2], {38, 39, 40, 41, 42, 43, 46, 56});
    read_cover2_distance(f, o);
    // Field 23: "1" in older files copies the cover's width; field 45 then overrides it.
    mat_osadnik_wlaz &c2 = o.pokrywy[1];
    if (f.text(23) == QLatin1String("1"))
        c2.filter_diameter = c2.width;
    else
        take(f, 23, c2.filter_diameter);
    take(f, 45, c2.filter_diameter);
    return o;
}

void read_sump_sizes(const FieldReader &f, mat_studzienka &s)
{
    take(f, 5, s.height_all);
    take(f, 6, s.height_bottom2inlet);
    take(f, 7, s.height_ordinate);
    take(f, 8, s.diameter);
    take(f, 9, s.cover_diameter);
    take(f, 10, s.cover_distance_from_border);
    take(f, 11, s.cover_height);
    take(f, 12, s.cone_height);
    take(f, 13, s.extension_height);
    take(f, 14, s.max_extension_count);
    take(f, 17, s.height_above_terrain);
    take(f, 20, s.thickness);
    s.bottom_thickness = s.thickness;
    take(f, 28, s.bottom_thickness);
    take(f, 29, s.filter_diameter);
    take(f, 30, s.filter_top_to_pipe_bottom_distance);
    take(f, 31, s.korekta_wysokosci);
    take(f, 32, s.drop_corr_y);
    take(f, 33, s.drop_diameter);
}

void read_sump_texts(const FieldReader &f, mat_studzienka &s)
{
    mat_adds &a = s.dane_dodatkowe;
    take(f, 0, a.nr);
    s.dane_glowne.nazwa = f.text(1);
    a.opis = f.text(2);
    a.producent = f.text(3);
    a.indeks_kat = f.text(4);
    s.fittings = f.text(15);
    s.inlets = f.text(16);
    const QString kind = f.text(18);
    s.kind = kind.isEmpty() ? QChar(u'0') : kind.front();
    a.nazwa_wezla = f.text(19);
    a.kolor = f.colour(24);
    a.material = f.text(25);
    a.data = f.text(26);
    s.katy_wylotow = popraw_separator(f.text(27));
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
        const auto v = file.value(section, QStringLiteral("m_os") + QString::number(i));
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
    if (f.blank())
        return s;
    read_sump_texts(f, s);
    read_sump_sizes(f, s);
    take_flag(f, 21, s.anchor2ground);
    take_flag(f, 22, s.without_bottom);
    take_flag(f, 23, s.drop);
    take_flag(f, 34, s.drop_inside);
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
        const auto v = file.value(sumps_section, QStringLiteral("m_st") + QString::number(i));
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
