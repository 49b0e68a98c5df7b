#include "annotations/crossing_clearance.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/id_index.h"
#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "core/recompute/stored_rounding.h"
#include "core/records/network_types.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"
#include "files/language/network_type_names.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"

#include <algorithm>
#include <cmath>

bool kolizja_polaczona(const kolizja &k, uint16_t tab)
{
    return k.pol_odcinek_id != 0 && tab < odcinki.size() && k.pol_odcinek_id != odcinki[tab].idp;
}

namespace {

// What the rounding of the file carries into the pipe's ordinate at chainage `odl` of
// segment `s`: the segment's outlet invert and slope (and on a bend its inlet invert, which
// places the arc) are kept to fewer digits than the crossing keeps its copy, which
// therefore stays where it agrees with the ordinate within that.
double copy_rounding(const std::vector<wezel> &nodes, std::size_t s, double odl)
{
    if (s >= nodes.size())
        return 0.0;
    const wezel &start = nodes[s];
    const double along = std::abs(odl - start.odl);
    const double chainages = stored_rounding(odl, real_digits) + stored_rounding(start.odl, real_digits);
    double carried = stored_rounding(start.dno.s2) + 0.01 * (along * stored_rounding(start.spad) +
                                                             std::abs(start.spad) * chainages);
    if (start.rad != 0.0 && s + 1 < nodes.size())
        carried += stored_rounding(nodes[s + 1].dno.s1);
    return carried;
}

// The pipe's bottom at chainage `odl` of segment `s`, worked out on a straight segment
// from the invert, slope and chainages as the file keeps them: the copy of the session is
// then the copy the opening works out from the file, and one kept within the rounding of
// the one stays within it at the opening. Far along a pipe at survey chainages, the copy
// kept in the session from the values in memory came out beyond it from the file's. A bend
// and a place outside the profile keep `ordinate` as found.
double bottom_as_stored(const std::vector<wezel> &nodes, std::size_t s, double odl, double ordinate)
{
    if (s + 1 >= nodes.size() || nodes[s].rad != 0.0)
        return ordinate;
    const wezel &start = nodes[s];
    return as_stored(start.dno.s2) -
           (odl - as_stored(start.odl, real_digits)) * 0.01 * znak_spadku * as_stored(start.spad);
}

// A linked place: its chainage on the linked pipe in memory, where the pipe's bottom is
// looked up, and as the file keeps the values it comes from, where the copy is worked out.
struct LinkedPlace {
    double odl;
    double stored;
    Point3D bottom;
};

// The place `distance` from a node at `node_odl` of profile `l`. Taken as the file keeps the
// two, a place on a node (a node plus the length of its segment is the next node) comes out
// a hair off the node's chainage as the file keeps that: 237.526710374126 + 55 falls below
// 292.526710374126, where in memory the sum is the node's chainage exactly. A place that
// agrees with a node's chainage within the rounding of the three lies on that node, in the
// session as after the opening: at the pipe's end it lies outside, at an inner node it takes
// the node's outlet. Only the nodes about the place found in memory can be that near.
LinkedPlace linked_place(const std::vector<wezel> &nodes, uint16_t l, double node_odl, double distance)
{
    LinkedPlace place{node_odl + distance, as_stored(node_odl, real_digits) + as_stored(distance, real_digits), {}};
    place.bottom = rzedna_dna(place.odl, l, odcinki, znak_spadku);
    const double own = stored_rounding(node_odl, real_digits) + stored_rounding(distance, real_digits);
    const auto found = std::size_t(std::max(place.bottom.y, 0.0));
    for (std::size_t i = found; i < nodes.size() && i <= found + 1; ++i) {
        const double stored = as_stored(nodes[i].odl, real_digits);
        if (!(std::abs(place.stored - stored) <= 2.0 * (own + stored_rounding(nodes[i].odl, real_digits))))
            continue;
        if (place.odl != nodes[i].odl)
            place.bottom = rzedna_dna(nodes[i].odl, l, odcinki, znak_spadku);
        place.odl = nodes[i].odl;
        place.stored = stored;
        break;
    }
    return place;
}

} // namespace

std::optional<uint16_t> linked_profile_index(uint16_t idp, const IdIndex *profiles)
{
    if (profiles)
        if (const std::optional<uint16_t> p = profiles->index_of(idp); p && *p < odcinki.size() && odcinki[*p].idp == idp)
            return p;
    return find_profile_index(odcinki, idp);
}

void odswiez_polaczenie(kolizja &k, uint16_t tab, const IdIndex *profiles)
{
    if (!kolizja_polaczona(k, tab))
        return;
    const std::optional<uint16_t> linked = linked_profile_index(k.pol_odcinek_id, profiles);
    if (!linked)
        return;
    const auto L = odcinki.begin() + *linked;
    const auto m = std::find_if(L->wezly.begin(), L->wezly.end(), [&](const wezel &w) { return w.id == k.pol_wezel_id; });
    if (m == L->wezly.end())
        return;
    const auto l = static_cast<uint16_t>(L - odcinki.begin());
    const LinkedPlace place = linked_place(L->wezly, l, m->odl, k.pol_odleglosc);
    const Point3D &P = place.bottom;
    if (P.x == no_ordinate) {
        k.medium.clear();
        k.rzedna = k.srednica = k.srednica2 = 0.0;
        return;
    }
    // The medium names the linked profile's network. A word that names it in any language
    // stays as the file keeps it: only a medium that names another network (or none) takes
    // the name in the language in force.
    const int network = network_index(L->networktype);
    if (!names_network_type(k.medium, network)) {
        const QStringList names = network_names();
        k.medium = network < network_type_count && network < names.size() ? names[network] : QString();
    }
    const auto s = static_cast<int32_t>(P.y);
    keep_unless_moved(k.rzedna, bottom_as_stored(L->wezly, std::size_t(s), place.stored, P.x),
                      copy_rounding(L->wezly, std::size_t(s), place.odl), real_digits);
    k.srednica = fi(l, s, QStringLiteral("s1"), odcinki);
    const double s2 = fi(l, s, QStringLiteral("s2"), odcinki);
    k.srednica2 = s2 != k.srednica ? s2 : 0.0;
}

ClearanceFigures oblicz_odstep(kolizja &k, uint16_t tab, const PointLookup *points)
{
    ClearanceFigures f;
    const double d = k.srednica;
    const double D = k.srednica2;
    const double h = k.wysokosc;
    f.I = k.rzedna;
    const double x = k.pikieta_wezla + k.odleglosc;
    const Point3D P = points ? points->invert(x, znak_spadku) : rzedna_dna(x, tab, odcinki, znak_spadku);
    f.O = P.x;
    f.segment = static_cast<int>(std::clamp(P.y, 0.0, 65535.0));
    const double z = P.z;
    k.rzedna_rury = f.O;
    const double f1 = fi(tab, f.segment, QStringLiteral("s1"), odcinki);
    const double f2 = fi(tab, f.segment, QStringLiteral("s2"), odcinki);
    const double t = tubes::oslonowa(x, tab);
    const double Y = (std::max(t, f2) - f1) / 2000.0;
    const double ac = D > 0 ? (D - d) / 2000.0 : 0.0;
    if (h > 0)
        f.I += (h - d) / 1000.0 + (z / 100.0) * (d / 2000.0 + ac);
    if (f.O == no_ordinate)
        return f;
    const bool net = ac > 0 || Y > 0;
    if (f.O > f.I) {
        f.below = true;
        f.H = f.O - f.I - d / 1000.0;
        if (net) {
            const double n = f.O - f.I - (d / 1000.0 + ac + Y);
            if (n <= 0)
                k.h_netto = n;
        }
    } else {
        f.H = f.I - f.O - f1 / 1000.0;
        if (net) {
            const double n = f.I - f.O - (f1 / 1000.0 + ac + Y);
            if (n <= 0)
                k.h_netto = n;
        }
    }
    return f;
}

namespace {

void report(QChar kind, const QString &title, const char *pattern_decimals, const kolizja &k, uint16_t tab, int segment)
{
    error_spec e;
    e.kod = kind;
    e.klucz = title;
    const double x = k.pikieta_wezla + k.odleglosc;
    e.tekst = QStringLiteral("[%1] %2: %3 m, (%4)")
                  .arg(odcinki[tab].nazwa, nazwy_kolumn[ColumnCode::odl],
                       platform::format_fixed(x, pattern_decimals[0] - '0'), k.medium);
    e.odcinek_idx = static_cast<int16_t>(tab);
    e.wezel_idx = static_cast<int16_t>(segment);
    // The node that starts the segment holding the crossing.
    if (segment >= 0 && std::size_t(segment) < odcinki[tab].wezly.size())
        e.miejsce = error_place_of(tab, std::size_t(segment), odcinki);
    else
        e.miejsce = error_place_of(tab, std::nullopt, odcinki);
    e.kolor = 0xFFFF;
    error_add(e);
}

} // namespace

void odswiez_polaczenia_kolizji()
{
    const IdIndex profiles = profile_id_index(odcinki);
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p)
        for (kolizja &k : odcinki[p].kolizje)
            odswiez_polaczenie(k, uint16_t(p), &profiles);
}

void przelicz_kolizje(uint16_t tab, const IdIndex *profiles)
{
    if (tab >= odcinki.size())
        return;
    // One search of the nodes for each crossing, not a scan from the first node.
    const PointLookup lookup(tab, odcinki);
    for (kolizja &k : odcinki[tab].kolizje) {
        if (k.wezel_id == 0)
            continue;
        odswiez_polaczenie(k, tab, profiles);
        // a net clearance found short before must not outlive a mended crossing
        k.h_netto = clearance_not_computed;
        const ClearanceFigures f = oblicz_odstep(k, tab, &lookup);
        if (f.O == no_ordinate) {
            k.h_pionowe = no_ordinate;
            report(QChar('m'),
                   read_lang_msg(QStringLiteral("msg_CrossingOutOfRange"), QStringLiteral("kolizja poza profilem")),
                   "0", k, tab, f.segment);
            continue;
        }
        k.h_pionowe = f.H;
        const bool passes = f.H > 0 && k.h_netto >= 0 && platform::format_fixed(f.H, 4) != platform::format_fixed(0.0, 4);
        if (!passes) {
            if (!k.do_usuniecia)
                report(QChar('l'),
                       k.h_netto >= 0
                           ? read_lang_msg(QStringLiteral("msg_PipesJamError"), QStringLiteral("kolizja"))
                           : read_lang_msg(QStringLiteral("msg_ProtPipesJamError"), QStringLiteral("kolizja z osłonową")),
                       "1", k, tab, f.segment);
            k.h_pionowe = 0.0;
        }
        if (f.below)
            k.h_pionowe = -k.h_pionowe;
    }
}
