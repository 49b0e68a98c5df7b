#pragma once
#include "core/model/project_state.h"
#include "platform/name_hash.h"

#include <QHash>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// Lookups of nodes across profiles and of the object records that belong to a node. Two
// nodes are the same node when their names `wez` are equal, compared exactly. Indices
// outside the project give the "not found" answer.

// Finds the object record of nodes, reading the project only. The record of node
// `node_idx` of profile `tab_idx`:
// - for a tank-like node, the first entry of the profile's `osadniki` whose `nr` is the
//   node's `id`;
// - for a node whose kind, lower-cased, is "sump", the first project manhole
//   (`studzienki`) whose `nazwa_wezla` equals the node's non-empty name, else the first
//   whose `inlets` holds the node's key (see inlets_hold).
// A manhole found by its key counts from then on as named after the node (when the node
// has a name and no other node bears the manhole's name), in this lookup only:
// znajdz_obiekt stores that name in the project, so a pass of this lookup over many nodes
// finds what znajdz_obiekt would find node by node.
// An instance indexes the lists once, so that a pass over every node of the project does
// not scan them per node; it stays valid while no tank record or manhole entry is added,
// removed or renamed. Only the first 32768 entries of each list are found (a record index
// is 16-bit).
class ObjectRecordLookup {
public:
    // A lookup in `profiles` and `project`'s manholes.
    // `renamed`: manholes that bear another name than the project's in this lookup (by
    // index), as earlier lookups of a reader that leaves the project as it is named them.
    explicit ObjectRecordLookup(const std::vector<odcinek> &profiles, const projekt &project,
                                const std::map<int16_t, QString> *renamed = nullptr)
        : profiles_(profiles), project_(project), renamed_(renamed)
    {
    }
    struct Match {
        int16_t index = -1;    // -1: none
        // a manhole found by the node's key in its `inlets`, taking the node's name (none
        // when another node bears the name it has)
        bool by_inlet = false;
    };
    // -1 for none and for a node outside the project.
    Match match(uint16_t tab_idx, uint16_t node_idx);
    int16_t record_of(uint16_t tab_idx, uint16_t node_idx) { return match(tab_idx, node_idx).index; }

protected:
    const std::vector<odcinek> &profiles_;
    const projekt &project_;
    const std::map<int16_t, QString> *renamed_;

private:
    void index_manholes();
    int manhole_named(const QString &name) const;
    void take_name(int idx, const QString &name);
    int tank_of(uint16_t tab, uint16_t id);

    bool manholes_indexed_ = false;
    std::vector<QString> names_;               // each manhole's name as this lookup sees it
    // entries of each name, ascending
    std::unordered_map<QString, std::vector<int>, NameHash> by_name_;
    std::unordered_map<QString, int, NameHash> by_inlet_; // first entry listing each node key
    std::unordered_map<uint16_t, QHash<uint16_t, int>> tanks_; // per profile: node id -> first record
};

// The object record of one node as ObjectRecordLookup finds it, written back: a manhole
// found by the node's key takes the node's name as its `nazwa_wezla` when the node has
// one, and the result, -1 for none, is stored in the node's `obiekt_idx`. A node outside
// the project gives -1 and stores nothing.
int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, std::vector<odcinek> &profiles,
                      projekt &project);
// The same through `lookup` (made on `profiles` and `project`), which a pass over many
// nodes shares.
int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, std::vector<odcinek> &profiles, projekt &project,
                      ObjectRecordLookup &lookup);

// What the object lookups of a reader that leaves the project as it is (the drawing) found
// for the project to keep: each node's record as looked up, in the order looked up (a later
// one stands), and the names the manholes found by their nodes' keys took, by manhole.
struct ObjectFindings {
    struct NodeObject {
        uint16_t profile = 0;
        uint16_t node = 0;
        int16_t index = -1;
    };
    std::vector<NodeObject> node_objects;
    std::map<int16_t, QString> manhole_names;
    // The name of manhole k of `project` as these lookups leave it.
    const QString &manhole_name(const projekt &project, std::size_t k) const;
};
// The same lookup for such a reader: the project is read as `found` has renamed its
// manholes, and what znajdz_obiekt would write goes into `found`.
int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, const std::vector<odcinek> &profiles,
                      const projekt &project, ObjectFindings &found);
// What `found` holds written where znajdz_obiekt writes it, in the order found: the nodes'
// `obiekt_idx` and the manholes' `nazwa_wezla`. Entries outside the project are passed over.
void keep_object_findings(const ObjectFindings &found, std::vector<odcinek> &profiles, projekt &project);

// The node named `node_name`: profiles are visited in index order, `current_prof` only
// with `search_all`, and node `current_node` of `current_prof` is skipped (-1 skips none);
// the first matching node of each profile replaces the result, so the answer is the first
// match of the last profile holding one. x is the profile index, y the node index;
// (-1, -1) when none matches.
QPoint znajdz_wezel(const QString &node_name, bool search_all, uint16_t current_prof, int32_t current_node,
                    const std::vector<odcinek> &profiles);

// True when some profile of more than two nodes has an inner node (neither its first nor
// its last) named exactly `wez_`.
bool czy_wezel_wewn(const QString &wez_);

// True when both nodes exist and stand in plan (core/queries/plan_points.h) at the same
// point (compared exactly).
bool czy_wezly_takie_same_wspl(uint16_t prof_idx1, uint16_t prof_idx2, uint16_t wez_idx1, uint16_t wez_idx2);

// True when a node's kind `obiekt`, lower-cased, is "sump": a node whose object record is
// a project manhole.
bool is_sump(const QString &obiekt);

// The key by which a manhole lists a node it serves: the profile's `idp`, "|" and the
// node's `id`, in decimal.
QString inlet_key(uint16_t idp, uint16_t id);

// Separator that ends each key in a manhole's `inlets` (the last key may lack it).
inline constexpr char16_t inlet_separator = u'\x1E';

// The keys of a manhole's `inlets`: its entries without the blanks around them, empty
// entries left out.
QStringList inlet_keys(const QString &inlets);

// True when one whole key of `inlets` is the key of (idp, id): "3|12" is held by
// "3|12" + U+001E but not by "13|125" + U+001E. Blanks around a key are ignored.
bool inlets_hold(const QString &inlets, uint16_t idp, uint16_t id);
