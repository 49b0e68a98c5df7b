/*
 * Answers what a profile holds at a chainage (terrain, pipe invert, drawing position, node index,
 * tube diameter) from values already stored in its nodes and lines. The scanning helpers in the
 * unnamed namespace find the segment and take the index to start from. The single queries pass 0,
 * OrdinateWalk passes the index of its last match and PointLookup one found by binary search. A
 * start index may therefore skip only items that could not match, or the three ways of asking
 * would give different answers.
 */
#include "core/queries/ordinates.h"

#include "core/model/kept_lines.h"
#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/records/sentinels.h"
#include "core/state/option_globals.h"

#include <algorithm>
#include <cmath>

namespace {
// Relative slack for a point of an arc that lies past the circle by rounding alone.
constexpr double arc_rounding_slack = 1e-9;

// The pointer leads into `profiles` itself, so it lasts only while that vector is not reallocated.
const std::vector<wezel> *profile_nodes(uint16_t tab, const std::vector<odcinek> &profiles)
{
    if (tab >= profiles.size())
        return nullptr;
    return &profiles[tab].wezly;
}

// Invert of segment i at chainage odl on its vertical bend; `no_ordinate` when the bend
// does not fit the segment or the recomputation could not place its arc.
double invert_on_bend(const wezel &w, double odl)
{
    // A chord cannot be longer than the diameter: a segment 10 long needs a radius above 5.
    // Negating the comparison also turns away values that are not numbers.
    if (!(w.dlug < 2.0 * std::fabs(w.rad)) || w.dlug2 == 0.0)
        return no_ordinate;
    const double r = bend_radius(w.rad, w.rad_h);
    // Distance along the chainage from the arc's centre, which lies luk_dx from the node.
    const double t = odl - w.odl - w.luk_dx;
    double under_root = r * r - t * t;
    // At the end of an arc t may pass r by rounding. With r = 100, a remainder between -0.00001
    // and 0 counts as 0, so the end point still gets an ordinate.
    if (under_root < 0.0 && under_root > -arc_rounding_slack * r * r)
        under_root = 0.0;
    if (!(under_root >= 0.0))
        return no_ordinate;
    // A positive radius takes the lower half of the circle, a negative one the upper half. With t
    // = 60 the root is 80, so r = 100 gives a point 80 below the centre and r = -100 one 80 above
    // it.
    const double sign = r < 0.0 ? -1.0 : 1.0;
    return w.luk_dy + w.dno.s2 - sign * std::sqrt(under_root);
}

double invert_on_segment(const wezel &w, double odl, int8_t slope_sign)
{
    // The fall is in percent, hence 0.01: from an invert of 100, a fall of 2 with sign 1 gives
    // 99.8 after 10 m.
    if (w.rad == 0.0)
        return w.dno.s2 - (odl - w.odl) * 0.01 * slope_sign * w.spad;
    return invert_on_bend(w, odl);
}
// line_value_at scanning from vertex `from`; a match moves `from` to its vertex.
double line_value_from(const std::vector<teren> &line, double odl, std::size_t &from)
{
    // A chainage that is not a number passes these comparisons, but no interval below holds it, so
    // it ends at the same answer.
    if (line.size() < 2 || odl < line.front().odl || odl > line.back().odl)
        return no_ordinate;
    for (std::size_t k = from; k + 1 < line.size(); ++k) {
        const double d0 = line[k].odl;
        const double d1 = line[k + 1].odl;
        // Both ends belong to the interval, so at an inner vertex the interval before it matches
        // first and the vertex's s1 answers.
        if (!(d0 <= odl && odl <= d1))
            continue;
        from = k;
        const double a = line[k].wart.s2;
        const double b = line[k + 1].wart.s1;
        if (odl == d0)
            return a;
        if (odl == d1 || d1 == d0)
            return b;
        // Worked back from the far end: between 10 (a = 100) and 20 (b = 104), chainage 15 gives
        // 104 + 5 * (100 - 104) / 10 = 102.
        return b + (d1 - odl) * (a - b) / (d1 - d0);
    }
    return no_ordinate;
}

// rzedna_dna scanning the segments from node `from`; a match moves `from` to its node.
Point3D invert_from(const std::vector<wezel> &w, double odl, std::size_t &from, int8_t slope_sign = znak_spadku)
{
    Point3D result{no_ordinate, 0.0, 0.0};
    if (w.empty())
        return result;
    const std::size_t n = w.size();
    // The last node starts no segment, so its own chainage is left to the branch below, which
    // gives an index and a fall but no invert.
    if (w.front().odl <= odl && odl < w.back().odl) {
        for (std::size_t i = from; i + 1 < n; ++i) {
            if (!(w[i].odl <= odl && odl < w[i + 1].odl))
                continue;
            from = i;
            result.x = invert_on_segment(w[i], odl, slope_sign);
            result.y = static_cast<double>(i);
            result.z = slope_sign * w[i].spad;
            return result;
        }
    } else if (odl >= w.back().odl) {
        // x keeps `no_ordinate`; the fall is that of the last segment, which is stored at the node
        // before the last.
        result.y = static_cast<double>(n - 1);
        result.z = n >= 2 ? slope_sign * w[n - 2].spad : 0.0;
    } else if (odl < w.front().odl) {
        result.z = slope_sign * w.front().spad;
    }
    return result;
}

template <typename Item>
bool chainages_sorted(const std::vector<Item> &items)
{
    return std::is_sorted(items.begin(), items.end(), [](const Item &a, const Item &b) { return a.odl < b.odl; });
}

// Whether each chainage is at most the next: none falls, none is no number.
template <typename Item>
bool chainages_rise(const std::vector<Item> &items)
{
    for (std::size_t i = 1; i < items.size(); ++i)
        if (!(items[i - 1].odl <= items[i].odl))
            return false;
    return true;
}

// Over rising chainages, where a scan from the first item for the first segment i holding
// odl stops or has not yet passed. A closed segment (d_i <= odl <= d_i+1): the item before
// the first at or beyond odl, as no segment before it reaches odl. A half-open one
// (d_i <= odl < d_i+1): the item before the first beyond odl. An item of chainage odl: the
// first at or beyond it.
template <typename Item>
std::size_t first_at_or_beyond(const std::vector<Item> &items, double odl)
{
    // Gives items.size() when every chainage is below odl, so the result must be checked before it
    // is used as an index.
    return std::size_t(std::lower_bound(items.begin(), items.end(), odl,
                                        [](const Item &i, double x) { return i.odl < x; }) -
                       items.begin());
}
template <typename Item>
std::size_t closed_segment_start(const std::vector<Item> &items, double odl)
{
    // Over chainages 0, 10, 20, 20, 30, chainage 20 finds item 2 and starts at item 1, whose
    // segment 10 to 20 is the first to hold it.
    const std::size_t j = first_at_or_beyond(items, odl);
    return j > 0 ? j - 1 : 0;
}
template <typename Item>
std::size_t half_open_segment_start(const std::vector<Item> &items, double odl)
{
    // Over chainages 0, 10, 10, 20, chainage 10 finds item 3 and starts at item 2: the segment
    // from 10 to 10 has no length and holds nothing.
    const auto after = std::upper_bound(items.begin(), items.end(), odl, [](double x, const Item &i) { return x < i.odl; });
    const std::size_t j = std::size_t(after - items.begin());
    return j > 0 ? j - 1 : 0;
}

// godl_bs scanning the segments from node `from`.
double godl_from(const std::vector<wezel> &w, double odl, std::size_t from)
{
    if (w.empty() || std::isnan(odl))
        return no_ordinate;
    const wezel &first = w.front();
    const wezel &last = w.back();
    // Beyond an end, that end node's own scale goes on: last node at 100 with linia_a 2 and
    // linia_b 250 puts chainage 105 at 260.
    if (odl > last.odl)
        return (odl - last.odl) * last.linia_a + last.linia_b;
    if (odl < first.odl)
        return (odl - first.odl) * first.linia_a + first.linia_b;
    for (std::size_t i = from; i + 1 < w.size(); ++i) {
        if (!(w[i].odl <= odl && odl <= w[i + 1].odl))
            continue;
        if (odl == w[i].odl)
            return w[i].linia_b;
        // The far node's stored position is returned, not one carried over from w[i], which could
        // differ from it.
        if (odl == w[i + 1].odl)
            return w[i + 1].linia_b;
        return (odl - w[i].odl) * w[i].linia_a + w[i].linia_b;
    }
    // A single node makes no segment, so the loop cannot answer its own chainage.
    if (w.size() == 1 && odl == first.odl)
        return first.linia_b;
    return no_ordinate;
}

// is_node scanning the nodes from node `from`; over rising chainages it stops at the first
// beyond odl, which no node after it can equal.
uint16_t is_node_from(const std::vector<wezel> &nodes, double odl, std::size_t from, bool rising)
{
    if (nodes.empty() || odl < nodes.front().odl || odl > nodes.back().odl)
        return no_node;
    // `no_node` is the answer for a miss, so a node with that index or a higher one could not be
    // reported and is not searched.
    const std::size_t limit = std::min<std::size_t>(nodes.size(), no_node);
    for (std::size_t i = from; i < limit && !(rising && nodes[i].odl > odl); ++i)
        if (nodes[i].odl == odl)
            return static_cast<uint16_t>(i);
    return no_node;
}

const std::vector<teren> no_line;
// Gives the queries something to refer to when the profile index is out of range; being empty, it
// is answered as a profile without nodes.
const std::vector<wezel> no_nodes;
} // namespace

double fi(uint16_t tab, int32_t wez_nr, const QString &co, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(tab, profiles);
    if (!nodes || nodes->empty())
        return 0.0;
    const int32_t n = static_cast<int32_t>(nodes->size());
    // Segments are stored at their starting node: with 5 nodes, indices 4 and above become 3, and
    // -1 becomes 0.
    int32_t k = wez_nr;
    if (k < 0)
        k = 0;
    else if (k >= n - 1)
        k = n >= 2 ? n - 2 : 0;
    const dwie_wart &pair = (*nodes)[static_cast<std::size_t>(k)].fi;
    if (co == u"s1")
        return pair.s1;
    if (co == u"s2")
        return pair.s2;
    return 0.0;
}

double line_value_at(const std::vector<teren> &line, double odl)
{
    // A single query starts at the first vertex and drops the index of the match.
    std::size_t from = 0;
    return line_value_from(line, odl, from);
}

double rzedna_terenu(double odl, uint16_t odc, const std::vector<odcinek> &profiles)
{
    if (odc >= profiles.size())
        return no_ordinate;
    return line_value_at(kept_terrain_line(odc, line_mode::existing_terrain, profiles), odl);
}

double rzedna_terenu_proj(double odl, uint16_t odc, const std::vector<odcinek> &profiles)
{
    if (odc >= profiles.size())
        return no_ordinate;
    return line_value_at(kept_terrain_line(odc, line_mode::design_terrain, profiles), odl);
}

double rzedna_terenu(double odl, uint16_t odc, std::vector<odcinek> &profiles)
{
    if (odc >= profiles.size())
        return no_ordinate;
    return line_value_at(kept_terrain_line(odc, line_mode::existing_terrain, profiles), odl);
}

double rzedna_terenu_proj(double odl, uint16_t odc, std::vector<odcinek> &profiles)
{
    if (odc >= profiles.size())
        return no_ordinate;
    return line_value_at(kept_terrain_line(odc, line_mode::design_terrain, profiles), odl);
}

Point3D rzedna_dna(double odl, uint16_t odc_, const std::vector<odcinek> &profiles, int8_t slope_sign)
{
    const std::vector<wezel> *nodes = profile_nodes(odc_, profiles);
    std::size_t from = 0;
    return invert_from(nodes ? *nodes : no_nodes, odl, from, slope_sign);
}

// Must run before each scan, as the remembered index holds only for sorted items and a chainage
// not below the last one. The negated comparison also restarts the scan when either chainage is
// not a number.
void OrdinateWalk::Cursor::start_at(double odl)
{
    if (!sorted || !(odl >= last_odl))
        from = 0;
    last_odl = odl;
}

OrdinateWalk::OrdinateWalk(uint16_t odc) : OrdinateWalk(odc, odcinki) {}

OrdinateWalk::OrdinateWalk(uint16_t odc, std::vector<odcinek> &profiles) : profiles_(profiles), odc_(odc)
{
    // The cursors then stay unsorted, so their scans start at 0.
    if (odc_ >= profiles_.size())
        return;
    // Order is checked once here and not again, so a later change to a line or the nodes would
    // leave a cursor skipping items wrongly.
    terrain_.sorted = chainages_sorted(kept_terrain_line(odc_, line_mode::existing_terrain, profiles_));
    design_.sorted = chainages_sorted(kept_terrain_line(odc_, line_mode::design_terrain, profiles_));
    nodes_.sorted = chainages_sorted(profiles_[odc_].wezly);
}

double OrdinateWalk::terrain(double odl)
{
    terrain_.start_at(odl);
    return line_value_from(kept_terrain_line(odc_, line_mode::existing_terrain, profiles_), odl, terrain_.from);
}

double OrdinateWalk::design_terrain(double odl)
{
    design_.start_at(odl);
    return line_value_from(kept_terrain_line(odc_, line_mode::design_terrain, profiles_), odl, design_.from);
}

Point3D OrdinateWalk::invert(double odl)
{
    nodes_.start_at(odl);
    // No slope sign is passed, so the fall carries the default `znak_spadku`.
    return invert_from(odc_ < profiles_.size() ? profiles_[odc_].wezly : no_nodes, odl, nodes_.from);
}

PointLookup::PointLookup(uint16_t odc, const std::vector<odcinek> &profiles) : odc_(odc), profiles_(profiles)
{
    // nodes() reads odc_ and profiles_, which the initialiser list has already set.
    nodes_rise_ = chainages_rise(nodes());
}

const std::vector<wezel> &PointLookup::nodes() const
{
    return odc_ < profiles_.size() ? profiles_[odc_].wezly : no_nodes;
}

double PointLookup::godl(double odl) const
{
    const std::vector<wezel> &w = nodes();
    // Nodes that do not rise cannot be searched by halving and are scanned from the first.
    return godl_from(w, odl, nodes_rise_ ? closed_segment_start(w, odl) : 0);
}

uint16_t PointLookup::node_at(double odl) const
{
    const std::vector<wezel> &w = nodes();
    // Only an equal chainage counts, so the scan starts at the first node at or beyond odl; of
    // several equal nodes, the first is returned.
    return is_node_from(w, odl, nodes_rise_ ? first_at_or_beyond(w, odl) : 0, nodes_rise_);
}

Point3D PointLookup::invert(double odl, int8_t slope_sign) const
{
    const std::vector<wezel> &w = nodes();
    std::size_t from = nodes_rise_ ? half_open_segment_start(w, odl) : 0;
    return invert_from(w, odl, from, slope_sign);
}

// `rises` is the member kept for the line that `mode` names, and the two must be passed as a pair.
// It is filled at the first question, so these const queries write to the object.
double PointLookup::line_value(uint8_t mode, std::optional<bool> &rises, double odl) const
{
    if (odc_ >= profiles_.size())
        return no_ordinate;
    const std::vector<teren> &line = kept_terrain_line(odc_, mode, profiles_);
    if (!rises)
        rises = chainages_rise(line);
    std::size_t from = *rises ? closed_segment_start(line, odl) : 0;
    return line_value_from(line, odl, from);
}

double PointLookup::terrain(double odl) const { return line_value(line_mode::existing_terrain, terrain_rises_, odl); }

double PointLookup::design_terrain(double odl) const
{
    return line_value(line_mode::design_terrain, design_rises_, odl);
}

const PointLookup &PointLookups::of(uint16_t p) const
{
    // Every index past the profiles shares one extra slot: with 3 profiles, 3 and 7 both use slot
    // 3.
    const std::size_t i = std::min<std::size_t>(p, profiles_.size());
    // Sized for all profiles at once, so references handed out earlier stay valid as long as no
    // profiles are added.
    if (made_.size() <= i)
        made_.resize(profiles_.size() + 1);
    if (!made_[i])
        made_[i].emplace(p, profiles_);
    return *made_[i];
}

double godl_bs(double odl, uint16_t odc, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(odc, profiles);
    return godl_from(nodes ? *nodes : no_nodes, odl, 0);
}

uint16_t is_node(double odl, uint16_t odc_, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(odc_, profiles);
    // With `rising` false the scan does not stop at a larger chainage, so the order of the nodes
    // is not relied on.
    return is_node_from(nodes ? *nodes : no_nodes, odl, 0, false);
}

namespace tubes {
double oslonowa(double odl, uint16_t odc)
{
    if (odc >= odcinki.size())
        return 0.0;
    double largest = 0.0;
    // The leading :: names the record type, which this function's own name would otherwise hide.
    for (const ::oslonowa &tube : odcinki[odc].oslonowe) {
        // A negative length moves the start back: node at 100, distance 5 and length -3 cover 102
        // to 105, both ends included.
        const double start = tube.pikieta_wezla + tube.odleglosc + std::min(tube.dlugosc, 0.0);
        const double end = start + std::fabs(tube.dlugosc);
        if (start <= odl && odl <= end)
            largest = std::max(largest, tube.srednica);
    }
    return largest;
}
} // namespace tubes
