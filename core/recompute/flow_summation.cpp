#include "core/recompute/flow_summation.h"

#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/recompute/network_joins.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_name_index.h"
#include "core/records/network_types.h"
#include "platform/work_steps.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

uint8_t getflowindex(QChar typ) { return static_cast<uint8_t>(network_index(typ)); }

void przelicz_przeplywy_ustalenie_kierunku_sumowania(uint16_t tab)
{
    if (tab >= odcinki.size())
        return;
    odcinek &o = odcinki[tab];
    const int network = getflowindex(o.networktype);
    const bool flag = network < network_type_count && kierunek_sumowania_sieci[network] != 0;
    o.kierunek_sumowania = (o.pl2r_wart != 0) == flag ? 1 : 0;
}

namespace {
void reset_profile_flows(uint16_t tab)
{
    odcinek &o = odcinki[tab];
    for (wezel &w : o.wezly)
        w.flow_przylaczy = 0.0;
    o.przeplywy_gotowe = 0;
    przelicz_przeplywy_ustalenie_kierunku_sumowania(tab);
}
} // namespace

void przelicz_przeplywy_tylko_suma(uint16_t tab)
{
    if (tab >= odcinki.size() || odcinki[tab].wezly.empty())
        return;
    std::vector<wezel> &w = odcinki[tab].wezly;
    const std::size_t n = w.size();
    if (odcinki[tab].kierunek_sumowania == 1) {
        w[0].sflow = w[0].flow + w[0].flow_przylaczy;
        for (std::size_t i = 1; i < n; ++i)
            w[i].sflow = w[i - 1].sflow + w[i].flow + (i + 1 == n ? 0.0 : w[i].flow_przylaczy);
    } else {
        w[n - 1].sflow = w[n - 1].flow + w[n - 1].flow_przylaczy;
        for (std::size_t i = n - 1; i-- > 0;)
            w[i].sflow = w[i + 1].sflow + w[i].flow + (i == 0 ? 0.0 : w[i].flow_przylaczy);
    }
    for (wezel &node : w)
        if (beyond_computation(node.sflow)) [[unlikely]]
            node.sflow = within_computation(node.sflow);
}

namespace {
std::function<void()> &after_network_pass()
{
    static std::function<void()> follower;
    return follower;
}
} // namespace

namespace {
// The branches' outlets placed from the profiles they join, each after the profile it
// joins. A branch whose outlet that changed is recomputed at once, before its own
// branches are placed from it: what its recomputation makes of the values placed (the
// terrain in effect beside a joined node without terrain, a design terrain filled from
// the terrain) is what a later pass over the whole project would leave, so that a look
// that sums the flows leaves no branch half placed. One name index serves them all.
// In parts: the branches of the order from `next` on, up to about `nodes_per_part` nodes;
// `names` is made at the first. True while some are left.
bool place_outlets_part(const NetworkJoins &joins, std::optional<RecomputeNameIndex> &names, std::size_t &next,
                        long long nodes_per_part)
{
    if (!NetworkJoins::outlets_placed())
        return false;
    if (!names)
        names.emplace(odcinki);
    const std::vector<uint16_t> &order = joins.order();
    long long nodes = 0;
    while (next < order.size() && nodes < nodes_per_part) {
        const uint16_t b = order[next++];
        if (joins.place_outlet(b, *names)) {
            przelicz(b, false, GridSlot::all(), *names);
            nodes += b < odcinki.size() ? (long long)odcinki[b].wezly.size() + 1 : 1;
        }
    }
    return next < order.size();
}

void place_outlets(const NetworkJoins &joins)
{
    std::optional<RecomputeNameIndex> names;
    std::size_t next = 0;
    place_outlets_part(joins, names, next, std::numeric_limits<long long>::max());
}

// The pass over the profiles `in` holds (every profile when empty), which must hold every
// profile of each network type it holds one of: a branch joins only a profile of its own
// type, so the networks of other types are neither read nor written. In steps, the
// branches placed in parts of about `nodes_per_part` nodes.
platform::WorkSteps sum_networks_steps(const std::vector<bool> &in, long long nodes_per_part)
{
    struct Pass {
        std::vector<bool> in;
        std::optional<NetworkJoins> joins;
        std::optional<RecomputeNameIndex> names;
        std::size_t next = 0;
        std::size_t count() const { return std::min<std::size_t>(odcinki.size(), UINT16_MAX); }
        bool summed(std::size_t p) const { return in.empty() || in[p]; }
    };
    auto pass = std::make_shared<Pass>();
    pass->in = in;
    platform::WorkSteps steps;
    steps.push_back(platform::one_part([pass] {
        for (std::size_t p = 0; p < pass->count(); ++p)
            if (pass->summed(p))
                reset_profile_flows(static_cast<uint16_t>(p));
        pass->joins.emplace(NetworkJoins::Flows::summed, nullptr, pass->in);
        pass->joins->walk_all();
    }));
    steps.push_back([pass, nodes_per_part] {
        return place_outlets_part(*pass->joins, pass->names, pass->next, nodes_per_part);
    });
    steps.push_back(platform::one_part([pass] {
        pass->names.reset();
        // Every profile, not only the active one and the branches: a profile that is neither
        // (a collector while one of its branches is shown) would keep the sums of an earlier
        // pass, and what reads the whole network (exports, drawings) would depend on the tab.
        for (std::size_t p = 0; p < pass->count(); ++p)
            if (pass->summed(p))
                przelicz_przeplywy_tylko_suma(static_cast<uint16_t>(p));
        pass->joins.reset();
        odswiez_po_przejsciu_sieci();
    }));
    return steps;
}

void sum_networks(const std::vector<bool> &in)
{
    platform::run_steps(sum_networks_steps(in, std::numeric_limits<long long>::max()));
}
} // namespace

platform::WorkSteps przelicz_przeplywy_steps(long long nodes_per_part) { return sum_networks_steps({}, nodes_per_part); }

void przelicz_przeplywy() { sum_networks({}); }

namespace {
// The profiles of the network types of `tabs` (every profile of each type one of them is
// of); empty when none is of a type.
std::vector<bool> networks_of(const std::vector<uint16_t> &tabs)
{
    std::array<bool, network_type_count + 1> types{};
    for (uint16_t tab : tabs)
        if (tab < odcinki.size())
            types[getflowindex(odcinki[tab].networktype)] = true;
    std::vector<bool> in(odcinki.size(), false);
    bool any = false;
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        any |= in[p] = types[getflowindex(odcinki[p].networktype)];
    if (!any)
        in.clear();
    return in;
}
} // namespace

void przelicz_przeplywy_sieci(const std::vector<uint16_t> &tabs)
{
    const std::vector<bool> in = networks_of(tabs);
    if (!in.empty())
        sum_networks(in);
    else
        odswiez_po_przejsciu_sieci();
}

void place_network_outlets(const std::vector<uint16_t> &tabs)
{
    const std::vector<bool> in = networks_of(tabs);
    if (!in.empty() && NetworkJoins::outlets_placed()) {
        NetworkJoins joins(NetworkJoins::Flows::left, nullptr, in);
        joins.walk_all();
        place_outlets(joins);
    }
    odswiez_po_przejsciu_sieci();
}

void set_after_network_pass(std::function<void()> follower) { after_network_pass() = std::move(follower); }

void odswiez_po_przejsciu_sieci()
{
    if (after_network_pass())
        after_network_pass()();
}

void przelicz_przeplywy_sumowanie_przylaczy(uint16_t tab2, uint16_t tab_without)
{
    NetworkJoins joins(NetworkJoins::Flows::summed);
    joins.walk(tab2, tab_without);
    place_outlets(joins);
}
