#include "files/project/tank_manhole_pipe_lines.h"

#include "files/project/project_file_format.h"
#include "platform/cad_palette.h"
#include "platform/colour_text.h"

#include <cstdlib>

namespace {

QString whole(long long value) { return QString::number(value); }
QString flag(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Whole numbers; one value when both sides are equal.
QString r_top_text(const mat_osadnik &o)
{
    return o.r_top_s1 == o.r_top_s2 ? whole(o.r_top_s1) : whole(o.r_top_s1) + QLatin1Char('/') + whole(o.r_top_s2);
}

QStringList tank_head_fields(const mat_osadnik &o)
{
    const auto &c1 = o.pokrywy[0];
    const auto &c2 = o.pokrywy[1];
    return {whole(o.dane_dodatkowe.nr),
            list_text(o.dane_glowne.nazwa),
            list_text(o.dane_dodatkowe.opis),
            list_text(o.dane_dodatkowe.producent),
            list_text(o.dane_dodatkowe.indeks_kat),
            whole(o.volume),
            whole(o.length),
            whole(o.width),
            whole(o.height),
            whole(o.height_inlet_bottom),
            whole(o.height_outlet_bottom),
            whole(o.inlet_diameter),
            r_top_text(o),
            whole(o.r_bottom),
            whole(c1.width),
            whole(c1.length),
            whole(c1.distance_from_left),
            whole(c1.extension_height),
            whole(c2.width),
            whole(c2.length),
            whole(-static_cast<long long>(c2.distance_from_left)),
            whole(c2.extension_height),
            QStringLiteral("0"),
            QStringLiteral("0"),
            whole(c1.height),
            whole(c1.max_extension_count),
            whole(c2.height),
            whole(c2.max_extension_count)};
}

QStringList tank_tail_fields(const mat_osadnik &o)
{
    const auto &c = o.pokrywy;
    return {whole(o.base1_distance_from_left),
            whole(o.base1_width),
            whole(o.base1_height),
            whole(o.base2_distance_from_right),
            whole(o.base2_width),
            QString(),
            whole(o.basement_length),
            whole(o.basement_width),
            whole(o.basement_height),
            whole(o.thickness),
            whole(c[2].width),
            whole(c[2].length),
            whole(c[2].distance_from_left),
            whole(c[2].extension_height),
            whole(c[2].height),
            whole(c[2].max_extension_count),
            whole(c[0].filter_diameter),
            whole(c[1].filter_diameter),
            whole(c[2].filter_diameter),
            whole(o.partition1_left),
            whole(o.partition2_left),
            platform::colour_to_text(o.dane_dodatkowe.kolor),
            list_text(o.dane_dodatkowe.material),
            list_text(o.dane_dodatkowe.data),
            whole(o.partition1_height),
            whole(o.partition2_height),
            whole(c[0].filter_top_to_pipe_bottom_distance),
            whole(c[1].filter_top_to_pipe_bottom_distance),
            whole(c[2].filter_top_to_pipe_bottom_distance)};
}

QStringList sump_fields(const mat_studzienka &s)
{
    const mat_adds &a = s.dane_dodatkowe;
    return {whole(a.nr),
            list_text(s.dane_glowne.nazwa),
            list_text(a.opis),
            list_text(a.producent),
            list_text(a.indeks_kat),
            whole(s.height_all),
            whole(s.height_bottom2inlet),
            whole(s.height_ordinate),
            whole(s.diameter),
            whole(s.cover_diameter),
            whole(s.cover_distance_from_border),
            whole(s.cover_height),
            whole(s.cone_height),
            whole(s.extension_height),
            whole(s.max_extension_count),
            list_text(s.fittings),
            list_text(s.inlets),
            whole(s.height_above_terrain),
            list_text(s.kind.isNull() ? QStringLiteral("0") : QString(s.kind)),
            list_text(a.nazwa_wezla),
            whole(s.thickness),
            flag(s.anchor2ground),
            flag(s.without_bottom),
            flag(s.drop),
            platform::colour_to_text(a.kolor),
            list_text(a.material),
            list_text(a.data),
            list_text(s.katy_wylotow),
            whole(s.bottom_thickness),
            whole(s.filter_diameter),
            whole(s.filter_top_to_pipe_bottom_distance),
            whole(s.korekta_wysokosci),
            whole(s.drop_corr_y),
            whole(s.drop_diameter),
            flag(s.drop_inside)};
}

// Each entry followed by "¤".
QString list_value(const QStringList &entries)
{
    QString value;
    for (const QString &entry : entries)
        value += list_text(entry) + list_separator;
    return value;
}

void write_pipe_section(const mat_rura_typosz &t, int index, QStringList &lines)
{
    const mat_adds &a = t.dane_dodatkowe;
    auto line = [](const char *key, const QString &value) { return QLatin1String(key) + QLatin1Char('=') + value; };
    lines << QLatin1Char('[') + pipe_section_name(index) + QLatin1Char(']')
          << line("name", value_text(t.dane_glowne.nazwa)) << line("type", value_text(a.typ))
          << line("description", value_text(a.opis)) << line("producer", value_text(a.producent))
          << line("index", value_text(a.indeks_kat)) << line("color", platform::colour_to_text(a.kolor))
          << line("material", value_text(a.material)) << line("date", value_text(a.data))
          << line("diameter", list_value(t.srednice)) << line("thickness", list_value(t.grubosci))
          << line("indexes", list_value(t.indeksy)) << line("length", list_value(t.dlugosci))
          << line("class", value_text(t.klasa)) << line("sdr", value_text(t.sdr)) << line("sn", value_text(t.sn))
          << line("pn", value_text(t.pn)) << line("mop", value_text(t.mop))
          << line("roughness", value_text(t.chropowatosc)) << line("medium", value_text(t.medium))
          << line("id", whole(t.dane_glowne.indeks));
}

} // namespace

void write_tank_lines(const std::vector<mat_osadnik> &osadniki, QStringList &lines)
{
    for (size_t i = 0; i < osadniki.size(); ++i) {
        const QStringList fields = tank_head_fields(osadniki[i]) + tank_tail_fields(osadniki[i]);
        QString line = QStringLiteral("m_os") + QString::number(i) + QLatin1Char('=');
        for (const QString &field : fields)
            line += field + list_separator;
        lines << line;
    }
}

void write_sump_lines(const std::vector<mat_studzienka> &studzienki, QStringList &lines)
{
    lines << QLatin1Char('[') + sumps_section + QLatin1Char(']');
    for (size_t i = 0; i < studzienki.size(); ++i)
        lines << QStringLiteral("m_st") + QString::number(i) + QLatin1Char('=')
                     + sump_fields(studzienki[i]).join(list_separator);
}

void write_pipe_sections(const std::vector<mat_rura_typosz> &typoszeregi, QStringList &lines)
{
    for (size_t i = 0; i < typoszeregi.size(); ++i)
        write_pipe_section(typoszeregi[i], int(i), lines);
}

uint8_t nearest_cad_colour(colour_value kolor)
{
    const QColor c = platform::colour_to_qcolor(kolor);
    int best = 0;
    int best_distance = 1 << 30;
    for (int i = 0; i < 256; ++i) {
        const int d = std::abs(c.red() - paleta_cad_r[i]) + std::abs(c.green() - paleta_cad_g[i])
                      + std::abs(c.blue() - paleta_cad_b[i]);
        if (d < best_distance) {
            best_distance = d;
            best = i;
        }
    }
    return uint8_t(best);
}
