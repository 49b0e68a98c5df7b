#pragma once
#include "core/model/id_index.h"
#include "core/model/odcinek.h"

#include <cstdint>
#include <optional>
#include <vector>

// Place of a node in the project: profile index and node index.
struct node_place {
    uint16_t profile = 0;
    uint16_t node = 0;
    friend bool operator==(const node_place &, const node_place &) = default;
};

// Resolves (profile `idp`, node `id`) links, such as a crossing's link to a node of
// another profile or a manhole's served nodes, across the whole project. Built once from
// the profiles (O(N log N) over all nodes); invalid once profiles or nodes are added,
// removed or reordered.
class ProjectIdIndex {
public:
    explicit ProjectIdIndex(const std::vector<odcinek> &profiles);

    std::optional<uint16_t> profile_index(uint16_t idp) const { return profiles_.index_of(idp); }
    std::optional<node_place> find(uint16_t idp, uint16_t id) const;

private:
    IdIndex profiles_;
    std::vector<IdIndex> nodes_; // by profile index
};
