#include "core/recompute/przelicz.h"

#include "core/helpers/number_helpers.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/pipe_systems.h"
#include "core/queries/node_naming.h"
#include "core/queries/bends.h"
#include "core/recompute/interpolation.h"
#include "core/recompute/kept_records.h"
#include "core/recompute/network_joins.h"
#include "core/recompute/recompute_coordinates.h"
#include "core/recompute/recompute_lengths.h"
#include "core/recompute/recompute_lines.h"
#include "core/recompute/recompute_memory.h"
#include "core/recompute/recompute_name_index.h"
#include "core/recompute/recompute_nodes.h"
#include "core/recompute/results_within_file.h"
#include "core/recompute/settled_profile.h"
#include "core/recompute/stored_rounding.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/number_format.h"
#include "platform/work_steps.h"
#include "platform/ui.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {
// An option's number text; none when empty, and none with the number-format message
// when it is no number.
std::optional<double> option_number(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    double value = 0.0;
    if (parse_number_any_separator(text, &value))
        return value;
    platform::ui().error(number_format_error_text(text));
    return std::nullopt;
}

void read_trench_options(RecomputeContext &ctx)
{
    if (!topcje.cb_TrenchWidth || !ctx.triggered({LogicalColumn::szer, LogicalColumn::fi}))
        return;
    if (topcje.rg_AutoTrenchWidth == 2)
        ctx.trench_allowance = option_number(topcje.e_AutoAdd2Diameter);
    if (topcje.cb_AutoTrenchSlope)
        ctx.trench_slope = option_number(topcje.e_AutoTrenchSlope);
}

void mark_changed(const RecomputeContext &ctx)
{
    if (ctx.triggered({LogicalColumn::ter, LogicalColumn::terp}))
        ctx.profile->zmieniony = 1;
}

void refresh_grid(const RecomputeContext &ctx, bool clear_last_row)
{
    if (ctx.tab == aktywny_profil)
        project_notifier().notify(&ProjectNotifier::nodes_changed, ctx.tab, clear_last_row);
}

void chainages_or_lengths(const RecomputeContext &ctx)
{
    if (!ctx.triggered({LogicalColumn::ter, LogicalColumn::dlug, LogicalColumn::odl}))
        return;
    std::vector<wezel> &w = ctx.profile->wezly;
    const auto rounding = [](double value) { return stored_rounding(value, real_digits); };
    KeptRecords<3> *chainages = ctx.memory ? &ctx.memory->chainages : nullptr;
    KeptRecords<3> *lengths = ctx.memory ? &ctx.memory->lengths : nullptr;
    for (std::size_t i = 1; i < w.size(); ++i) {
        if (ctx.kept.kept_distance == 0)
            keep_unless_moved_at(
                chainages, i, w.size(), {w[i].odl, w[i - 1].odl, w[i - 1].dlug}, w[i].odl, w[i - 1].odl + w[i - 1].dlug,
                [&] { return rounding(w[i - 1].odl) + rounding(w[i - 1].dlug); }, real_digits);
        else
            keep_unless_moved_at(
                lengths, i, w.size(), {w[i - 1].dlug, w[i].odl, w[i - 1].odl}, w[i - 1].dlug, w[i].odl - w[i - 1].odl,
                [&] { return rounding(w[i].odl) + rounding(w[i - 1].odl); }, real_digits);
    }
}

void design_terrain_from_existing(const RecomputeContext &ctx)
{
    if (!topcje.cb_TerrainProj ||
        !ctx.triggered({LogicalColumn::ter, LogicalColumn::terp, LogicalColumn::dlug, LogicalColumn::odl}))
        return;
    for (wezel &w : ctx.profile->wezly)
        terrain_proj_from_existing(w);
}

void interpolate_inverts(const RecomputeContext &ctx)
{
    if (!topcje.cb_InterpolationPipeBottom || (ctx.kept.kept_value != 0 && ctx.kept.kept_value != 3))
        return;
    interpolate_whole_line(ctx.tab, line_mode::invert, pozycje_kolumn[LogicalColumn::dno]);
}

// The arcs of the segments that end at nodes first .. last.
void bend_arcs_of(const RecomputeContext &ctx, std::size_t first, std::size_t last)
{
    std::vector<wezel> &w = ctx.profile->wezly;
    for (std::size_t j = std::max<std::size_t>(first, 1); j <= last && j < w.size() && j <= UINT16_MAX; ++j) {
        wezel &prev = w[j - 1];
        const auto start = static_cast<uint16_t>(j - 1);
        Point3D arc{};
        if (arc_is_valid(ctx.tab, start, 'a', odcinki))
            arc = parametry_luku(ctx.tab, start, 0.0, prev.dlug, 0.0, w[j].dno.s1 - prev.dno.s2);
        prev.luk_dx = arc.x;
        prev.luk_dy = arc.y;
        prev.dlug2 = arc.z;
    }
}

void bend_arcs(const RecomputeContext &ctx)
{
    if (ctx.triggered({LogicalColumn::dno, LogicalColumn::dlug, LogicalColumn::odl, LogicalColumn::rad}))
        bend_arcs_of(ctx, 1, ctx.node_count());
}

// Whether the options let an edit of one node of a profile that stands as a recomputation
// over every column leaves it reach only that node, the one before it (the slope and the
// arc of the pipe that ends at it), the nodes whose values in effect a line filled by the
// options moves, and the nodes after them that their inverts and depths reach: not where
// inverts are interpolated (over a whole gap, before the inverts are placed) or automatic
// names given (their numbering counts every node before), nor where the edit's own pass
// comes first. An edit of a length, a chainage, a plan place, an angle or a name reaches
// further too (settled_profile.h).
bool options_keep_an_edit_near(const RecomputeContext &ctx)
{
    if (topcje.cb_Node || edit_pass_matters(ctx))
        return false;
    return !(topcje.cb_InterpolationPipeBottom && (ctx.kept.kept_value == 0 || ctx.kept.kept_value == 3));
}

// Two nodes on either side of node `edited` whose value `entered` is entered on both sides,
// the nearest on each side, where two such lie on each side: a gap of the line that
// the edited node's value opens or closes ends at them, and the ends of the line, filled
// along the two values entered nearest to them, are filled from neither side's nearest.
std::optional<std::pair<std::size_t, std::size_t>> entered_around(const RecomputeContext &ctx, std::size_t edited,
                                                                  dwie_wart wezel::*entered)
{
    const std::vector<wezel> &w = ctx.profile->wezly;
    const double empty = opcja_zero;
    const auto both_sides = [&](std::size_t i) { return (w[i].*entered).s1 != empty && (w[i].*entered).s2 != empty; };
    std::optional<std::size_t> before, after;
    int found = 0;
    for (std::size_t i = edited; i-- > 0 && found < 2;)
        if (both_sides(i) && found++ == 0)
            before = i;
    if (found < 2)
        return std::nullopt;
    found = 0;
    for (std::size_t i = edited + 1; i < w.size() && found < 2; ++i)
        if (both_sides(i) && found++ == 0)
            after = i;
    if (found < 2)
        return std::nullopt;
    return std::pair{*before, *after};
}

// The pass over every column for an edit of node `edited` that the options keep near, of
// a profile that stands as the last such pass left it but at that node (`moved`, what the
// node holds otherwise): the steps of the pass over the nodes the edit reaches, in the same
// order. The steps that read nothing the edit wrote leave the profile as it is, but for
// the first node's angle, which may follow another profile; the filling of a line whose
// value the node moved goes over the line as the pass over every column does. The first
// and the last node it wrote.
std::pair<std::size_t, std::size_t> pass_over_the_reach(const RecomputeContext &ctx, const SettledProfile::Moved &moved,
                                                        std::size_t edited)
{
    using L = LogicalColumn;
    const SettledProfile &settled = ctx.memory->settled;
    first_angle_from_coordinates(ctx);
    if (topcje.cb_TerrainProj)
        terrain_proj_from_existing(ctx.profile->wezly[edited]);
    lines_in_effect_at(ctx, edited);
    std::size_t first = edited;
    std::size_t through = edited + 1;
    const LinesFilled filled = lines_filled();
    // A line filled between the nearest nodes entered on each side of the edited node, or
    // whole.
    const auto fill = [&](bool reached, uint8_t mode, L column, dwie_wart wezel::*entered,
                          dwie_wart wezel::*effective) {
        if (!reached)
            return;
        const auto around = entered_around(ctx, edited, entered);
        if (!around || !interpolate_line_between(ctx.tab, mode, pozycje_kolumn[column], around->first, around->second))
            interpolate_whole_line(ctx.tab, mode, pozycje_kolumn[column]);
        if (const auto span = settled.moved(ctx.tab, effective)) {
            first = std::min(first, span->first);
            through = std::max(through, span->second + 1);
        }
    };
    fill(filled.existing && moved.existing, line_mode::existing_terrain, L::ter, &wezel::ter, &wezel::ter_ef);
    // The design terrain taken from the existing one writes the node's value in effect,
    // which the filling of the line writes again.
    fill(filled.design && (moved.design || topcje.cb_TerrainProj), line_mode::design_terrain, L::terp, &wezel::terp,
         &wezel::terp_ef);
    fill(filled.line1 && moved.line1, line_mode::line_1, L::lin, &wezel::lin, &wezel::lin_ef);
    fill(filled.line2 && moved.line2, line_mode::line_2, L::lin2, &wezel::lin2, &wezel::lin2_ef);
    const std::size_t last = recompute_nodes_from(ctx, first, through,
                                                  [&](std::size_t i) { return settled.node_stands(ctx.tab, i); });
    // The arcs of the pipes at every node recomputed.
    bend_arcs_of(ctx, first, last + 1);
    const std::pair<std::size_t, std::size_t> written{first > 0 ? first - 1 : 0, std::min(last + 1, ctx.node_count() - 1)};
    hold_within_file(ctx.profile->wezly, written.first, written.second);
    return written;
}

// How many nodes of the profile are unnamed, where the options name nodes automatically
// (none counted otherwise: no pass names one).
std::size_t unnamed_nodes(const RecomputeContext &ctx)
{
    if (!topcje.cb_Node)
        return 0;
    const std::vector<wezel> &w = ctx.profile->wezly;
    return std::size_t(std::count_if(w.begin(), w.end(), [](const wezel &n) { return n.wez.isEmpty(); }));
}

// `edited`: the node of a cell edit of the active profile, whose recomputation is
// recorded, and which goes over the nodes the edit reaches where it can.
EditReach run_przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, RecomputeNameIndex *names,
                       NodeNumbering *numbering = nullptr, EditPasses passes = EditPasses::fewest,
                       std::optional<std::size_t> edited = std::nullopt)
{
    drugi_separator_dozwolony = 1;
    tPipeSystem.odswiez();
    if (tab >= odcinki.size())
        return EditReach::whole_profile;
    RecomputeContext ctx;
    ctx.tab = tab;
    ctx.profile = &odcinki[tab];
    ctx.kol = kol_;
    ctx.kept = kept_choices(tab, odcinki, aktywny_profil, Form1);
    ctx.names = names;
    NodeNumbering own_numbering(tab);
    ctx.numbering = numbering ? numbering : &own_numbering;
    PipeSystemLinks links;
    ctx.links = &links;
    // The profile an edit recomputes keeps what its next recomputation may take over; the
    // others (an opening's, a drawing's recomputation) keep nothing.
    if (tab == aktywny_profil)
        ctx.memory = &recompute_memory(tab);
    mark_changed(ctx);
    // The options are read once, for the pass over every column.
    ctx.kol = GridSlot::all();
    if (ctx.node_count() > 0)
        read_trench_options(ctx);
    ctx.kol = kol_;
    // The lines the interpolation prepares are those it starts from: none is kept, and a
    // reader of the profile's kept lines builds them from the nodes as recomputed.
    const KeptLinesLetGo prepared_lines_go;
    const auto pass = [&ctx] {
        lengths_from_coordinates(ctx);
        if (ctx.node_count() > 0) {
            chainages_or_lengths(ctx);
            design_terrain_from_existing(ctx);
            lines_in_effect(ctx);
            interpolate_inverts(ctx);
            recompute_nodes(ctx);
            bend_arcs(ctx);
            hold_within_file(ctx.profile->wezly, 0, ctx.node_count() - 1);
        }
    };
    // An edit ends with a pass over every column: what a look at the profile would bring (a
    // length typed where the coordinates give the lengths, an angle typed at a first node)
    // it brings now, so that the value shown after an edit is the value kept. A pass of the
    // edit's own steps comes first where it changes what that pass leaves
    // (edit_pass_matters): depths typed with "terrain from depth" move the terrain in that
    // pass only; every other recomputation (the pass over every column, a look, a command)
    // places inverts under the terrain as usual, which gives the same where the terrain is
    // the node's own. Applied to every recomputation of the shown profile, the switch made
    // a node without terrain of its own (extrapolated or a namesake's) keep one invert while
    // its profile was shown and take another as soon as another tab was. Elsewhere the
    // edit's pass only runs steps that the pass over every column runs again after it, in
    // the same order, on what they left.
    // A cell edit of the active profile as its last one left it (but at the edited node)
    // goes over what the edit reaches.
    std::optional<SettledProfile::Moved> moved;
    if (edited && ctx.memory && *edited < ctx.node_count() && passes == EditPasses::fewest &&
        options_keep_an_edit_near(ctx) &&
        !(poprzedni_wezel_profil == int(tab) && poprzedni_wezel.id != ctx.profile->wezly[*edited].id))
        moved = ctx.memory->settled.moved_at(tab, *edited);
    // A node the pass over every column names automatically is named after the steps that
    // read the names (the first node's angle against the namesake its name joins): that
    // pass runs once more, as the next look would, and leaves what that look leaves.
    bool in_reach = moved && !moved->far;
    std::size_t unnamed_before = 0;
    if (in_reach) {
        ctx.kol = GridSlot::all();
        ctx.kept.terrain_from_depth = false;
        unnamed_before = unnamed_nodes(ctx);
        const auto [first, last] = pass_over_the_reach(ctx, *moved, *edited);
        ctx.memory->settled.record_nodes(tab, first, last);
        ctx.memory->settled.record_nodes(tab, 0, 0); // the first node's angle may follow another profile
    } else {
        if (kol_ != GridSlot::all() && (passes == EditPasses::both || edit_pass_matters(ctx)))
            pass();
        ctx.kol = GridSlot::all();
        ctx.kept.terrain_from_depth = false;
        unnamed_before = unnamed_nodes(ctx);
        pass();
    }
    if (unnamed_nodes(ctx) < unnamed_before) {
        in_reach = false;
        pass();
    }
    if (!in_reach && edited && ctx.memory)
        ctx.memory->settled.record(tab);
    // What the profile kept from before (a line the options do not interpolate) goes too.
    let_go_kept_lines(tab);
    if (int(tab) == poprzedni_wezel_profil)
        poprzedni_wezel_profil = -1; // the edit's recomputation is done
    // Annotations keep their reference node's chainage; the grid's crossing and tube
    // counts place them by it.
    odswiez_odl(tab, u'a');
    refresh_grid(ctx, clear_last_row);
    return in_reach ? EditReach::nodes_reached : EditReach::whole_profile;
}
} // namespace

RecomputeMemory &recompute_memory(uint16_t tab)
{
    odcinek &profile = odcinki[tab];
    if (RecomputeMemory *memory = profile.recompute_memory.get())
        return *memory;
    for (odcinek &other : odcinki)
        if (RecomputeMemory *memory = other.recompute_memory.get()) {
            memory->clear();
            profile.recompute_memory = std::move(other.recompute_memory);
        }
    return profile.recompute_memory.get_or_make();
}

bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_)
{
    run_przelicz(tab, clear_last_row, kol_, nullptr);
    return true;
}

bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, RecomputeNameIndex &names)
{
    run_przelicz(tab, clear_last_row, kol_, &names);
    return true;
}

bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, EditPasses passes)
{
    run_przelicz(tab, clear_last_row, kol_, nullptr, nullptr, passes);
    return true;
}

EditReach przelicz_cell(uint16_t tab, bool clear_last_row, GridSlot kol_, uint16_t node)
{
    return run_przelicz(tab, clear_last_row, kol_, nullptr, nullptr, EditPasses::fewest, node);
}

void recompute_listed_profiles(const std::vector<uint16_t> &tabs)
{
    RecomputeNameIndex names(odcinki);
    for (const uint16_t tab : tabs)
        run_przelicz(tab, false, GridSlot::all(), &names);
}

platform::WorkStep recompute_profiles_step(bool clear_last_row, long long nodes_per_part)
{
    // One pass: one name index, one numbering and one walk over the networks serve every
    // part, made as the first part runs.
    struct Pass {
        std::optional<RecomputeNameIndex> names;
        // Numbered over the whole project, the names of one pass count on from each other;
        // numbered per profile, each profile counts its own.
        std::optional<NodeNumbering> project_numbering;
        std::optional<NetworkJoins> joins;
        std::vector<uint16_t> order;
        std::size_t next = 0;
    };
    auto pass = std::make_shared<std::optional<Pass>>();
    return [pass, clear_last_row, nodes_per_part] {
        if (!*pass) {
            Pass &made = pass->emplace();
            made.names.emplace(odcinki);
            if (topcje.cb_WholeProjectNodeIncrementation)
                made.project_numbering.emplace(0);
            if (!NetworkJoins::outlets_placed()) {
                const std::size_t count = std::min<std::size_t>(odcinki.size(), UINT16_MAX);
                for (std::size_t p = 0; p < count; ++p)
                    made.order.push_back(static_cast<uint16_t>(p));
            } else {
                // A branch's outlet follows the profile it joins as that profile is
                // recomputed: each profile is placed and recomputed after the one it joins,
                // so that one pass leaves the networks as the next finds them.
                made.joins.emplace(NetworkJoins::Flows::left, &*made.names);
                made.joins->walk_all();
                made.order = made.joins->order();
            }
        }
        Pass &p = **pass;
        long long nodes = 0;
        while (p.next < p.order.size() && nodes < nodes_per_part) {
            const uint16_t tab = p.order[p.next++];
            if (p.joins)
                p.joins->place_outlet(tab, *p.names);
            // A profile of one node too: showing it recomputes it (its material, its depth).
            if (tab < odcinki.size() && !odcinki[tab].wezly.empty())
                run_przelicz(tab, clear_last_row, GridSlot::all(), &*p.names,
                             p.project_numbering ? &*p.project_numbering : nullptr);
            nodes += tab < odcinki.size() ? (long long)odcinki[tab].wezly.size() + 1 : 1;
        }
        if (p.next < p.order.size())
            return true;
        pass->reset(); // the index and the walk go once the pass is done
        return false;
    };
}

void recompute_profiles(bool clear_last_row)
{
    platform::run_steps({recompute_profiles_step(clear_last_row, std::numeric_limits<long long>::max())});
}
