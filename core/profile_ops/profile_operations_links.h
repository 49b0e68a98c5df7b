#pragma once
#include <cstdint>
#include <unordered_map>

// Links into a profile from the rest of the project: crossings that name a node of
// another profile (`pol_odcinek_id`, `pol_wezel_id`) and manholes that list the nodes they
// serve (`inlets`, keys "idp|id"). When nodes leave a profile for another one (split,
// join), these links are re-pointed so that they keep naming the same nodes.

// Where node ids of profile `from_idp` went: old id -> new id in profile `to_idp`. An id
// the map does not hold stays where it is.
struct MovedNodes {
    uint16_t from_idp = 0;
    uint16_t to_idp = 0;
    std::unordered_map<uint16_t, uint16_t> ids;
};

// Re-points every crossing of every profile and every manhole key of the project that
// names a moved node.
void repoint_links(const MovedNodes &moved);
