#include "files/project/project_reader_lists.h"

#include "core/helpers/number_helpers.h"
#include "files/project/project_file_format.h"
#include "files/project/project_reader_fields.h"

namespace {

template <typename T, typename Fill>
std::vector<T> read_list(const ProjectFileText &file, const QString &section, const char *prefix, ProjectReadLog &log,
                         Fill fill)
{
    std::vector<T> entries;
    for (int i = 0;; ++i) {
        const auto v = file.value(section, QLatin1String(prefix) + QString::number(i));
        if (!v)
            break;
        const FieldReader f(v->text, v->line, log);
        T entry{};
        if (!f.blank())
            fill(f, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void fill_crossing(const FieldReader &f, kolizja &k)
{
    k.wezel_id = f.integer<uint16_t>(0, 0);
    k.odleglosc = f.real(1);
    k.medium = f.text(2);
    k.opis = f.text(3);
    k.rzedna = f.real(4);
    k.srednica = f.real(5);
    k.pikieta_wezla = f.real(6);
    k.srednica2 = f.real(7);
    k.projektowana = f.flag(8);
    k.do_usuniecia = f.flag(9);
    k.pol_odcinek_id = f.integer<uint16_t>(10, 0);
    k.pol_wezel_id = f.integer<uint16_t>(11, 0);
    k.pol_odleglosc = f.real(12);
    k.wysokosc = f.real(13);
    k.automat = f.flag(14);
    k.kat = f.real(15, 90.0);
}

void fill_tube(const FieldReader &f, oslonowa &r)
{
    r.wezel_id = f.integer<uint16_t>(0, 0);
    r.odleglosc = f.real(1);
    r.srednica = f.real(2);
    r.dlugosc = f.real(3);
    r.material = f.text(4);
    r.opis = f.text(5);
    r.pikieta_wezla = f.real(6);
    r.typ = f.text(7);
}

// The soil layers of a column: its text split at U+001E, a break at the end giving no
// further layer.
QStringList soil_layers(const QString &text)
{
    QStringList layers = text.split(soil_line_break);
    if (text.endsWith(soil_line_break))
        layers.removeLast();
    return layers;
}

void fill_section(const FieldReader &f, przekroj &p)
{
    p.wezel_id = f.integer<uint16_t>(0, 0);
    p.odleglosc = f.real(1);
    p.nazwa = f.text(2);
    p.pikieta_wezla = f.real(3);
    p.geo1 = f.text(4);
    p.geo2 = f.text(5);
    p.geo3 = f.text(6);
    p.woda = f.real(7, groundwater_not_given);
    if (!p.geo1.isEmpty())
        p.warstwy_1 = soil_layers(p.geo1);
    if (!p.geo2.isEmpty())
        p.warstwy_2 = soil_layers(p.geo2);
    if (!p.geo3.isEmpty())
        p.warstwy_3 = soil_layers(popraw_separator(p.geo3));
}

void fill_terrain(const FieldReader &f, teren_opis &t)
{
    t.wezel_id = f.integer<uint16_t>(0, 0);
    t.odleglosc = f.real(1);
    t.pikieta_wezla = f.real(2);
    t.dlugosc = f.real(3);
    t.opis = f.text(4);
    t.skrot = f.text(5);
    t.kreskowanie = f.text(6, QStringLiteral("brak"));
}

void fill_boundary(const FieldReader &f, granica_opis &g)
{
    g.wezel_id = f.integer<uint16_t>(0, 0);
    g.odleglosc = f.real(1);
    g.pikieta_wezla = f.real(2);
    g.opis_lewy = f.text(3);
    g.opis_prawy = f.text(4);
    g.automat = f.flag(5);
    g.kat = f.real(6, 90.0);
}

void fill_ordinate(const FieldReader &f, rzedne_npm &r)
{
    r.wezel_id = f.integer<uint16_t>(0, 0);
    r.odleglosc = f.real(1);
    r.pikieta_wezla = f.real(2);
    r.rzedna1 = f.real(3);
    r.rzedna2 = f.real(4);
    r.linia = f.integer<uint8_t>(5, r.linia, false);
    r.opis = f.text(6);
}

} // namespace

void read_profile_lists(const ProjectFileText &file, const QString &section, odcinek &o, ProjectReadLog &log)
{
    o.kolizje = read_list<kolizja>(file, section, "ko", log, fill_crossing);
    o.oslonowe = read_list<oslonowa>(file, section, "ro", log, fill_tube);
    o.przekroje = read_list<przekroj>(file, section, "pr", log, fill_section);
    o.opisy_terenu = read_list<teren_opis>(file, section, "te", log, fill_terrain);
    o.granice = read_list<granica_opis>(file, section, "gr", log, fill_boundary);
    o.rzedne = read_list<rzedne_npm>(file, section, "rz", log, fill_ordinate);
}
