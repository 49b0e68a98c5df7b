#include "core/earthwork/objetosc.h"

#include "core/earthwork/object_earthworks.h"
#include "core/model/project_state.h"
#include "core/objects/earthwork_object_lookup.h"
#include "core/queries/ordinates.h"
#include "core/recompute/terrain_lines.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
struct TrenchOptions {
    double podsypka = opcja_podsypka;
    double obsypka = opcja_obsypka;
    double nachylenie = opcja_nachylenie_skarpy;
    double dodatek = opcja_dodatek_do_szer_skarpy;
    double zero = opcja_zero;
};

bool is_empty_pair(const dwie_wart &w, double zero)
{
    return w.s1 == zero && w.s2 == zero;
}

// Existing and design terrain and the invert depths of the extra-ordinate vertices.
// The line is sorted by chainage, so one walk along the profile answers every vertex.
void complete_extra_vertices(std::vector<odcinek> &profiles, std::vector<teren> &line, uint16_t tab, double zero)
{
    OrdinateWalk walk(tab, profiles);
    for (teren &v : line) {
        if (v.aktywny)
            continue;
        if (is_empty_pair(v.wart_wpis, zero))
            v.wart_wpis.s1 = v.wart_wpis.s2 = walk.terrain(v.odl);
        if (is_empty_pair(v.wart, zero))
            v.wart.s1 = v.wart.s2 = walk.design_terrain(v.odl);
        const double invert = walk.invert(v.odl).x;
        if (invert != no_ordinate) {
            v.lewa = v.wart_wpis.s1 - invert;
            v.prawa = v.wart_wpis.s2 - invert;
        }
    }
}

// The embankment of a stretch of length L where the design terrain (p0 to p1) lies above
// the existing terrain (e0 to e1): area Af (m²) and mean height hf (m).
struct Fill {
    double Af = 0.0;
    double hf = 0.0;
};

Fill fill_of(double L, double e0, double e1, double p0, double p1, double zero)
{
    // A terrain that could not be read at a vertex (beyond the ends of its line) gives no
    // embankment rather than one up to the sentinel ordinate.
    const std::array<double, 4> ends{e0, e1, p0, p1};
    if (p0 == zero || p1 == zero || (p0 == e0 && p1 == e1) ||
        std::find(ends.begin(), ends.end(), no_ordinate) != ends.end())
        return {};
    if ((p0 >= e0 && p1 >= e1) || (p0 <= e0 && p1 <= e1)) {
        const double m = (p0 + p1) / 2.0 - (e0 + e1) / 2.0;
        return m >= 0.0 ? Fill{L * m, m} : Fill{};
    }
    const double a = std::fabs(p0 - e0);
    const double b = std::fabs(p1 - e1);
    const double x = L * a / (a + b);
    if (p0 - e0 >= 0.0)
        return {x * 0.5 * a, (p0 - e0) / 2.0};
    return {(L - x) * 0.5 * b, (p1 - e1) / 2.0};
}

struct Stretch {
    double L = 0.0; // length, m
    double h = 0.0; // mean depth of the invert below the existing terrain, m
    Fill fill;
};

// Trench of one stretch owned by node w: sets the layer widths and, unless the trench
// is left to the object pass, adds the stretch's quantities.
void add_stretch(wezel &w, const Stretch &s, const TrenchOptions &o, bool left_to_objects)
{
    segment_earthwork &q = w.objetosci_odcinka;
    const double D = w.fi.s1 / 1000.0;
    const double Dmax = std::max(w.fi.s1, w.fi.s2) / 1000.0;
    const double Bt = w.szer.s1;
    const double Bb = w.szer.s2;
    const double Bm = (Bt + Bb) / 2.0;
    const double depth = s.h + o.podsypka;
    const double k = depth == 0.0 ? 0.0 : ((Bt - Bb) / 2.0) / depth;
    q[slot::szerokosc_podsypki] = o.podsypka * k + Bb;
    q[slot::szerokosc_obsypki] = (o.podsypka + o.obsypka + D) * k + Bb;
    if (left_to_objects)
        return;
    const double cover = std::min(o.obsypka, s.h - D);
    const double surround_zone = (D + cover) * q[slot::szerokosc_obsypki];
    const double bedding_zone = o.podsypka * q[slot::szerokosc_podsypki];
    q[slot::objetosc_wykopow] += std::max(0.0, depth * s.L * Bm);
    q[slot::objetosc_obsypki] += (surround_zone - std::numbers::pi * (D / 2.0) * (D / 2.0)) * s.L;
    q[slot::objetosc_podsypki] += s.L * bedding_zone;
    q[slot::objetosc_nasypow] += (2.0 * o.dodatek + Bm + s.fill.hf * o.nachylenie) * s.fill.Af;
    q[slot::powierzchnia_uzbrojenia] += Dmax * s.L;
    q[slot::powierzchnia_darni] += s.L * Bt;
    if (Bm > 0.0)
        q[slot::powierzchnia_scian] +=
            2.0 * std::max(0.0, s.L * std::sqrt(depth * depth + (Bt - Bb) / 2.0 * (Bt - Bb) / 2.0));
    q[slot::objetosc_wymiany] += std::max(0.0, (surround_zone + bedding_zone) * s.L);
}

Stretch stretch_between(const teren &a, const teren &b, double zero)
{
    Stretch s;
    s.L = b.odl - a.odl;
    s.h = (a.prawa + b.lewa) / 2.0;
    s.fill = fill_of(s.L, a.wart_wpis.s2, b.wart_wpis.s1, a.wart.s2, b.wart.s1, zero);
    return s;
}

// The trench along the volume line; returns what the object pass takes over. The trench
// of a drainage run or of a tank's segment is left to the object pass.
EarthworkHandover trench_pass(std::vector<wezel> &nodes, const std::vector<teren> &line, const TrenchOptions &o,
                              const std::vector<NodeObject> &objects)
{
    const auto left_to_objects_at = [&objects](uint16_t n) { return objects[n].drainage || objects[n].tank; };
    EarthworkHandover handover;
    uint16_t n = 0;
    bool left_to_objects = left_to_objects_at(n);
    for (std::size_t j = 0; j + 1 < line.size(); ++j) {
        if (line[j].aktywny && line[j].nr_wezla < nodes.size()) {
            n = line[j].nr_wezla;
            nodes[n].objetosci_odcinka.fill(0.0);
            left_to_objects = left_to_objects_at(n);
        }
        const Stretch s = stretch_between(line[j], line[j + 1], o.zero);
        add_stretch(nodes[n], s, o, left_to_objects);
        handover = {(nodes[n].szer.s1 + nodes[n].szer.s2) / 2.0, s.fill.Af, s.fill.hf};
    }
    // The last vertex starts no stretch; its node starts the object pass empty.
    if (line.back().aktywny && line.back().nr_wezla < nodes.size())
        nodes[line.back().nr_wezla].objetosci_odcinka.fill(0.0);
    return handover;
}

void add_to_totals(odcinek &profile)
{
    for (const wezel &w : profile.wezly) {
        for (std::size_t s : earthwork_total_slots) {
            const double v = w.objetosci_odcinka[s];
            if (s != slot::objetosc_obsypki || v >= 0.0)
                profile.objetosci[s] += v;
        }
    }
}
} // namespace

void objetosc(uint16_t tab)
{
    EarthworkObjectLookup lookup(odcinki, biezacy_projekt);
    objetosc(tab, lookup);
}

void objetosc(uint16_t tab, EarthworkObjectLookup &lookup) { objetosc(odcinki, biezacy_projekt, tab, lookup); }

void objetosc(std::vector<odcinek> &profiles, projekt &project, uint16_t tab, EarthworkObjectLookup &lookup)
{
    if (tab >= profiles.size())
        return;
    odcinek &profile = profiles[tab];
    profile.objetosci.fill(0.0);
    profile.objetosc_osadnikow = 0.0;
    profile.objetosc_wykopu_osadnikow = 0.0;
    for (wezel &w : profile.wezly)
        w.objetosci_odcinka.fill(0.0);
    const TrenchOptions options;
    std::vector<teren> line = przygotuj_linie_terenu(profiles, tab, line_mode::volumes);
    const std::vector<NodeObject> objects = node_objects(profiles, tab, lookup);
    EarthworkHandover handover;
    if (line.size() >= 2 && !profile.wezly.empty()) {
        complete_extra_vertices(profiles, line, tab, options.zero);
        handover = trench_pass(profile.wezly, line, options, objects);
    }
    object_earthworks(profiles, project, tab, handover, objects, lookup);
    add_to_totals(profile);
}
