#include "core/recompute/recompute_name_index.h"

#include "core/model/project_state.h"

#include <algorithm>
#include <cstddef>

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

RecomputeNameIndex::RecomputeNameIndex(const std::vector<odcinek> &profiles)
{
    const std::size_t profile_count = std::min<std::size_t>(profiles.size(), UINT16_MAX);
    qsizetype nodes = 0;
    for (std::size_t p = 0; p < profile_count; ++p)
        nodes += qsizetype(std::min<std::size_t>(profiles[p].wezly.size(), UINT16_MAX));
    places_.reserve(nodes);
    for (std::size_t p = 0; p < profile_count; ++p) {
        const std::vector<wezel> &nodes = profiles[p].wezly;
        const std::size_t node_count = std::min<std::size_t>(nodes.size(), UINT16_MAX);
        for (std::size_t i = 0; i < node_count; ++i)
            if (!nodes[i].wez.isEmpty())
                places_[nodes[i].wez].push_back({static_cast<uint16_t>(p), static_cast<uint16_t>(i)});
    }
}

std::optional<node_place> RecomputeNameIndex::last_inner_match(const QString &name, uint16_t skip,
                                                               QChar type) const
{
    const auto found = places_.constFind(name);
    if (found == places_.constEnd())
        return std::nullopt;
    const auto &places = found.value();
    for (auto it = places.rbegin(); it != places.rend(); ++it)
        if (is_inner_match(it->profile, it->node, skip, type) &&
            odcinki[it->profile].wezly[it->node].wez == name)
            return *it;
    return std::nullopt;
}

void RecomputeNameIndex::add(uint16_t profile, uint16_t node, const QString &name)
{
    if (name.isEmpty())
        return;
    auto &places = places_[name];
    const node_place place{profile, node};
    places.insert(std::upper_bound(places.begin(), places.end(), place, place_before), place);
}

std::optional<node_place> scan_last_inner_match(const QString &name, uint16_t skip, QChar type)
{
    std::optional<node_place> match;
    const std::size_t profile_count = std::min<std::size_t>(odcinki.size(), UINT16_MAX);
    for (std::size_t p = 0; p < profile_count; ++p) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        for (std::size_t m = 1; m + 1 < nodes.size() && m < UINT16_MAX; ++m)
            if (nodes[m].wez == name && is_inner_match(static_cast<uint16_t>(p), static_cast<uint16_t>(m), skip, type))
                match = node_place{static_cast<uint16_t>(p), static_cast<uint16_t>(m)};
    }
    return match;
}
