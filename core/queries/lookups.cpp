/*
 * Answers short questions about profiles: which node or profile holds an id or chainage, how many
 * crossings or tubes fall at a node, whether an optional band has anything to draw, and which id
 * is free next. Profile and node indices are checked before use, and a bad one yields null, -1, 0
 * or false according to the return type. Functions without a profile list read the global odcinki,
 * and the one-argument counts pass aktywny_profil on to the longer overloads, which do the work.
 */
#include "core/queries/lookups.h"

#include "core/model/id_index.h"
#include "core/model/kept_lines.h"
#include "core/model/project_state.h"
#include "core/queries/deflection.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <limits>

namespace {
const odcinek *profile_at(uint16_t idx, const std::vector<odcinek> &profiles = odcinki)
{
    return idx < profiles.size() ? &profiles[idx] : nullptr;
}

// Saturates instead of wrapping: 70000 gives 65535, where a bare cast would give 4464.
uint16_t capped_count(std::size_t n)
{
    return uint16_t(std::min<std::size_t>(n, std::numeric_limits<uint16_t>::max()));
}

bool tube_counts_at(const std::vector<wezel> &nodes, std::size_t w, const oslonowa &o)
{
    if (o.wezel_id == 0)
        return false;
    // A negative length runs back from s, so the smaller end is the start. With nodes at 0, 10 and
    // 20, s = 12 and length -5 give a = 7, which counts at node 0, not node 1.
    const double s = o.pikieta_wezla + o.odleglosc;
    const double a = std::min(s, s + o.dlugosc);
    const bool first = w == 0;
    const bool last = w + 1 == nodes.size();
    // The last node has no successor, so this test must come before nodes[w + 1] is read.
    if (!last && nodes[w].odl <= a && a < nodes[w + 1].odl)
        return true;
    // Tubes outside the node range go to the end nodes. In a one-node profile both cases apply, so
    // a placed tube counts there on either side.
    return (first && a < nodes.front().odl) || (last && a >= nodes.back().odl);
}

bool filled(const dwie_wart &v)
{
    // Exact comparison with the stored empty marker; one empty side is enough to make the point
    // unfilled.
    const double empty = opcja_zero;
    return v.s1 != empty && v.s2 != empty;
}

// A stretch of the line with values at both of its ends.
bool line_has_stretch(const std::vector<teren> &line)
{
    for (std::size_t i = 1; i < line.size(); ++i)
        if (filled(line[i].wart) && filled(line[i - 1].wart))
            return true;
    return false;
}

// The design terrain counts only where it departs from the existing terrain.
template <class Profiles> bool design_terrain_departs(uint16_t tab, Profiles &profiles)
{
    const std::vector<teren> &proj = kept_terrain_line(tab, line_mode::design_terrain, profiles);
    const std::vector<teren> &ter = kept_terrain_line(tab, line_mode::existing_terrain, profiles);
    for (std::size_t i = 1; i < proj.size(); ++i) {
        if (!filled(proj[i].wart) || i >= ter.size())
            continue;
        // Compares the two values facing the stretch from i - 1 to i: s2 of its start and s1 of
        // its end. Points are paired by index, not by chainage.
        if (proj[i].wart.s1 != ter[i].wart.s1 || proj[i - 1].wart.s2 != ter[i - 1].wart.s2)
            return true;
    }
    return false;
}
} // namespace

const wezel *node_at(uint16_t odc_idx_, uint16_t wez_idx_, const std::vector<odcinek> &profiles)
{
    if (odc_idx_ >= profiles.size() || wez_idx_ >= profiles[odc_idx_].wezly.size())
        return nullptr;
    return &profiles[odc_idx_].wezly[wez_idx_];
}

uint16_t max_id(uint16_t odc_idx_)
{
    const odcinek *o = profile_at(odc_idx_);
    if (!o)
        return 0;
    uint16_t largest = 0;
    for (const wezel &w : o->wezly)
        largest = std::max(largest, w.id);
    return largest;
}

int32_t node_id2idx(uint16_t odc_idx_, uint16_t id_, const std::vector<odcinek> &profiles)
{
    const odcinek *o = profile_at(odc_idx_, profiles);
    if (!o)
        return -1;
    const auto found = find_node_index(*o, id_);
    return found ? int32_t(*found) : -1;
}

int32_t profil_id2idx(uint16_t idp_, const std::vector<odcinek> &profiles)
{
    const auto found = find_profile_index(profiles, idp_);
    return found ? int32_t(*found) : -1;
}

int32_t znajdz_wezel_przed_odl(uint16_t odc_idx_, double odl_)
{
    const odcinek *o = profile_at(odc_idx_);
    // A chainage equal to the last node's passes this test, but the loop finds no greater node and
    // still ends in -1. With nodes at 0, 10 and 20, chainage 10 gives 1, -5 gives 0 and 20 gives
    // -1.
    if (!o || o->wezly.empty() || o->wezly.back().odl < odl_)
        return -1;
    const std::size_t n = std::min<std::size_t>(o->wezly.size(), std::numeric_limits<uint16_t>::max());
    for (std::size_t i = 1; i < n; ++i)
        if (o->wezly[i].odl > odl_)
            return int32_t(i - 1);
    return -1;
}

uint16_t zlicz_kolizje_w_wezle(uint16_t wez) { return zlicz_kolizje_w_wezle(aktywny_profil, wez, odcinki); }

uint16_t zlicz_kolizje_w_wezle(uint16_t tab, uint16_t wez, const std::vector<odcinek> &profiles)
{
    const odcinek *o = profile_at(tab, profiles);
    if (!o || wez >= o->wezly.size())
        return 0;
    const std::vector<wezel> &nodes = o->wezly;
    // The last node has no next chainage to bound the search, so it takes an open-ended count.
    if (std::size_t(wez) + 1 == nodes.size())
        return capped_count(o->kolizje.placed_from(nodes[wez].odl));
    return capped_count(o->kolizje.placed_between(nodes[wez].odl, nodes[wez + 1].odl));
}

uint16_t zlicz_oslonowe_w_wezle(uint16_t wez) { return zlicz_oslonowe_w_wezle(aktywny_profil, wez, odcinki); }

uint16_t zlicz_oslonowe_w_wezle(uint16_t tab, uint16_t wez, const std::vector<odcinek> &profiles)
{
    const odcinek *o = profile_at(tab, profiles);
    if (!o || wez >= o->wezly.size())
        return 0;
    const auto n = std::count_if(o->oslonowe.begin(), o->oslonowe.end(),
                                 [&](const oslonowa &t) { return tube_counts_at(o->wezly, wez, t); });
    return capped_count(std::size_t(n));
}

namespace {
// czy_sa_dane for profiles that may keep the lines they build (or not, when const).
template <class Profiles> bool band_has_data(uint16_t odc_idx_, const QString &kind, Profiles &profiles)
{
    const odcinek *o = profile_at(odc_idx_, profiles);
    if (!o || o->wezly.size() < 2)
        return false;
    if (kind == QLatin1String("linia"))
        return line_has_stretch(kept_terrain_line(odc_idx_, line_mode::line_1, profiles));
    if (kind == QLatin1String("linia2"))
        return line_has_stretch(kept_terrain_line(odc_idx_, line_mode::line_2, profiles));
    if (kind == QLatin1String("teren_proj"))
        return design_terrain_departs(odc_idx_, profiles);
    if (kind == QLatin1String("kat")) {
        // The bound on i keeps the cast from wrapping back to node 0. The result also depends on
        // the active profile, the panel and the options, which shown_deflection consults.
        for (std::size_t i = 0; i < o->wezly.size() && i <= UINT16_MAX; ++i)
            if (shown_deflection(odc_idx_, uint16_t(i), profiles, aktywny_profil, Form1, topcje) != 0.0)
                return true;
        return false;
    }
    if (kind == QLatin1String("skala"))
        return std::any_of(o->wezly.begin(), o->wezly.end(), [](const wezel &w) { return w.scale != 0; });
    return false;
}
} // namespace

bool czy_sa_dane(uint16_t odc_idx_, int /*kolumna*/, const QString &kind, std::vector<odcinek> &profiles)
{
    return band_has_data(odc_idx_, kind, profiles);
}

bool czy_sa_dane(uint16_t odc_idx_, int /*kolumna*/, const QString &kind, const std::vector<odcinek> &profiles)
{
    return band_has_data(odc_idx_, kind, profiles);
}

uint16_t next_free_id(const std::vector<uint16_t> &ids)
{
    constexpr uint16_t top = std::numeric_limits<uint16_t>::max();
    const uint16_t largest = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    if (largest < top)
        return uint16_t(largest + 1);
    // Reached only when 65535 is in use, so largest + 1 would wrap to 0. Ids 1, 2 and 65535 give
    // 3.
    std::vector<bool> used(std::size_t(top) + 1, false);
    for (uint16_t id : ids)
        used[id] = true;
    // The counter is wider than the id type: a 16-bit one could never exceed top, and the loop
    // would not end with all ids taken.
    for (std::size_t id = 1; id <= top; ++id)
        if (!used[id])
            return uint16_t(id);
    return 0;
}
