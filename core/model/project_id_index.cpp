/*
 * Finds a node in two steps, the profile by `idp` and then the node in that profile's own index,
 * so equal node ids in different profiles do not clash.
 */
#include "core/model/project_id_index.h"

ProjectIdIndex::ProjectIdIndex(const std::vector<odcinek> &profiles)
    : profiles_(profile_id_index(profiles))
{
    nodes_.reserve(profiles.size());
    // Keeps the order of `profiles`, since find() uses the profile's position as the subscript.
    for (const odcinek &o : profiles)
        nodes_.push_back(node_id_index(o));
}

std::optional<node_place> ProjectIdIndex::find(uint16_t idp, uint16_t id) const
{
    const auto p = profiles_.index_of(idp);
    if (!p || *p >= nodes_.size())
        return std::nullopt;
    const auto n = nodes_[*p].index_of(id);
    if (!n)
        return std::nullopt;
    return node_place{*p, *n};
}
