#pragma once
#include "core/model/project_state.h"
#include "core/records/teren.h"
#include "core/state/option_globals.h"
#include "geometry/point3d.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// Point queries on a profile of `odcinki`: what it holds at a chainage. They read only what
// the last recomputation left in the nodes (`dno`, `spad`, `dlug`, `rad`, `rad_h`,
// `luk_dx`, `luk_dy`, `dlug2`, `linia_a`, `linia_b` and the prepared lines); they never
// recompute. A missing ordinate is `no_ordinate` (11111.0), a missing node `no_node`
// (65535); a profile index past `odcinki` counts as a profile without nodes. A drawing
// hands the profiles it draws (and its slope sign) to those it asks; every other caller
// reads the open project's.

// Value `co` ("s1" or "s2") of the diameter pair (mm) of the segment at node wez_nr:
// node wez_nr inside the profile, node 0 for a negative index, node n-2 (node 0 in a
// one-node profile) from the last node on, so the diameter at the last node is that of
// the last segment. 0 for a profile without nodes or any other `co`.
double fi(uint16_t tab, int32_t wez_nr, const QString &co, const std::vector<odcinek> &profiles);

// Value at chainage odl of a prepared line: linear from `wart`.s2 of a vertex to `wart`.s1
// of the next; at a vertex's own chainage the value after the first vertex whose interval
// holds it. `no_ordinate` before the first vertex, after the last, or with fewer than two.
double line_value_at(const std::vector<teren> &line, double odl);
// Existing terrain at odl from the profile's `linia_terenu`.
double rzedna_terenu(double odl, uint16_t odc, std::vector<odcinek> &profiles);
// Design terrain at odl from the profile's `linia_terenu_proj`.
double rzedna_terenu_proj(double odl, uint16_t odc, std::vector<odcinek> &profiles);
// The same for a reader that leaves the profiles as they are: a line let go is built for
// the read and not kept (kept_terrain_line).
double rzedna_terenu(double odl, uint16_t odc, const std::vector<odcinek> &profiles);
double rzedna_terenu_proj(double odl, uint16_t odc, const std::vector<odcinek> &profiles);

// Pipe invert at chainage odl: x the invert (m) or `no_ordinate`, y the index of the
// segment (the last node's index at or beyond the last node, 0 before the first), z the
// fall of that segment in % times `znak_spadku` (positive when the pipe falls along the
// chainage). Inside the profile (first node's chainage <= odl < last node's) a straight
// segment gives its line from the outlet invert `dno`.s2; a segment with a vertical bend
// gives the point of its arc; a bend radius that does not fit the segment, or an arc the
// recomputation could not place, gives `no_ordinate`.
Point3D rzedna_dna(double odl, uint16_t odc_, const std::vector<odcinek> &profiles,
                   int8_t slope_sign);

// The same answers as rzedna_terenu, rzedna_terenu_proj and rzedna_dna for one profile,
// asked at non-decreasing chainages: each line and the nodes are walked once, so n
// questions along a sorted line cost O(n) in all instead of a scan each. A chainage below
// the one asked before, or nodes whose chainages fall somewhere, start the scan from the
// beginning as the single queries do. Valid while the profile's lines and nodes stay.
class OrdinateWalk {
public:
    explicit OrdinateWalk(uint16_t odc);
    // The same on profile odc of `profiles`.
    OrdinateWalk(uint16_t odc, std::vector<odcinek> &profiles);
    double terrain(double odl);
    double design_terrain(double odl);
    Point3D invert(double odl);

private:
    // Where a scan starts and whether it may move on from there.
    struct Cursor {
        std::size_t from = 0;
        double last_odl = 0.0;
        bool sorted = false;
        void start_at(double odl);
    };

    std::vector<odcinek> &profiles_;
    uint16_t odc_;
    Cursor terrain_;
    Cursor design_;
    Cursor nodes_;
};

// The point queries below of one profile of `profiles` asked many times, at chainages in
// any order (the crossings of a profile, a drawing of it): where the chainages of its nodes
// or of a line rise, a binary search finds where the scan from the first node (vertex)
// would stop, and the scan goes on from there, so that each answer is the single query's,
// found in O(log n). Whether they rise is found once, as the lookup is made, or for a
// line as it is first asked (a chainage that is no number rises nowhere); the lookup is
// valid while the profile's nodes and lines stay.
class PointLookup {
public:
    PointLookup(uint16_t odc, const std::vector<odcinek> &profiles);
    double godl(double odl) const;                                     // godl_bs
    uint16_t node_at(double odl) const;                                // is_node
    Point3D invert(double odl, int8_t slope_sign) const; // rzedna_dna
    double terrain(double odl) const;                                  // rzedna_terenu
    double design_terrain(double odl) const;                           // rzedna_terenu_proj

private:
    const std::vector<wezel> &nodes() const;
    double line_value(uint8_t mode, std::optional<bool> &rises, double odl) const;

    uint16_t odc_;
    const std::vector<odcinek> &profiles_;
    bool nodes_rise_ = false;
    mutable std::optional<bool> terrain_rises_;
    mutable std::optional<bool> design_rises_;
};

// A PointLookup of each profile of `profiles`, made when first asked: for a reader that
// asks of many profiles while they stay as they are (a drawing, the tags it fills).
class PointLookups {
public:
    explicit PointLookups(const std::vector<odcinek> &profiles) : profiles_(profiles) {}
    // Profile p's; for an index past the profiles, that of a profile without nodes.
    const PointLookup &of(uint16_t p) const;

private:
    const std::vector<odcinek> &profiles_;
    mutable std::vector<std::optional<PointLookup>> made_; // by index, one past for none
};

// Horizontal drawing position of chainage odl within the profile, from `linia_a` and
// `linia_b` (set by the length computation); beyond the ends the end segments' scales
// continue. `no_ordinate` for a profile without nodes.
double godl_bs(double odl, uint16_t odc, const std::vector<odcinek> &profiles);

// Index of the first node whose chainage equals odl exactly; `no_node` when none.
uint16_t is_node(double odl, uint16_t odc_, const std::vector<odcinek> &profiles);

// Kept apart from the record type of the same name.
namespace tubes {
// The largest diameter (mm) of the profile's protective tubes covering chainage odl; a
// tube starts at its node's chainage plus its distance and runs its signed length (back
// from the start when negative). 0 when none covers it.
double oslonowa(double odl, uint16_t odc);
} // namespace tubes
