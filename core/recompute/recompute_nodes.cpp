#include "core/recompute/recompute_nodes.h"

#include "core/helpers/number_helpers.h"
#include "core/helpers/text_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/object_variables.h"
#include "core/objects/pipe_systems.h"
#include "core/queries/node_naming.h"
#include "core/queries/ordinates.h"
#include "core/recompute/kept_records.h"
#include "core/recompute/recompute_memory.h"
#include "core/recompute/recompute_name_index.h"
#include "core/recompute/stored_rounding.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "platform/rounding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace {
constexpr int8_t ditch_bottom_variable = 0;

dwie_wart minus(const dwie_wart &a, const dwie_wart &b) { return {a.s1 - b.s1, a.s2 - b.s2}; }

// The ordinate depths are measured from: the terrain in use, or a ditch's bottom.
struct DepthBase {
    dwie_wart value;
    bool ditch_bottom = false;
    // A ditch bottom the designer did not enter: its default lies a fixed step below the
    // invert, so it cannot place the invert.
    bool follows_invert = false;
};

DepthBase depth_base(const RecomputeContext &ctx, std::size_t i)
{
    const wezel &w = ctx.profile->wezly[i];
    const dwie_wart terrain = topcje.cb_CalculateDepthToProjGroundLevel ? w.terp_ef : w.ter_ef;
    if (w.obiekt != u"rów" || topcje.cb_WhereTrenchCalculateDepthToGroundLevel)
        return {terrain, false};
    // The node's own variables (level 1): reading level 0 would give the default bottom
    // and ignore the bottom the designer entered.
    const auto node = static_cast<uint16_t>(i);
    const double bottom = object_variable_number(ditch_bottom_variable, ctx.tab, node, node_variables, odcinki);
    const bool entered = !wyciag_var(ditch_bottom_variable, ctx.tab, node, true, node_variables, odcinki).isEmpty();
    return {{bottom, bottom}, true, !entered};
}

// The diameter of the pipe that leaves node i, as `fi` (ordinates.h) reads it: before the
// first node the first node's, at the last node the one before it.
double diameter(const RecomputeContext &ctx, std::ptrdiff_t i)
{
    const std::vector<wezel> &nodes = ctx.profile->wezly;
    const auto n = static_cast<std::ptrdiff_t>(nodes.size());
    if (n == 0)
        return 0.0;
    std::ptrdiff_t k = i;
    if (k < 0)
        k = 0;
    else if (k >= n - 1)
        k = n >= 2 ? n - 2 : 0;
    return nodes[static_cast<std::size_t>(k)].fi.s1;
}

// Every value these steps store keeps what it holds where the computed one agrees with it
// within the rounding of the stored values it is computed from (stored_rounding.h).
// What the rule kept them with is remembered (kept_records.h), so that the rounding is
// worked out only where a value or what it is computed from moved.

// The records the profile keeps of one value (kept_records.h); none where it keeps none.
template <std::size_t N>
KeptRecords<N> *records_of(const RecomputeContext &ctx, KeptRecords<N> RecomputeMemory::*records)
{
    return ctx.memory ? &(ctx.memory->*records) : nullptr;
}

// A depth, an invert or a terrain kept as a - b (`sum`: a + b) that the rule may move.
void keep_pair_remembered(const RecomputeContext &ctx, std::size_t i, KeptRecords<6> RecomputeMemory::*kept,
                          dwie_wart &held, const dwie_wart &a, const dwie_wart &b, bool sum)
{
    KeptRecords<6> *records = records_of(ctx, kept);
    const KeptRecords<6>::Values values{held.s1, held.s2, a.s1, a.s2, b.s1, b.s2};
    if (records && records->kept_before(i, values))
        return;
    if (sum)
        keep_sum(held, a, b);
    else
        keep_difference(held, a, b);
    if (records)
        records->note(i, ctx.node_count(), values,
                      std::bit_cast<std::uint64_t>(held.s1) == std::bit_cast<std::uint64_t>(values[0]) &&
                          std::bit_cast<std::uint64_t>(held.s2) == std::bit_cast<std::uint64_t>(values[1]));
}

inline void keep_pair(const RecomputeContext &ctx, std::size_t i, KeptRecords<6> RecomputeMemory::*records,
                      dwie_wart &held, const dwie_wart &a, const dwie_wart &b, bool sum)
{
    const dwie_wart computed = sum ? dwie_wart{a.s1 + b.s1, a.s2 + b.s2} : dwie_wart{a.s1 - b.s1, a.s2 - b.s2};
    if (held.s1 != computed.s1 || held.s2 != computed.s2) // else the rule leaves it as it is
        keep_pair_remembered(ctx, i, records, held, a, b, sum);
}

// A side of a terrain base that has no terrain (none entered, none in effect): nothing is
// measured from it.
bool no_terrain(const DepthBase &base, double side) { return !base.ditch_bottom && side == double(opcja_zero); }

// A pair held as it was on each side of the base that has no terrain.
void keep_where_no_terrain(dwie_wart &value, const dwie_wart &held, const DepthBase &base)
{
    if (no_terrain(base, base.value.s1))
        value.s1 = held.s1;
    if (no_terrain(base, base.value.s2))
        value.s2 = held.s2;
}

// A side without terrain keeps the depth it holds: a depth below a terrain of 0 is no
// depth, and the node's terrain in effect may be one that an opening does not find (over
// no distance nothing is interpolated), so that a save and an opening moved it.
inline void depths_below(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    wezel &w = ctx.profile->wezly[i];
    const dwie_wart held = w.zag;
    keep_pair(ctx, i, &RecomputeMemory::depths, w.zag, base.value, w.dno, false);
    keep_where_no_terrain(w.zag, held, base);
    if (!base.ditch_bottom)
        w.zag_terp = minus(w.terp_ef, w.dno);
}

// Slope of the segment that ends at node i, %, from the two inverts.
void previous_slope(const RecomputeContext &ctx, std::size_t i)
{
    if (i == 0)
        return;
    wezel &prev = ctx.profile->wezly[i - 1];
    if (prev.dlug == 0.0)
        return;
    const double inlet = ctx.profile->wezly[i].dno.s1;
    const double slope = znak_spadku * 100.0 * (prev.dno.s2 - inlet) / prev.dlug;
    const double length = std::abs(prev.dlug);
    const KeptRecords<5>::Values read{prev.spad, prev.dno.s2, inlet, prev.dlug, double(znak_spadku)};
    keep_unless_moved_at(records_of(ctx, &RecomputeMemory::slopes), i, ctx.node_count(), read, prev.spad, slope, [&] {
        return (100.0 * (stored_rounding(prev.dno.s2) + stored_rounding(inlet)) +
                std::abs(slope) * stored_rounding(prev.dlug, real_digits)) /
               length;
    });
}

void invert_kept(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    depths_below(ctx, i, base);
    previous_slope(ctx, i);
}

// The invert placed the kept depth below the base. A side without terrain (none entered,
// none in effect) has nothing to place it under: it keeps the invert it holds, as the
// depth stays, rather than taking one below a terrain of 0.
void invert_below(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    wezel &w = ctx.profile->wezly[i];
    const dwie_wart held = w.dno;
    keep_pair(ctx, i, &RecomputeMemory::inverts, w.dno, base.value, w.zag, false);
    keep_where_no_terrain(w.dno, held, base);
}

// A pipe parallel to the terrain takes the previous outlet's depth, except where the depth
// is measured from a default ditch bottom, which follows the invert: there the depth is
// worked out from the invert, and the rule of the file's rounding compares it with the
// depth the node holds. Compared with the previous outlet's depth copied over it, the
// depth was taken afresh at every recomputation, so that an opening took it from the
// invert the file had rounded.
void depth_kept(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    wezel &w = ctx.profile->wezly[i];
    if (ctx.profile->rownol && i > 0 && (ctx.kept.terrain_from_depth || !base.follows_invert))
        w.zag = nwsta(ctx.profile->wezly[i - 1].zag.s2, w.zag);
    if (ctx.kept.terrain_from_depth)
        keep_pair(ctx, i, &RecomputeMemory::terrains, w.ter, w.dno, w.zag, true);
    else if (base.follows_invert)
        depths_below(ctx, i, base); // placing the invert from it would sink it a step each time
    else
        invert_below(ctx, i, base);
    previous_slope(ctx, i);
}

// The node as it was before the edit that started the recomputation: the snapshot for the
// node it was taken of, in the profile it was taken in, and only while the recomputation
// that follows the edit runs (run_przelicz uses it up); every other node as it is now.
// The snapshot itself is left alone: replacing it with each node in turn lost the edited
// node's snapshot before the loop reached it. Kept after its edit, a snapshot taken in
// another profile, or of a node before an undo, made a later look (a tab switch, the
// preview) move a drop that a recomputation of the same profile by any other way kept.
struct BeforeEdit {
    dwie_wart dno;
    double fi_s1 = 0.0;
};

BeforeEdit before_edit(const RecomputeContext &ctx, const wezel &w)
{
    const wezel &source = int(ctx.tab) == poprzedni_wezel_profil && w.id == poprzedni_wezel.id ? poprzedni_wezel : w;
    return {source.dno, source.fi.s1};
}

// The inlet invert follows the previous segment's slope; the outlet follows it so that the
// chosen reference line (bottom, axis or top) runs through the node without a step,
// unless the node keeps a drop that the edit did not touch.
void slope_kept(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    std::vector<wezel> &nodes = ctx.profile->wezly;
    wezel &w = nodes[i];
    const BeforeEdit snapshot = before_edit(ctx, w);
    const auto at = static_cast<std::ptrdiff_t>(i);
    const double k = ctx.kept.reference;
    const double fi_in = diameter(ctx, at - 1);
    const double fi_out = diameter(ctx, at);
    // Whether the reference line steps at the node as the node came, to a micrometre: worked
    // out only where the diameter leaves a kept drop to it. Levels apart by ten micrometres
    // or more round apart, and levels alike alike.
    const dwie_wart dno = w.dno;
    const auto stepped = [&] {
        const double in = fi_in * k / 2000.0 + dno.s1;
        const double out = fi_out * k / 2000.0 + dno.s2;
        if (in == out)
            return false;
        if (std::abs(in - out) >= 1e-5 && std::abs(in) < 1e9 && std::abs(out) < 1e9)
            return true;
        return zaokraglij_do(6, in) != zaokraglij_do(6, out);
    };
    if (i > 0) {
        const wezel &prev = nodes[i - 1];
        const double inlet = prev.dno.s2 - znak_spadku * 0.01 * prev.dlug * prev.spad;
        const KeptRecords<5>::Values read{w.dno.s1, prev.dno.s2, prev.dlug, prev.spad, double(znak_spadku)};
        const auto carried = [&] {
            const double fall_carried = 0.01 * (std::abs(prev.dlug) * stored_rounding(prev.spad) +
                                                std::abs(prev.spad) * stored_rounding(prev.dlug, real_digits));
            return stored_rounding(prev.dno.s2) + fall_carried;
        };
        const double held = w.dno.s1;
        keep_unless_moved_at(records_of(ctx, &RecomputeMemory::inlets), i, nodes.size(), read, w.dno.s1, inlet, carried);
        // An invert kept near the edge of what the rounding allows may lie beyond it once the
        // file rounds it and the values above it: it stays only where the opening keeps it
        // too, against the inlet worked out from the stored forms.
        if (w.dno.s1 == held && held != inlet) {
            const double stored_inlet = as_stored(prev.dno.s2) - znak_spadku * 0.01 *
                                                                     as_stored(prev.dlug, real_digits) *
                                                                     as_stored(prev.spad);
            double reopened = as_stored(held);
            keep_unless_moved(reopened, stored_inlet, carried());
            if (reopened != as_stored(held))
                w.dno.s1 = inlet;
        }
        const bool inner_or_level = i + 1 < nodes.size() || snapshot.dno.s1 == snapshot.dno.s2;
        if (inner_or_level && !(fi_out == snapshot.fi_s1 && stepped()))
            keep_unless_moved(w.dno.s2, w.dno.s1 - (fi_out - fi_in) * k / 2000.0,
                              [&] { return stored_rounding(w.dno.s1); });
    }
    // A default ditch bottom follows the invert just placed.
    depths_below(ctx, i, base.follows_invert ? depth_base(ctx, i) : base);
}

// The branch outlet whose invert the profile it joins placed (the outlet invert of a last
// node, the inlet invert of a first node, both while they are level), in a branch that
// keeps its depths or its slopes: what it keeps there is worked out from the invert placed
// (its depth, the slope of the pipe that reaches it) before it places the node, so that
// the outlet stays where it was put.
bool placed_outlet(const RecomputeContext &ctx, std::size_t i)
{
    const odcinek &o = *ctx.profile;
    return (o.stala == 1 || o.stala == 2) && o.placed_outlet_id >= 0 &&
           topcje.cb_CalculateInvertsAccordToMainSection && biezacy_projekt.glowny_profil != int32_t(ctx.tab) &&
           (i == 0 || i + 1 == o.wezly.size()) && o.wezly[i].id == o.placed_outlet_id;
}

void placed_outlet_kept(const RecomputeContext &ctx, std::size_t i, const DepthBase &base)
{
    wezel &w = ctx.profile->wezly[i];
    const bool level = w.dno.s1 == w.dno.s2;
    const bool inlet_placed = i == 0 || level;
    const bool outlet_placed = i + 1 == ctx.profile->wezly.size() || level;
    if (ctx.profile->stala == 2) {
        if (inlet_placed)
            previous_slope(ctx, i);
        slope_kept(ctx, i, base);
        return;
    }
    if (!base.follows_invert) {
        dwie_wart from_inverts = w.zag;
        keep_difference(from_inverts, base.value, w.dno);
        if (inlet_placed)
            w.zag.s1 = from_inverts.s1;
        if (outlet_placed)
            w.zag.s2 = from_inverts.s2;
    }
    depth_kept(ctx, i, base);
}

void inverts_and_depths(const RecomputeContext &ctx, std::size_t i, bool triggered)
{
    const DepthBase base = depth_base(ctx, i);
    if (triggered && placed_outlet(ctx, i)) {
        placed_outlet_kept(ctx, i, base);
    } else if (triggered) {
        switch (ctx.profile->stala) {
        case 0: invert_kept(ctx, i, base); break;
        case 1: depth_kept(ctx, i, base); break;
        case 2: slope_kept(ctx, i, base); break;
        default: break;
        }
    }
    wezel &w = ctx.profile->wezly[i];
    w.zag_ter = minus(w.ter_ef, w.dno);
}

// The width at the bottom from the diameter, then the width at the top of a sloped trench
// from the depth, which keeps what it holds within the rounding of the depth.
void trench_width_once(const RecomputeContext &ctx, wezel &w)
{
    dwie_wart width = w.szer;
    if (ctx.trench_allowance) {
        const double metres = *ctx.trench_allowance + std::max(w.fi.s1, w.fi.s2) / 1000.0;
        const double bottom = std::ceil(platform::snap_to_integer(metres * 100.0)) / 100.0;
        width = nwsta(bottom, w.szer);
    }
    if (!ctx.trench_slope) {
        w.szer = width;
        return;
    }
    const double top = std::max(0.0, *ctx.trench_slope * w.zag.s2 * 2.0);
    const double computed = top + width.s2;
    // What the rounding carries, worked out only where the width moved.
    if (w.szer.s1 != computed)
        keep_unless_moved(w.szer.s1, computed,
                          2.0 * std::abs(*ctx.trench_slope) * stored_rounding(w.zag.s2) + stored_rounding(width.s2));
    w.szer.s2 = width.s2;
}

// The same, until it leaves the width as it finds it: a pair of equal sides takes the
// width at the bottom on both, so that a sloped trench whose top comes out as wide as its
// kept bottom (a depth of 0 or less) takes the bottom from the diameter at the next
// recomputation; it takes it now, and a later look at the profile changes nothing.
void trench_width(const RecomputeContext &ctx, wezel &w)
{
    trench_width_once(ctx, w);
    if (ctx.trench_allowance && ctx.trench_slope && w.szer.s1 == w.szer.s2)
        trench_width_once(ctx, w);
}

bool names_nodes(const RecomputeContext &ctx)
{
    return topcje.cb_Node && ctx.triggered({LogicalColumn::wez, LogicalColumn::obiekt});
}

QString automatic_name(const RecomputeContext &ctx, const wezel &w)
{
    QString prefix;
    if (topcje.rg_NodePrefix == 0) {
        if (!w.obiekt.isEmpty() && w.obiekt != u"inne" && w.obiekt != u"armatura")
            prefix = w.obiekt.left(1);
    } else if (topcje.rg_NodePrefix == 1) {
        prefix = topcje.e_wez.left(3);
    }
    // Numbered as the name it gives: a name drops "*" and "¤", and the numbers that follow
    // "K*" are those that follow "K" (numbered as typed, two nodes after K10 both became K1).
    prefix = entered_node_name(prefix);
    if (topcje.cb_NodeIncrementation && !prefix.isEmpty())
        prefix = ctx.numbering->next(prefix);
    return prefix;
}

void node_name(const RecomputeContext &ctx, std::size_t i)
{
    wezel &w = ctx.profile->wezly[i];
    if (!w.wez.isEmpty() || !names_nodes(ctx))
        return;
    w.wez = automatic_name(ctx, w);
    ctx.numbering->note(w.wez);
    if (ctx.names)
        ctx.names->add(ctx.tab, static_cast<uint16_t>(i), w.wez);
}

// The node's pipe system and material, linked again first: whatever changed the node's
// diameter or system, the material follows as it does when the project is opened.
void material(const RecomputeContext &ctx, wezel &w)
{
    if (ctx.links)
        ctx.links->relink(w, *ctx.profile);
    if (const std::optional<QString> linked = linked_material(w))
        w.mat = *linked;
}
} // namespace

namespace {
bool depths_follow(const RecomputeContext &ctx)
{
    using L = LogicalColumn;
    return ctx.triggered({L::ter, L::terp, L::dno, L::spad, L::zag, L::dlug, L::odl, L::fi, L::obiekt});
}
} // namespace

bool edit_pass_matters(const RecomputeContext &ctx)
{
    return (ctx.profile->stala == 1 && ctx.kept.terrain_from_depth && depths_follow(ctx)) || names_nodes(ctx);
}

namespace {
void recompute_node(const RecomputeContext &ctx, std::size_t i, bool depths_triggered)
{
    inverts_and_depths(ctx, i, depths_triggered);
    trench_width(ctx, ctx.profile->wezly[i]);
    node_name(ctx, i);
    material(ctx, ctx.profile->wezly[i]);
}
} // namespace

void recompute_nodes(const RecomputeContext &ctx)
{
    const bool depths_triggered = depths_follow(ctx);
    const std::size_t n = std::min<std::size_t>(ctx.node_count(), UINT16_MAX);
    for (std::size_t i = 0; i < n; ++i)
        recompute_node(ctx, i, depths_triggered);
}

std::size_t recompute_nodes_from(const RecomputeContext &ctx, std::size_t first, std::size_t through,
                                 const std::function<bool(std::size_t)> &stands)
{
    const bool depths_triggered = depths_follow(ctx);
    const std::size_t n = std::min<std::size_t>(ctx.node_count(), UINT16_MAX);
    std::size_t i = first;
    for (; i < n; ++i) {
        recompute_node(ctx, i, depths_triggered);
        if (i >= through && stands(i))
            break;
    }
    return std::min(i, n - 1);
}
