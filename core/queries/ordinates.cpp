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
    if (!(w.dlug < 2.0 * std::fabs(w.rad)) || w.dlug2 == 0.0)
        return no_ordinate;
    const double r = bend_radius(w.rad, w.rad_h);
    const double t = odl - w.odl - w.luk_dx;
    double under_root = r * r - t * t;
    if (under_root < 0.0 && under_root > -arc_rounding_slack * r * r)
        under_root = 0.0;
    if (!(under_root >= 0.0))
        return no_ordinate;
    const double sign = r < 0.0 ? -1.0 : 1.0;
    return w.luk_dy + w.dno.s2 - sign * std::sqrt(under_root);
}

double invert_on_segment(const wezel &w, double odl, int8_t slope_sign)
{
    if (w.rad == 0.0)
        return w.dno.s2 - (odl - w.odl) * 0.01 * slope_sign * w.spad;
    return invert_on_bend(w, odl);
}
// line_value_at scanning from vertex `from`; a match moves `from` to its vertex.
double line_value_from(const std::vector<teren> &line, double odl, std::size_t &from)
{
    if (line.size() < 2 || odl < line.front().odl || odl > line.back().odl)
        return no_ordinate;
    for (std::size_t k = from; k + 1 < line.size(); ++k) {
        const double d0 = line[k].odl;
        const double d1 = line[k + 1].odl;
        if (!(d0 <= odl && odl <= d1))
            continue;
        from = k;
        const double a = line[k].wart.s2;
        const double b = line[k + 1].wart.s1;
        if (odl == d0)
            return a;
        if (odl == d1 || d1 == d0)
            return b;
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

const std::vector<teren> no_line;
const std::vector<wezel> no_nodes;
} // namespace

double fi(uint16_t tab, int32_t wez_nr, const QString &co, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(tab, profiles);
    if (!nodes || nodes->empty())
        return 0.0;
    const int32_t n = static_cast<int32_t>(nodes->size());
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

void OrdinateWalk::Cursor::start_at(double odl)
{
    if (!sorted || !(odl >= last_odl))
        from = 0;
    last_odl = odl;
}

OrdinateWalk::OrdinateWalk(uint16_t odc) : OrdinateWalk(odc, odcinki) {}

OrdinateWalk::OrdinateWalk(uint16_t odc, std::vector<odcinek> &profiles) : profiles_(profiles), odc_(odc)
{
    if (odc_ >= profiles_.size())
        return;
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
    return invert_from(odc_ < profiles_.size() ? profiles_[odc_].wezly : no_nodes, odl, nodes_.from);
}

InvertLookup::InvertLookup(uint16_t odc) : odc_(odc)
{
    sorted_ = odc_ < odcinki.size() && chainages_sorted(odcinki[odc_].wezly);
}

Point3D InvertLookup::invert(double odl) const
{
    const std::vector<wezel> &w = odc_ < odcinki.size() ? odcinki[odc_].wezly : no_nodes;
    std::size_t from = 0;
    if (sorted_ && !w.empty() && w.front().odl <= odl && odl < w.back().odl) {
        const auto after = std::upper_bound(w.begin(), w.end(), odl, [](double x, const wezel &n) { return x < n.odl; });
        from = std::size_t(after - w.begin()) - 1;
    }
    return invert_from(w, odl, from);
}

double godl_bs(double odl, uint16_t odc, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(odc, profiles);
    if (!nodes || nodes->empty() || std::isnan(odl))
        return no_ordinate;
    const std::vector<wezel> &w = *nodes;
    const wezel &first = w.front();
    const wezel &last = w.back();
    if (odl > last.odl)
        return (odl - last.odl) * last.linia_a + last.linia_b;
    if (odl < first.odl)
        return (odl - first.odl) * first.linia_a + first.linia_b;
    for (std::size_t i = 0; i + 1 < w.size(); ++i) {
        if (!(w[i].odl <= odl && odl <= w[i + 1].odl))
            continue;
        if (odl == w[i].odl)
            return w[i].linia_b;
        if (odl == w[i + 1].odl)
            return w[i + 1].linia_b;
        return (odl - w[i].odl) * w[i].linia_a + w[i].linia_b;
    }
    if (w.size() == 1 && odl == first.odl)
        return first.linia_b;
    return no_ordinate;
}

uint16_t is_node(double odl, uint16_t odc_, const std::vector<odcinek> &profiles)
{
    const std::vector<wezel> *nodes = profile_nodes(odc_, profiles);
    if (!nodes || nodes->empty() || odl < nodes->front().odl || odl > nodes->back().odl)
        return no_node;
    const std::size_t limit = std::min<std::size_t>(nodes->size(), no_node);
    for (std::size_t i = 0; i < limit; ++i)
        if ((*nodes)[i].odl == odl)
            return static_cast<uint16_t>(i);
    return no_node;
}

namespace tubes {
double oslonowa(double odl, uint16_t odc)
{
    if (odc >= odcinki.size())
        return 0.0;
    double largest = 0.0;
    for (const ::oslonowa &tube : odcinki[odc].oslonowe) {
        const double start = tube.pikieta_wezla + tube.odleglosc + std::min(tube.dlugosc, 0.0);
        const double end = start + std::fabs(tube.dlugosc);
        if (start <= odl && odl <= end)
            largest = std::max(largest, tube.srednica);
    }
    return largest;
}
} // namespace tubes
