#include "core/recompute/recompute_name_index.h"

#include "core/model/project_state.h"
#include "platform/name_hash.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {
bool is_inner_match(uint16_t profile, uint16_t node, uint16_t skip, QChar type)
{
    if (profile == skip || profile >= odcinki.size())
        return false;
    const odcinek &o = odcinki[profile];
    return o.wezly.size() > 2 && o.networktype == type && node >= 1 && node + 2u <= o.wezly.size();
}

bool place_before(const node_place &a, const node_place &b)
{
    return a.profile != b.profile ? a.profile < b.profile : a.node < b.node;
}
} // namespace

namespace {
// How many scans of the project a build is worth: hashing every name and sorting them
// costs about as much as this many scans comparing them.
constexpr std::size_t scans_per_build = 8;

std::size_t node_count(const std::vector<odcinek> &profiles)
{
    std::size_t nodes = 0;
    for (std::size_t p = 0, n = std::min<std::size_t>(profiles.size(), UINT16_MAX); p < n; ++p)
        nodes += std::min<std::size_t>(profiles[p].wezly.size(), UINT16_MAX);
    return nodes;
}
} // namespace

RecomputeNameIndex::RecomputeNameIndex(const std::vector<odcinek> &profiles)
    : profiles_(&profiles), scan_budget_(scans_per_build * node_count(profiles))
{
}

void RecomputeNameIndex::build() const
{
    if (built_)
        return;
    built_ = true;
    const std::vector<odcinek> &profiles = *profiles_;
    const std::size_t profile_count = std::min<std::size_t>(profiles.size(), UINT16_MAX);
    named_.reserve(node_count(profiles));
    for (std::size_t p = 0; p < profile_count; ++p) {
        const std::vector<wezel> &nodes_of = profiles[p].wezly;
        const std::size_t node_count = std::min<std::size_t>(nodes_of.size(), UINT16_MAX);
        for (std::size_t i = 0; i < node_count; ++i)
            if (!nodes_of[i].wez.isEmpty())
                named_.push_back({name_hash(nodes_of[i].wez), {static_cast<uint16_t>(p), static_cast<uint16_t>(i)}});
    }
    // At one hash the places stay in profile order and node order.
    std::sort(named_.begin(), named_.end(), [](const Named &a, const Named &b) {
        return a.hash != b.hash ? a.hash < b.hash : place_before(a.place, b.place);
    });
}

std::optional<node_place> RecomputeNameIndex::last_inner_match(const QString &name, uint16_t skip,
                                                               QChar type) const
{
    const auto matches = [&](const node_place &at) {
        return is_inner_match(at.profile, at.node, skip, type) && odcinki[at.profile].wezly[at.node].wez == name;
    };
    if (!built_) {
        const std::size_t nodes = node_count(*profiles_);
        if (nodes <= scan_budget_) {
            scan_budget_ -= nodes;
            return scan_last_inner_match(name, skip, type);
        }
    }
    build();
    std::optional<node_place> last;
    const std::size_t hash = name_hash(name);
    const auto end = std::upper_bound(named_.begin(), named_.end(), hash,
                                      [](std::size_t h, const Named &n) { return h < n.hash; });
    for (auto it = end; it != named_.begin() && std::prev(it)->hash == hash; --it)
        if (matches(std::prev(it)->place)) {
            last = std::prev(it)->place;
            break;
        }
    if (const auto given = added_.constFind(name); given != added_.constEnd())
        for (auto it = given->rbegin(); it != given->rend(); ++it)
            if (matches(*it)) {
                if (!last || place_before(*last, *it))
                    last = *it;
                break;
            }
    return last;
}

void RecomputeNameIndex::places_named(const QString &name, std::vector<node_place> &out) const
{
    build();
    const std::size_t first = out.size();
    const auto bears = [&name](const node_place &at) {
        return at.profile < odcinki.size() && at.node < odcinki[at.profile].wezly.size() &&
               odcinki[at.profile].wezly[at.node].wez == name;
    };
    const std::size_t hash = name_hash(name);
    const auto from = std::lower_bound(named_.begin(), named_.end(), hash,
                                       [](const Named &n, std::size_t h) { return n.hash < h; });
    for (auto it = from; it != named_.end() && it->hash == hash; ++it)
        if (bears(it->place))
            out.push_back(it->place);
    if (const auto given = added_.constFind(name); given != added_.constEnd())
        for (const node_place &at : *given)
            if (bears(at))
                out.push_back(at);
    // A node named during the pass may also have been found under its name as built.
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(), place_before);
    out.erase(std::unique(out.begin() + std::ptrdiff_t(first), out.end()), out.end());
}

void RecomputeNameIndex::add(uint16_t profile, uint16_t node, const QString &name)
{
    // Not built yet: the build reads the name where the node bears it.
    if (name.isEmpty() || !built_)
        return;
    std::vector<node_place> &places = added_[name];
    const node_place place{profile, node};
    places.insert(std::upper_bound(places.begin(), places.end(), place, place_before), place);
}

std::optional<node_place> scan_last_inner_match(const QString &name, uint16_t skip, QChar type)
{
    const std::size_t profile_count = std::min<std::size_t>(odcinki.size(), UINT16_MAX);
    for (std::size_t p = profile_count; p-- > 0;) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        if (p == skip || odcinki[p].networktype != type || nodes.size() < 3)
            continue;
        // The last match wins: from the last profile's last inner node back.
        for (std::size_t m = std::min<std::size_t>(nodes.size() - 1, UINT16_MAX); m-- > 1;)
            if (nodes[m].wez == name && is_inner_match(static_cast<uint16_t>(p), static_cast<uint16_t>(m), skip, type))
                return node_place{static_cast<uint16_t>(p), static_cast<uint16_t>(m)};
    }
    return std::nullopt;
}
