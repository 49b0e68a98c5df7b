/*
 * Turns ids and distances into array indices of the project's profiles and nodes, with -1 for
 * nothing found, and works out the highest and the next unused id. A profile index outside odcinki
 * gives 0 or -1.
 */
#include "core/lookups.h"

#include "core/id_index.h"
#include "core/project_state.h"

#include <algorithm>
#include <limits>

namespace {
const odcinek *profile_at(uint16_t idx) { return idx < odcinki.size() ? &odcinki[idx] : nullptr; }
} // namespace

uint16_t max_id(uint16_t odc_idx_)
{
    const odcinek *o = profile_at(odc_idx_);
    if (!o)
        return 0;
    uint16_t largest = 0;
    for (const wezel &w : o->wezly)
        largest = std::max(largest, w.id);
    return largest;
}

int32_t node_id2idx(uint16_t odc_idx_, uint16_t id_)
{
    const odcinek *o = profile_at(odc_idx_);
    if (!o)
        return -1;
    const auto found = find_node_index(*o, id_);
    return found ? int32_t(*found) : -1;
}

int32_t profil_id2idx(uint16_t idp_)
{
    const auto found = find_profile_index(odcinki, idp_);
    return found ? int32_t(*found) : -1;
}

int32_t znajdz_wezel_przed_odl(uint16_t odc_idx_, double odl_)
{
    const odcinek *o = profile_at(odc_idx_);
    if (!o || o->wezly.empty() || o->wezly.back().odl < odl_)
        return -1;
    const std::size_t n = std::min<std::size_t>(o->wezly.size(), std::numeric_limits<uint16_t>::max());
    // Relies on nodes in ascending odl. With nodes at 0, 10 and 20, a distance of 10 gives index
    // 1, while 20 gives -1, as no node lies beyond it.
    for (std::size_t i = 1; i < n; ++i)
        if (o->wezly[i].odl > odl_)
            return int32_t(i - 1);
    return -1;
}

uint16_t next_free_id(const std::vector<uint16_t> &ids)
{
    constexpr uint16_t top = std::numeric_limits<uint16_t>::max();
    const uint16_t largest = ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
    if (largest < top)
        return uint16_t(largest + 1);
    // 65535 is taken, so the lowest gap from 1 up is used: {1, 2, 65535} gives 3.
    std::vector<bool> used(std::size_t(top) + 1, false);
    for (uint16_t id : ids)
        used[id] = true;
    // A 16-bit counter would wrap and never end this loop.
    for (std::size_t id = 1; id <= top; ++id)
        if (!used[id])
            return uint16_t(id);
    return 0;
}
