#include "core/model/node_name_index.h"

#include "core/model/project_state.h"
#include "platform/name_hash.h"

#include <algorithm>

namespace {
// How many scans of the project a build is worth: hashing every name and sorting them
// costs about as much as this many scans comparing them.
constexpr std::size_t scans_per_build = 8;

} // namespace

// The index kept by the project it indexes (`projekt::node_names`): an opening, a new
// project or a copy of the project record starts without one.
struct KeptNodeNames {
    // Where a profile's nodes stood as the index was built.
    struct Held {
        const wezel *nodes;
        std::size_t count;
    };
    std::shared_ptr<const NodeNameIndex> index;
    std::vector<Held> held;
    // Questions answered without an index since the last build.
    std::size_t scans = 0;
};

namespace {
using Kept = KeptNodeNames;

Kept &kept_state() { return biezacy_projekt.node_names.get_or_make(); }

std::size_t profile_count() { return std::min<std::size_t>(odcinki.size(), UINT16_MAX); }

bool stands(const Kept &k)
{
    if (!k.index || NodeName::written() || k.held.size() != odcinki.size())
        return false;
    for (std::size_t p = 0; p < k.held.size(); ++p)
        if (odcinki[p].wezly.data() != k.held[p].nodes || odcinki[p].wezly.size() != k.held[p].count)
            return false;
    return true;
}

bool bears(const node_place &at, const QString &name)
{
    return at.profile < odcinki.size() && at.node < odcinki[at.profile].wezly.size() &&
           odcinki[at.profile].wezly[at.node].wez == name;
}
} // namespace

struct NodeNameIndexBuilder {
    static std::shared_ptr<const NodeNameIndex> build()
    {
        Kept &k = kept_state();
        k.index.reset();
        NodeName::unwritten();
        k.held.clear();
        k.held.reserve(odcinki.size());
        std::size_t nodes = 0;
        for (const odcinek &o : odcinki) {
            k.held.push_back({o.wezly.data(), o.wezly.size()});
            nodes += std::min<std::size_t>(o.wezly.size(), UINT16_MAX);
        }
        auto index = std::shared_ptr<NodeNameIndex>(new NodeNameIndex);
        std::vector<NodeNameIndex::Named> &named = index->named_;
        named.reserve(nodes);
        for (std::size_t p = 0; p < profile_count(); ++p) {
            const std::vector<wezel> &of = odcinki[p].wezly;
            const std::size_t n = std::min<std::size_t>(of.size(), UINT16_MAX);
            for (std::size_t i = 0; i < n; ++i)
                if (!of[i].wez.isEmpty())
                    named.push_back({NodeNameIndex::hash_of(of[i].wez), {uint16_t(p), uint16_t(i)}});
        }
        // At one hash the places stay in profile order and node order.
        std::stable_sort(named.begin(), named.end(),
                         [](const NodeNameIndex::Named &a, const NodeNameIndex::Named &b) { return a.hash < b.hash; });
        k.index = index;
        k.scans = 0;
        return k.index;
    }
};

std::uint32_t NodeNameIndex::hash_of(const QString &name) { return std::uint32_t(name_hash(name)); }

std::shared_ptr<const NodeNameIndex> NodeNameIndex::kept()
{
    Kept &k = kept_state();
    if (stands(k))
        return k.index;
    k.index.reset();
    return nullptr;
}

std::shared_ptr<const NodeNameIndex> NodeNameIndex::at_hand()
{
    if (auto index = kept())
        return index;
    Kept &k = kept_state();
    if (++k.scans <= scans_per_build)
        return nullptr;
    return NodeNameIndexBuilder::build();
}

std::shared_ptr<const NodeNameIndex> NodeNameIndex::built()
{
    if (auto index = kept())
        return index;
    return NodeNameIndexBuilder::build();
}

std::span<const NodeNameIndex::Named> NodeNameIndex::candidates(const QString &name) const
{
    if (name.isEmpty())
        return {};
    const std::uint32_t hash = hash_of(name);
    const auto [from, to] = std::equal_range(named_.begin(), named_.end(), Named{hash, {}},
                                             [](const Named &a, const Named &b) { return a.hash < b.hash; });
    return {from, to};
}

void NodeNameIndex::places_named(const QString &name, std::vector<node_place> &out) const
{
    for (const Named &n : candidates(name))
        if (bears(n.place, name))
            out.push_back(n.place);
}

bool NodeNameIndex::holds(uint16_t profile, const QString &name) const
{
    const std::span<const Named> found = candidates(name);
    return std::any_of(found.begin(), found.end(),
                       [&](const Named &n) { return n.place.profile == profile && bears(n.place, name); });
}
