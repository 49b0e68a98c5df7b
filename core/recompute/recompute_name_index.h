#pragma once
#include "core/model/odcinek.h"
#include "core/model/node_name_index.h"
#include "core/model/project_id_index.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The named nodes of all profiles by name, in profile order and node order, for a pass
// that recomputes many profiles, so that finding where a profile's first node joins
// another profile costs a lookup instead of a scan over the whole project. Where the
// project's kept index (node_name_index.h) stands as the pass begins, the pass asks it.
// Else building one costs many scans: the first questions are answered by scanning, and
// the index is built (from the names as they are then) once the scans have read as many
// nodes as a few builds would, so that a pass that recomputes a few branches after an edit
// costs a few scans and one over every profile a build. Names that the recomputation gives
// to unnamed nodes after the build are added as they are given. Invalid once profiles or
// nodes are added, removed or reordered.
class RecomputeNameIndex {
public:
    explicit RecomputeNameIndex(const std::vector<odcinek> &profiles);

    // The last inner node (node 1 .. n-2, in profile order then node order) named `name`
    // of a profile other than `skip` that has more than two nodes and network type `type`.
    std::optional<node_place> last_inner_match(const QString &name, uint16_t skip, QChar type) const;

    // Records that node `node` of profile `profile` is now named `name`.
    void add(uint16_t profile, uint16_t node, const QString &name);

    // Appends to `out` every node that bears the name `name` now, in profile order and node
    // order.
    void places_named(const QString &name, std::vector<node_place> &out) const;

private:
    void build() const;

    const std::vector<odcinek> *profiles_;
    // The names as the index was built. A place found bears the name only where the node
    // bears it now, which is checked in any case, as names change during a pass.
    mutable std::shared_ptr<const NodeNameIndex> built_;
    // What the scans may still read before the index is built, in nodes.
    mutable std::size_t scan_budget_ = 0;
    // The names given during the pass once the index was built, each with its places in
    // order.
    QHash<QString, std::vector<node_place>> added_;
};

// The same answer as RecomputeNameIndex::last_inner_match by a scan over `odcinki`, for a
// single recomputation that has no index.
std::optional<node_place> scan_last_inner_match(const QString &name, uint16_t skip, QChar type);

// The same answer for a single recomputation, from the project's kept index where it
// stands, else by the scan.
std::optional<node_place> last_inner_match_in_project(const QString &name, uint16_t skip, QChar type);
