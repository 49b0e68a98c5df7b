/*
 * Finds the array index of a node or profile by its id, either by a linear scan for a single
 * lookup or by bisection in a sorted IdIndex for many. Both stop at the same number of entries and
 * give the first of equal ids, so they agree. An IdIndex is a snapshot and must be built again
 * once ids or their order change.
 */
#include "core/model/id_index.h"

#include <algorithm>
#include <limits>

namespace {
// This is 65536 entries, since the last index, 65535, still fits 16 bits.
constexpr std::size_t max_indexed = std::size_t(std::numeric_limits<uint16_t>::max()) + 1;

template <typename Range, typename IdOf>
std::vector<uint16_t> ids_of(const Range &items, IdOf id_of)
{
    std::vector<uint16_t> ids;
    ids.reserve(std::min(items.size(), max_indexed));
    for (const auto &item : items) {
        if (ids.size() == max_indexed)
            break;
        ids.push_back(id_of(item));
    }
    return ids;
}

template <typename Range, typename IdOf>
std::optional<uint16_t> scan(const Range &items, uint16_t id, IdOf id_of)
{
    const std::size_t n = std::min(items.size(), max_indexed);
    for (std::size_t i = 0; i < n; ++i)
        if (id_of(items[i]) == id)
            return static_cast<uint16_t>(i);
    return std::nullopt;
}
} // namespace

IdIndex::IdIndex(const std::vector<uint16_t> &ids)
{
    const std::size_t n = std::min(ids.size(), max_indexed);
    by_id_.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        by_id_.emplace_back(ids[i], static_cast<uint16_t>(i));
    // Sorting the pairs orders equal ids by index, so the first index comes first.
    std::sort(by_id_.begin(), by_id_.end());
}

std::optional<uint16_t> IdIndex::index_of(uint16_t id) const
{
    // Index 0 makes this the smallest pair for the id, so the search lands on its first holder:
    // ids 7, 3, 7 sort to (3,1), (7,0), (7,2), and 7 gives 0. An absent id lands on a larger one
    // or the end.
    const auto it = std::lower_bound(by_id_.begin(), by_id_.end(), std::make_pair(id, uint16_t(0)));
    if (it == by_id_.end() || it->first != id)
        return std::nullopt;
    return it->second;
}

IdIndex node_id_index(const odcinek &profile)
{
    return IdIndex(ids_of(profile.wezly, [](const wezel &w) { return w.id; }));
}

IdIndex profile_id_index(const std::vector<odcinek> &profiles)
{
    return IdIndex(ids_of(profiles, [](const odcinek &o) { return o.idp; }));
}

std::optional<uint16_t> find_node_index(const odcinek &profile, uint16_t id)
{
    return scan(profile.wezly, id, [](const wezel &w) { return w.id; });
}

std::optional<uint16_t> find_profile_index(const std::vector<odcinek> &profiles, uint16_t idp)
{
    return scan(profiles, idp, [](const odcinek &o) { return o.idp; });
}
