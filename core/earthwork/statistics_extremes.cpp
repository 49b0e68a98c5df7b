/*
 * Finds the extreme value of one node-table column in one profile, and from the lowest ordinate
 * derives the comparison level. A grid slot is first resolved to a logical column, then each node
 * offers at most one candidate, and strict comparison keeps the first extreme. The constness of
 * the profile list alone picks the overload: the mutable ones also record the node found, the
 * const ones do not. The minimum of the two terrain columns is taken from the terrain lines
 * instead of the nodes.
 */
#include "core/earthwork/statistics_extremes.h"

#include "core/columns/column_model.h"
#include "core/model/kept_lines.h"
#include "core/model/project_state.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
std::optional<LogicalColumn> statistics_column(GridSlot kolumna)
{
    for (LogicalColumn c : {LogicalColumn::ter, LogicalColumn::terp, LogicalColumn::dno, LogicalColumn::zag,
                            LogicalColumn::dlug, LogicalColumn::spad})
        if (pozycje_kolumn[c] == kolumna)
            return c;
    return std::nullopt;
}

// The value of a column at node i, or none where the column has no value there
// (the segment columns at the last node).
std::optional<double> node_value(LogicalColumn c, const std::vector<wezel> &nodes, std::size_t i, bool larger)
{
    const wezel &w = nodes[i];
    const auto side = [larger](const dwie_wart &p) { return larger ? std::max(p.s1, p.s2) : std::min(p.s1, p.s2); };
    // A segment is stored at the node it starts from, so four nodes give segments at 0, 1 and 2
    // only.
    const bool segment = i + 1 < nodes.size();
    switch (c) {
    case LogicalColumn::ter: return side(w.ter_ef);
    case LogicalColumn::terp: return side(w.terp_ef);
    case LogicalColumn::dno: return side(w.dno);
    case LogicalColumn::zag: return side(w.zag);
    case LogicalColumn::dlug: return segment ? std::optional<double>(w.dlug) : std::nullopt;
    // Direction is dropped: slopes of -2 and 1.5 give a largest value of 2 and a smallest of 1.5.
    case LogicalColumn::spad: return segment ? std::optional<double>(std::fabs(w.spad)) : std::nullopt;
    default: return std::nullopt;
    }
}

// Null means that the column's extreme has no node to record, so callers test it before writing.
// The pointer leads into the profile and holds only while the profile stays in place.
double *max_node_field(odcinek &o, LogicalColumn c)
{
    switch (c) {
    case LogicalColumn::zag: return &o.nr_zaglebienia_maks;
    case LogicalColumn::dlug: return &o.nr_odcinka_maks;
    case LogicalColumn::spad: return &o.nr_spadku_maks;
    default: return nullptr;
    }
}

double *min_node_field(odcinek &o, LogicalColumn c)
{
    switch (c) {
    case LogicalColumn::zag: return &o.nr_zaglebienia_min;
    case LogicalColumn::spad: return &o.nr_spadku_min;
    default: return nullptr;
    }
}

double line_minimum(const std::vector<teren> &line)
{
    // An empty line returns this start value unchanged, which both forms of `min` turn into 0.
    double result = minimum_start;
    for (const teren &v : line)
        result = std::min({result, v.wart.s1, v.wart.s2});
    return result;
}
// The column whose lowest ordinate the comparison level lies below.
LogicalColumn aod_column(uint8_t aod_dependency)
{
    if (aod_dependency == 1)
        return LogicalColumn::terp;
    if (aod_dependency == 2)
        return LogicalColumn::dno;
    // Every option value other than 1 and 2 ends here.
    return LogicalColumn::ter;
}
} // namespace

double max(GridSlot kolumna, uint16_t odc, std::vector<odcinek> &profiles)
{
    const std::optional<LogicalColumn> c = statistics_column(kolumna);
    if (!c || odc >= profiles.size())
        return maximum_start;
    odcinek &o = profiles[odc];
    double *node_field = max_node_field(o, *c);
    // Cleared before the search, so that a profile without candidates does not keep the node of an
    // earlier run. As 0 is also the place of the first node, the field alone does not tell the two
    // apart.
    if (node_field)
        *node_field = 0.0;
    double result = maximum_start;
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        const std::optional<double> v = node_value(*c, o.wezly, i, true);
        // Strictly larger, so for depths 1.2, 2.5 and 2.5 the node recorded is 1.
        if (v && *v > result) {
            result = *v;
            if (node_field)
                *node_field = static_cast<double>(i);
        }
    }
    return result;
}

double min(GridSlot kolumna, uint16_t odc, std::vector<odcinek> &profiles)
{
    const std::optional<LogicalColumn> c = statistics_column(kolumna);
    if (!c || odc >= profiles.size())
        return 0.0;
    odcinek &o = profiles[odc];
    double result = minimum_start;
    // A terrain line can dip between nodes: with nodes at 100 and 101 and a vertex at 98.5 between
    // them, the minimum is 98.5, which a search of the nodes would miss.
    if (*c == LogicalColumn::ter || *c == LogicalColumn::terp) {
        result = line_minimum(kept_terrain_line(
            odc, *c == LogicalColumn::ter ? line_mode::existing_terrain : line_mode::design_terrain, profiles));
    } else {
        double *node_field = min_node_field(o, *c);
        if (node_field)
            *node_field = 0.0;
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            const std::optional<double> v = node_value(*c, o.wezly, i, false);
            if (v && *v < result) {
                result = *v;
                if (node_field)
                    *node_field = static_cast<double>(i);
            }
        }
    }
    // The start value surviving means that nothing was found. The caller gets 0 then, the same as
    // for a true minimum of 0.
    return result == minimum_start ? 0.0 : result;
}

namespace {
// The comparison level of profile p: the one typed, else below the lowest ordinate of the
// chosen column; its terrain read through the reader the profiles' constness picks (the
// one that keeps a line it builds, or the one that builds it for the read alone).
template <class Profiles>
double comparison_level(uint16_t p, Profiles &profiles, uint8_t aod_dependency, double aod_distance)
{
    if (p >= profiles.size())
        return 0.0;
    const odcinek &o = profiles[p];
    // A typed level is returned as it stands, without rounding or the distance.
    if (o.poziom)
        return o.poziom_wart;
    // A lowest ordinate of 101.3 less 2 gives 99.3 and a level of 99, while 102.5 less 2 gives
    // 100.5 and a level of 100. Rounding can also go up, leaving a gap smaller than the distance.
    // Where no ordinate is found, the level is the negated distance, rounded.
    return std::nearbyint(min(pozycje_kolumn[aod_column(aod_dependency)], p, profiles) - aod_distance);
}
} // namespace

double poziom_porownawczy_profilu(uint16_t p, std::vector<odcinek> &profiles, uint8_t aod_dependency, double aod_distance)
{
    return comparison_level(p, profiles, aod_dependency, aod_distance);
}

// Must select values exactly as the mutable form does, or the drawing and the statistics would
// disagree about the same profile.
double min(GridSlot kolumna, uint16_t odc, const std::vector<odcinek> &profiles)
{
    const std::optional<LogicalColumn> c = statistics_column(kolumna);
    if (!c || odc >= profiles.size())
        return 0.0;
    const odcinek &o = profiles[odc];
    double result = minimum_start;
    if (*c == LogicalColumn::ter || *c == LogicalColumn::terp) {
        result = line_minimum(kept_terrain_line(
            odc, *c == LogicalColumn::ter ? line_mode::existing_terrain : line_mode::design_terrain, profiles));
    } else {
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            const std::optional<double> v = node_value(*c, o.wezly, i, false);
            if (v && *v < result)
                result = *v;
        }
    }
    return result == minimum_start ? 0.0 : result;
}

double poziom_porownawczy_profilu(uint16_t p, const std::vector<odcinek> &profiles, uint8_t aod_dependency,
                                  double aod_distance)
{
    // The columns a level can depend on have no node field for their minimum, so the two forms
    // differ only in whether a terrain line built here is kept.
    return comparison_level(p, profiles, aod_dependency, aod_distance);
}

double max(GridSlot kolumna, uint16_t odc, const std::vector<odcinek> &profiles)
{
    const std::optional<LogicalColumn> c = statistics_column(kolumna);
    if (!c || odc >= profiles.size())
        return maximum_start;
    const odcinek &o = profiles[odc];
    double result = maximum_start;
    for (std::size_t i = 0; i < o.wezly.size(); ++i) {
        const std::optional<double> v = node_value(*c, o.wezly, i, true);
        if (v && *v > result)
            result = *v;
    }
    // With no value found this stays at the start value and is not turned into 0 as in `min`, so a
    // caller has to allow for it.
    return result;
}
