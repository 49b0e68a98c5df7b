/*
 * Finds the nodes that bear a name, above all the inner node of another profile that a first node
 * joins. A pass starts from the project's kept index where there is one; otherwise it scans until
 * its budget is spent and then builds an index. Because names change during a pass, an index only
 * proposes places, and each is compared with the node's present name before it is returned. Names
 * given after the index exists go into a separate list that the lookups merge in.
 */
#include "core/recompute/recompute_name_index.h"

#include "core/model/project_state.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace {
// The bounds are tested here because callers index `odcinki` with the place right after this
// returns true. With 4 nodes, nodes 1 and 2 pass and node 3 fails, as 3 + 2 > 4.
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

// Reads the candidates from the back, so the first one that passes is the last in project order.
std::optional<node_place> last_inner_in(const NodeNameIndex &index, const QString &name, uint16_t skip, QChar type)
{
    const std::span<const NodeNameIndex::Named> found = index.candidates(name);
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        if (is_inner_match(it->place.profile, it->place.node, skip, type) &&
            odcinki[it->place.profile].wezly[it->place.node].wez == name)
            return it->place;
    return std::nullopt;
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
    : profiles_(&profiles), built_(&profiles == &odcinki ? NodeNameIndex::kept() : nullptr)
{
    // Without a kept index, a project of 1000 nodes gets a budget of 8000: eight questions are
    // scanned and the ninth builds the index. With one, the budget stays 0 and is not consulted.
    if (!built_)
        scan_budget_ = scans_per_build * node_count(profiles);
}

void RecomputeNameIndex::build() const
{
    if (!built_)
        built_ = NodeNameIndex::built();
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
            // Charged in full even when the scan finds its match early and reads fewer nodes.
            scan_budget_ -= nodes;
            return scan_last_inner_match(name, skip, type);
        }
    }
    build();
    std::optional<node_place> last = last_inner_in(*built_, name, skip, type);
    // The given places are in order, so the first match from the back is the latest of them. It
    // replaces the index's answer only if it lies further on: (6, 1) beats (4, 2), but (3, 5) does
    // not.
    if (const auto given = added_.constFind(name); given != added_.constEnd())
        for (auto it = given->rbegin(); it != given->rend(); ++it)
            if (matches(*it)) {
                if (!last || place_before(*last, *it))
                    last = *it;
                break;
            }
    return last;
}

// Builds the index at once, whatever is left of the scan budget. Entries already in `out` are
// neither sorted nor removed; only those from `first` on are.
void RecomputeNameIndex::places_named(const QString &name, std::vector<node_place> &out) const
{
    build();
    const std::size_t first = out.size();
    built_->places_named(name, out);
    if (const auto given = added_.constFind(name); given != added_.constEnd())
        for (const node_place &at : *given)
            if (at.profile < odcinki.size() && at.node < odcinki[at.profile].wezly.size() &&
                odcinki[at.profile].wezly[at.node].wez == name)
                out.push_back(at);
    // A node named during the pass may also have been found under its name as built.
    std::sort(out.begin() + std::ptrdiff_t(first), out.end(), place_before);
    // Duplicates are adjacent only after the sort above, which std::unique relies on.
    out.erase(std::unique(out.begin() + std::ptrdiff_t(first), out.end()), out.end());
}

void RecomputeNameIndex::add(uint16_t profile, uint16_t node, const QString &name)
{
    // Not built yet: the build reads the name where the node bears it.
    if (name.isEmpty() || !built_)
        return;
    std::vector<node_place> &places = added_[name];
    const node_place place{profile, node};
    // Keeps the list in project order, which last_inner_match needs to read it from the back. A
    // node renamed later stays under its old name here and is dropped by the name check.
    places.insert(std::upper_bound(places.begin(), places.end(), place, place_before), place);
}

// Both loops count down inside their condition, so unsigned indices cannot run below 0: a profile
// of 5 nodes is read at 3, 2, 1, leaving out both end nodes.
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

std::optional<node_place> last_inner_match_in_project(const QString &name, uint16_t skip, QChar type)
{
    // The shared pointer is held through the lookup, which reads a span of the index's own
    // entries.
    if (const std::shared_ptr<const NodeNameIndex> index = NodeNameIndex::at_hand())
        return last_inner_in(*index, name, skip, type);
    return scan_last_inner_match(name, skip, type);
}
