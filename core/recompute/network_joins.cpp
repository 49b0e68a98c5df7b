/*
 * Works out which profiles end at which nodes of others, sums flows up those joins and places the
 * branches' outlets. The constructor sets the summation directions, groups branches by outlet name
 * and ties them to equally named nodes. The walk then goes through these joints depth first and
 * records for each branch the node it joined. order() and place_outlet() read only that record, so
 * without a walk before them they find no joins. Profiles and nodes stay in the global `odcinki`,
 * which must keep its profiles and node positions while an instance is in use.
 */
#include "core/recompute/network_joins.h"

#include <utility>

#include "core/model/node_name_index.h"
#include "core/model/project_state.h"
#include "core/recompute/flow_join_adjustment.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/recompute_name_index.h"
#include "core/state/topcje_state.h"

#include <algorithm>
#include <cstddef>
#include <unordered_set>

// The profile must have nodes: with none and direction 1, size() - 1 would wrap to 65535. The
// answer follows `kierunek_sumowania`, so that has to be set first.
uint16_t outlet_of(uint16_t tab)
{
    const odcinek &o = odcinki[tab];
    return o.kierunek_sumowania == 1 ? static_cast<uint16_t>(o.wezly.size() - 1) : 0;
}

namespace {
// Profile numbers are uint16_t throughout, so the cap keeps the casts in the loops from wrapping
// round to low numbers.
std::size_t profile_count() { return std::min<std::size_t>(odcinki.size(), UINT16_MAX); }
} // namespace

// Node positions in ascending order: the first, the last and those where another drawn profile of
// the network could join. With five nodes and a branch end named like node 2 the result is 0, 2,
// 4.
std::vector<uint16_t> outlet_places(uint16_t tab)
{
    if (tab >= odcinki.size() || odcinki[tab].wezly.empty())
        return {};
    const odcinek &o = odcinki[tab];
    std::unordered_set<QString, NameHash> ends;
    for (std::size_t q = 0; q < profile_count(); ++q) {
        const odcinek &b = odcinki[q];
        if (q == tab || !b.rysuj || b.wezly.empty() || getflowindex(b.networktype) != getflowindex(o.networktype))
            continue;
        // Both ends count, since which of them is the outlet depends on the summation direction;
        // the result holds whichever way a branch runs.
        for (const wezel *end : {&b.wezly.front(), &b.wezly.back()})
            if (!end->wez.isEmpty())
                ends.insert(end->wez);
    }
    const std::size_t n = std::min<std::size_t>(o.wezly.size(), UINT16_MAX);
    std::vector<uint16_t> places;
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || i + 1 == n || (!o.wezly[i].wez.isEmpty() && ends.count(o.wezly[i].wez) > 0))
            places.push_back(static_cast<uint16_t>(i));
    return places;
}

NetworkJoins::NetworkJoins(Flows flows, const RecomputeNameIndex *names, std::vector<bool> in)
    : flows_(flows), in_(std::move(in)), joints_(odcinki.size()), on_chain_(odcinki.size(), false), walked_(odcinki.size(), false),
      joined_at_(odcinki.size())
{
    const std::size_t count = profile_count();
    for (std::size_t p = 0; p < count; ++p) {
        if (!knows(p))
            continue;
        // Must come before outlet_of() below, which reads the direction set here.
        przelicz_przeplywy_ustalenie_kierunku_sumowania(static_cast<uint16_t>(p));
        const odcinek &o = odcinki[p];
        // A summation that goes on from an earlier walk leaves the profiles it walked.
        walked_[p] = flows_ == Flows::summed && o.przeplywy_gotowe;
        const int network = getflowindex(o.networktype);
        // Such a profile is no branch, but its nodes can still receive branches. The network test
        // also keeps the index within `branches_`.
        if (!o.rysuj || o.wezly.empty() || network >= network_type_count)
            continue;
        const QString &name = o.wezly[outlet_of(static_cast<uint16_t>(p))].wez;
        // A nameless outlet joins nothing; otherwise it would match every unnamed node.
        if (!name.isEmpty()) {
            branches_[network][name].push_back(static_cast<uint16_t>(p));
            outlet_shapes_[network].set(shape_of(name));
            outlet_bits_.set(outlet_bit(network, name_hash(name)));
        }
    }
    // The joints are looked up only now, because a profile may be joined by one numbered after it.
    // Both kinds of index serve the same lookup; without one, all nodes are scanned.
    if (names)
        find_joints(*names);
    else if (const std::shared_ptr<const NodeNameIndex> kept = NodeNameIndex::at_hand())
        find_joints(*kept);
    else
        find_joints();
}

void NetworkJoins::find_joints()
{
    const std::size_t count = profile_count();
    for (std::size_t p = 0; p < count; ++p) {
        const int network = getflowindex(odcinki[p].networktype);
        if (network >= network_type_count || branches_[network].empty())
            continue;
        const BranchesByName &branches = branches_[network];
        const std::bitset<32 * 64> &shapes = outlet_shapes_[network];
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        const std::size_t n = std::min<std::size_t>(nodes.size(), UINT16_MAX);
        for (std::size_t j = 0; j < n; ++j) {
            // Cheap tests first: a clear bit proves that no outlet has this name, while a set bit
            // may be a coincidence, so the lookup below decides.
            if (nodes[j].wez.isEmpty() || !shapes.test(shape_of(nodes[j].wez)) ||
                !outlet_bits_.test(outlet_bit(network, name_hash(nodes[j].wez))))
                continue;
            // The joint points into `branches_`, whose lists must therefore stay as they are from
            // here on.
            if (const auto found = branches.find(nodes[j].wez); found != branches.end())
                joints_[p].push_back({static_cast<uint16_t>(j), &found->second});
        }
    }
}

template <typename Names> void NetworkJoins::find_joints(const Names &names)
{
    std::vector<node_place> places;
    for (int network = 0; network < network_type_count; ++network)
        for (const auto &[name, branches] : branches_[network]) {
            places.clear();
            names.places_named(name, places);
            // The index covers all networks, so an equal name in another network has to be dropped
            // here.
            for (const node_place &at : places)
                if (getflowindex(odcinki[at.profile].networktype) == network)
                    joints_[at.profile].push_back({at.node, &branches});
        }
    // Places come grouped by name; sorting gives the node order that the scan of the nodes
    // produces, so the walk meets the branches in the same order either way.
    for (std::vector<Joint> &joints : joints_)
        std::sort(joints.begin(), joints.end(), [](const Joint &a, const Joint &b) { return a.node < b.node; });
}

void NetworkJoins::join(uint16_t a, uint16_t j, uint16_t b)
{
    // First b's own branches, since their flows enter b's running sums, and only then the sum at
    // its outlet can be passed on.
    walk(b, a);
    // A branch whose outlet name occurs at several nodes adds its flow at each, but only the last
    // join made is kept for placing its outlet.
    joined_at_[b] = node_place{a, j};
    if (flows_ == Flows::left)
        return;
    przelicz_przeplywy_tylko_suma(b);
    // Adds to what the node holds: with 4 there from one branch and 9 at this outlet it becomes
    // 13. Nothing here zeroes the joined flows beforehand.
    odcinki[a].wezly[j].flow_przylaczy += odcinki[b].wezly[outlet_of(b)].sflow;
}

void NetworkJoins::walk(uint16_t a, uint16_t caller)
{
    if (a >= profile_count())
        return;
    // A caller equal to the profile marks a top-level call, which starts a new chain; join() never
    // passes equal numbers.
    if (caller == a)
        std::fill(on_chain_.begin(), on_chain_.end(), false);
    // A profile met again through another join is not entered twice, yet join() still passes on
    // its sum.
    if (odcinki[a].wezly.size() > 1 && !walked_[a]) {
        on_chain_[a] = true;
        for (const Joint &joint : joints_[a])
            for (uint16_t b : *joint.branches)
                if (b != a && !on_chain_[b])
                    join(a, joint.node, b);
        on_chain_[a] = false;
    }
    walked_[a] = true;
    if (flows_ == Flows::summed)
        odcinki[a].przeplywy_gotowe = 1;
}

void NetworkJoins::walk_all()
{
    const std::size_t count = profile_count();
    for (std::size_t p = 0; p < count; ++p)
        if (knows(p))
            walk(static_cast<uint16_t>(p), static_cast<uint16_t>(p));
}

// Lists each profile once, a joined one before its branches unless they form a cycle. If 0 joins 2
// and 2 joins 5, the climb from 0 is 0, 2, 5 and the output 5, 2, 0; with 0 and 1 joining each
// other it stops on meeting 0 again and gives 1, 0.
std::vector<uint16_t> NetworkJoins::order() const
{
    const std::size_t count = profile_count();
    enum : uint8_t { waiting, climbing, placed };
    std::vector<uint8_t> state(count, waiting);
    std::vector<uint16_t> out;
    out.reserve(count);
    std::vector<uint16_t> chain;
    for (std::size_t p = 0; p < count; ++p) {
        // Up the joins from p to a profile placed already, to one that joins none, or to
        // one met on this climb (a cycle), then down again, placing each on the way.
        std::optional<uint16_t> at = static_cast<uint16_t>(p);
        while (at && state[*at] == waiting) {
            state[*at] = climbing;
            chain.push_back(*at);
            const std::optional<node_place> &joined = joined_at_[*at];
            at = joined ? std::optional<uint16_t>(joined->profile) : std::nullopt;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            state[*it] = placed;
            out.push_back(*it);
        }
        chain.clear();
    }
    return out;
}

namespace {
// What placing an outlet may change (a copy of the whole node would copy its name, which
// is noted as a name written and lets the index of names go).
struct OutletPlace {
    dwie_wart dno, ter, ter_ef, terp, terp_ef;
    explicit OutletPlace(const wezel &w) : dno(w.dno), ter(w.ter), ter_ef(w.ter_ef), terp(w.terp), terp_ef(w.terp_ef) {}
    bool operator==(const OutletPlace &o) const
    {
        return dno == o.dno && ter == o.ter && ter_ef == o.ter_ef && terp == o.terp && terp_ef == o.terp_ef;
    }
};
} // namespace

// Returns whether the outlet's invert or terrain values differ afterwards, which tells the caller
// that the branch needs recomputing before its own branches are placed.
bool NetworkJoins::place_outlet(uint16_t b, RecomputeNameIndex &names) const
{
    if (b < odcinki.size())
        odcinki[b].placed_outlet_id = -1; // noted again below while it still joins
    if (b >= joined_at_.size() || !joined_at_[b] || odcinki[b].wezly.empty())
        return false;
    const node_place &at = *joined_at_[b];
    const uint16_t o = outlet_of(b);
    const OutletPlace before(odcinki[b].wezly[o]);
    adjust_branch_invert(at.profile, at.node, b, o);
    adjust_branch_terrain(at.profile, at.node, b, o, names);
    return !(before == OutletPlace(odcinki[b].wezly[o]));
}

bool NetworkJoins::outlets_placed()
{
    return topcje.cb_CalculateInvertsAccordToMainSection || topcje.cb_CalculateTerrainAccordToMainSection;
}
