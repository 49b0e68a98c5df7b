#include "core/recompute/flow_summation.h"

#include "core/model/project_state.h"
#include "core/recompute/flow_join_adjustment.h"
#include "core/recompute/recompute_name_index.h"
#include "core/records/network_types.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <array>
#include <optional>
#include <cstddef>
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
std::size_t outlet_of(const odcinek &o) { return o.kierunek_sumowania == 1 ? o.wezly.size() - 1 : 0; }

// One summation pass: the branches by outlet name, per network type, and the chain of
// profiles being summed (a profile on it is not entered again from below, which ends
// cycles). Only the chain counts: a profile that summed its own branches while it was
// reached through another branch ending at the same node is still added where it joins,
// so no branch's flow is lost at a node shared by several branches.
class FlowPass {
public:
    // Indexes the branches of the profiles `in` holds (all when empty).
    explicit FlowPass(const std::vector<bool> &in = {});
    void sum_branches(uint16_t a, uint16_t caller);

private:
    using BranchesByName = QHash<QString, std::vector<uint16_t>>;
    const std::vector<uint16_t> *branches_named(QChar type, const QString &name) const;
    void add_branch(uint16_t a, uint16_t j, uint16_t b);

    std::array<BranchesByName, network_type_count> branches_;
    std::vector<bool> on_chain_;
    // The node names for the recomputations of joined profiles, made at the first one.
    std::optional<RecomputeNameIndex> names_;
};

FlowPass::FlowPass(const std::vector<bool> &in) : on_chain_(odcinki.size(), false)
{
    const std::size_t count = std::min<std::size_t>(odcinki.size(), UINT16_MAX);
    for (std::size_t p = 0; p < count; ++p) {
        if (!in.empty() && !in[p])
            continue;
        const odcinek &o = odcinki[p];
        const int network = getflowindex(o.networktype);
        if (!o.rysuj || o.wezly.empty() || network >= network_type_count)
            continue;
        const QString &name = o.wezly[outlet_of(o)].wez;
        if (!name.isEmpty())
            branches_[network][name].push_back(static_cast<uint16_t>(p));
    }
}

const std::vector<uint16_t> *FlowPass::branches_named(QChar type, const QString &name) const
{
    const int network = getflowindex(type);
    if (name.isEmpty() || network >= network_type_count)
        return nullptr;
    const auto found = branches_[network].constFind(name);
    return found == branches_[network].constEnd() ? nullptr : &found.value();
}

void FlowPass::add_branch(uint16_t a, uint16_t j, uint16_t b)
{
    sum_branches(b, a);
    przelicz_przeplywy_tylko_suma(b);
    const auto o = static_cast<uint16_t>(outlet_of(odcinki[b]));
    odcinki[a].wezly[j].flow_przylaczy += odcinki[b].wezly[o].sflow;
    adjust_branch_invert(a, j, b, o);
    adjust_branch_terrain(a, j, b, o, [this]() -> RecomputeNameIndex & {
        if (!names_)
            names_.emplace(odcinki);
        return *names_;
    });
}

void FlowPass::sum_branches(uint16_t a, uint16_t caller)
{
    if (a >= odcinki.size())
        return;
    if (caller == a)
        std::fill(on_chain_.begin(), on_chain_.end(), false);
    if (odcinki[a].wezly.size() > 1 && !odcinki[a].przeplywy_gotowe) {
        on_chain_[a] = true;
        const std::size_t n = std::min<std::size_t>(odcinki[a].wezly.size(), UINT16_MAX);
        for (std::size_t j = 0; j < n; ++j) {
            const std::vector<uint16_t> *branches = branches_named(odcinki[a].networktype, odcinki[a].wezly[j].wez);
            if (!branches)
                continue;
            for (uint16_t b : *branches)
                if (b != a && !on_chain_[b])
                    add_branch(a, static_cast<uint16_t>(j), b);
        }
        on_chain_[a] = false;
    }
    odcinki[a].przeplywy_gotowe = 1;
}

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
}

namespace {
std::function<void()> &after_network_pass()
{
    static std::function<void()> follower;
    return follower;
}
} // namespace

namespace {
// The pass over the profiles `in` holds (every profile when empty), which must hold every
// profile of each network type it holds one of: a branch joins only a profile of its own
// type, so the networks of other types are neither read nor written.
void sum_networks(const std::vector<bool> &in)
{
    const std::size_t count = std::min<std::size_t>(odcinki.size(), UINT16_MAX);
    const auto summed = [&in](std::size_t p) { return in.empty() || in[p]; };
    for (std::size_t p = 0; p < count; ++p)
        if (summed(p))
            reset_profile_flows(static_cast<uint16_t>(p));
    FlowPass pass(in);
    for (std::size_t p = 0; p < count; ++p)
        if (summed(p))
            pass.sum_branches(static_cast<uint16_t>(p), static_cast<uint16_t>(p));
    // Every profile, not only the active one and the branches: a profile that is neither
    // (a collector while one of its branches is shown) would keep the sums of an earlier
    // pass, and what reads the whole network (exports, drawings) would depend on the tab.
    for (std::size_t p = 0; p < count; ++p)
        if (summed(p))
            przelicz_przeplywy_tylko_suma(static_cast<uint16_t>(p));
    odswiez_po_przejsciu_sieci();
}
} // namespace

void przelicz_przeplywy() { sum_networks({}); }

void przelicz_przeplywy_sieci(const std::vector<uint16_t> &tabs)
{
    std::array<bool, network_type_count + 1> types{};
    for (uint16_t tab : tabs)
        if (tab < odcinki.size())
            types[getflowindex(odcinki[tab].networktype)] = true;
    std::vector<bool> in(odcinki.size(), false);
    bool any = false;
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        any |= in[p] = types[getflowindex(odcinki[p].networktype)];
    if (any)
        sum_networks(in);
    else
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
    FlowPass pass;
    pass.sum_branches(tab2, tab_without);
}
