#pragma once
#include "core/model/project_id_index.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The named nodes of the project (`odcinki`) by name, kept from one question to the next
// by the project record (`projekt::node_names`), so that it goes with the project.
// An edit asks where the edited node's namesakes stand and where the branches of its
// network join; in a large project a scan for that reads every node, so the answers come
// from here while the index still stands.
//
// It stands while no node name has been written since it was built (NodeName notes every
// write) and every profile holds the nodes it held then (the same count in the same
// place): a node added, removed or moved either writes a name or changes that. Whether it
// stands is told at each question, a look at each profile, not at each node. A stale
// index is let go; a new one is built once the questions since have scanned the project
// as often as a build costs, so that a run of edits that write names scans as before.
//
// Every place it gives still bears the name, checked as it is given.
class NodeNameIndex {
public:
    // The kept index, when it stands.
    static std::shared_ptr<const NodeNameIndex> kept();
    // The kept index, or a new one when the questions since it went stale have scanned
    // enough; none means: scan. Each call without an index counts as one scan.
    static std::shared_ptr<const NodeNameIndex> at_hand();
    // The kept index, or a new one built now.
    static std::shared_ptr<const NodeNameIndex> built();

    // Appends to `out` the nodes that bear `name` now, in profile order and node order. An
    // empty name is borne by none.
    void places_named(const QString &name, std::vector<node_place> &out) const;
    // Whether profile `profile` holds a node that bears `name` now.
    bool holds(uint16_t profile, const QString &name) const;

    // The named nodes as the index was built: a hash of each name with its place, in the
    // order of the hashes and, at one hash, of the places.
    struct Named {
        std::uint32_t hash;
        node_place place;
    };
    static std::uint32_t hash_of(const QString &name);
    // The places that may bear `name`, as built: each is to be checked.
    std::span<const Named> candidates(const QString &name) const;

private:
    NodeNameIndex() = default;
    friend struct NodeNameIndexBuilder;

    std::vector<Named> named_;
};
