#include "files/project/tank_manhole_pipe_lines.h"

#include "files/project/project_file_format.h"
#include "files/project/project_list_fields.h"
#include "platform/cad_palette.h"
#include "platform/colour_text.h"

#include <cstdlib>

namespace {

QString whole(long long value) { return QString::number(value); }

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
    write_list_lines(tank_line, osadniki, lines);
}

void write_sump_lines(const std::vector<mat_studzienka> &studzienki, QStringList &lines)
{
    lines << QLatin1Char('[') + sumps_section + QLatin1Char(']');
    write_list_lines(manhole_line, studzienki, lines);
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
