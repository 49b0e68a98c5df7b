#pragma once
#include "core/model/odcinek.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// Maps stable 16-bit ids (node `id`, profile `idp`) to array indices. Build it once before
// a loop that resolves many ids: building costs O(n log n), each lookup O(log n). When an
// id occurs more than once (a damaged file), the first index holding it wins, as a scan
// from the start would find. Only the first 65536 entries are indexed (indices are 16-bit).
class IdIndex {
public:
    IdIndex() = default;
    // `ids`[i] is the id held at index i.
    explicit IdIndex(const std::vector<uint16_t> &ids);

    std::optional<uint16_t> index_of(uint16_t id) const;
    bool contains(uint16_t id) const { return index_of(id).has_value(); }

private:
    std::vector<std::pair<uint16_t, uint16_t>> by_id_; // (id, index), sorted by id
};

// Index of the nodes of one profile by `id`.
IdIndex node_id_index(const odcinek &profile);
// Index of profiles by `idp`.
IdIndex profile_id_index(const std::vector<odcinek> &profiles);

// One-off lookups by a scan; use an IdIndex inside loops.
std::optional<uint16_t> find_node_index(const odcinek &profile, uint16_t id);
std::optional<uint16_t> find_profile_index(const std::vector<odcinek> &profiles, uint16_t idp);
