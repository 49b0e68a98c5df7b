/*
 * Looks a product name up in a table compiled into the program and copies the matching row into
 * the caller's record. The rows are compared in order and the first match wins; fill_record then
 * copies the sizes, derives the kind letter from the start of the name and hands each cover to
 * fill_cover. The table is constant, so lookups share no changing state and need no set-up.
 */
#include "core/objects/osadniki_katalog.h"

#include <array>
#include <cstdint>

namespace {
struct Cover {
    uint16_t width;
    uint16_t length;
    uint16_t offset; // cover 1: distance from the left; cover 2: distance from the right
    uint16_t extension_height;
};

// One model; all sizes in mm, volume in litres.
struct Model {
    const char *name;
    uint8_t hide;
    int32_t volume;
    uint16_t length;
    uint16_t width;
    uint16_t height;
    uint16_t inlet_bottom;
    int16_t outlet_bottom;
    uint16_t inlet_diameter;
    int32_t r_top;
    uint16_t r_bottom;
    Cover cover1;
    Cover cover2;
};

constexpr Cover small_cover{380, 0, 300, 170};
constexpr Cover long_cover{390, 690, 300, 240};
constexpr Cover filter_cover2{380, 0, 300, 250};
constexpr Cover separator_cover{305, 650, 150, 250};
constexpr Cover no_cover{0, 0, 0, 0};

// "SL-SG 340" holds 220 litres: its name is the maker's, not its volume.
constexpr std::array<Model, 20> models{{
    {"EPURBLOC 2000", 1, 2000, 1900, 890, 1930, 1610, 1580, 110, 100, 100, long_cover, small_cover},
    {"EPURBLOC 3000", 1, 3000, 2650, 890, 1930, 1610, 1580, 110, 100, 100, {390, 690, 300, 170}, small_cover},
    {"EPURBLOC 3000 CYL.", 1, 3000, 2050, 1480, 1580, 1330, 1300, 110, 300, 300, small_cover, small_cover},
    {"EPURBLOC 4000", 1, 4000, 2650, 1480, 1580, 1330, 1300, 110, 300, 300, small_cover, small_cover},
    {"EPURBLOC 5000", 1, 5000, 2670, 1790, 1900, 1610, 1570, 110, 150, 300, small_cover, small_cover},
    {"SL-EPURBLOC 2000", 0, 2000, 1900, 1190, 1440, 1180, 1150, 110, 100, 100, small_cover, small_cover},
    {"SL-EPURBLOC 2500", 0, 2500, 1900, 1190, 1440, 1180, 1140, 110, 100, 100, small_cover, small_cover},
    {"SL-EPURBLOC 3000", 0, 3000, 2700, 1190, 1440, 1180, 1150, 110, 100, 100, small_cover, small_cover},
    {"SL-EPURBLOC 3000 CYL.", 0, 3000, 1890, 1650, 1650, 1400, 1360, 110, 300, 300, small_cover, small_cover},
    {"SL-EPURBLOC 4000", 0, 4000, 2390, 1650, 1650, 1400, 1360, 110, 300, 300, small_cover, small_cover},
    {"SL-EPURBLOC 5000 SP-RKT", 0, 5000, 2350, 1350, 2250, 1900, 1850, 110, 150, 300, small_cover, small_cover},
    {"SL-EPURBLOC 7500 SP-RKT", 0, 7500, 3580, 1350, 2250, 1850, 1800, 160, 150, 300, small_cover, small_cover},
    {"SL-EPURBLOC 10000 SP-RKT", 0, 10000, 4810, 1350, 2250, 1850, 1800, 160, 150, 300, small_cover, small_cover},
    {"SL-FE 1600", 0, 1600, 1700, 770, 1730, 1430, 0, 110, 100, 1, long_cover, no_cover},
    {"SL-FE 2400", 0, 2400, 1900, 890, 1930, 1625, 0, 110, 100, 1, long_cover, filter_cover2},
    {"SL-FE 3200", 0, 3200, 2650, 890, 1930, 1625, 0, 110, 100, 1, long_cover, filter_cover2},
    {"SL-SG 340", 0, 220, 1050, 500, 650, 480, 460, 110, 100, 100, separator_cover, no_cover},
    {"SL-SG 500", 0, 500, 1700, 770, 800, 490, 460, 110, 100, 100, long_cover, no_cover},
    {"SL-SG 800", 0, 800, 1700, 770, 1050, 750, 720, 110, 100, 100, long_cover, no_cover},
    {"SL-SG 1000", 0, 1000, 1700, 770, 1300, 1000, 970, 110, 100, 100, long_cover, no_cover},
}};

constexpr uint16_t model_wall_thickness = 60;
constexpr uint16_t model_cover_height = 10;

// The distance comes as its own argument because c.offset is measured from the right for cover 2;
// the caller converts it, and c.offset is not read here.
void fill_cover(mat_osadnik_wlaz &w, const Cover &c, uint16_t distance_from_left)
{
    w.width = c.width;
    w.length = c.length;
    w.distance_from_left = distance_from_left;
    w.extension_height = c.extension_height;
    w.height = model_cover_height;
    // Written for both covers, so a reused record loses any earlier values here.
    w.filter_top_to_pipe_bottom_distance = 0;
    w.max_extension_count = 0;
}

void fill_record(const Model &m, mat_osadnik &r)
{
    r.dane_glowne.nazwa = QString::fromUtf8(m.name);
    const QString nazwa = r.dane_glowne.nazwa;
    // The test is case-sensitive and relies on the table's capitals: "SL-FE 1600" gives 'z',
    // "SL-SG 500" gives 's', and anything else, "SL-EPURBLOC 2000" included, falls to 'e'.
    r.rodzaj_osadnika = nazwa.startsWith(QLatin1String("SL-FE")) ? 'z'
                        : nazwa.startsWith(QLatin1String("SL-SG")) ? 's'
                                                                   : 'e';
    r.dane_dodatkowe.ukryty = m.hide;
    r.volume = m.volume;
    r.length = m.length;
    r.width = m.width;
    r.height = m.height;
    r.height_inlet_bottom = m.inlet_bottom;
    r.height_outlet_bottom = m.outlet_bottom;
    r.inlet_diameter = m.inlet_diameter;
    r.r_top_s1 = m.r_top;
    r.r_top_s2 = m.r_top;
    r.r_bottom = m.r_bottom;
    r.thickness = model_wall_thickness;
    r.partition1_left = 0;
    r.partition2_left = 0;
    fill_cover(r.pokrywy[0], m.cover1, m.cover1.offset);
    // Turns the offset from the right into one from the left: for "EPURBLOC 2000" 1900 - 300 - 380
    // = 1220. Offset plus width must not exceed the length, or the cast to unsigned wraps. With
    // no_cover the result is the full length, 1700 for "SL-FE 1600".
    fill_cover(r.pokrywy[1], m.cover2, static_cast<uint16_t>(m.length - m.cover2.offset - m.cover2.width));
}
} // namespace

void osadniki_sotra_dane(const QString &nazwa, mat_osadnik &rekord)
{
    for (const Model &m : models) {
        // Only the table's side is lower-cased, so a nazwa holding a capital letter matches no
        // row.
        if (QString::fromUtf8(m.name).toLower() == nazwa) {
            fill_record(m, rekord);
            return;
        }
    }
    // The sizes of whatever product the record held before stay in place, so the name has to be
    // tested before they are used.
    rekord.dane_glowne.nazwa = QStringLiteral("nil");
}
