#pragma once
#include "core/model/undo_lists.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The nodes an edit may change, and what it changed: a picture of those nodes taken
// before the edit, compared field by field with the project after it (after its
// recomputation, which may also rewrite entered values such as lengths taken from
// coordinates).

// The fields of a node that an edit writes, directly or through the recomputation of its
// profile (see same_node_values), as they were: only these, so that picturing a long
// profile costs little next to copying its nodes.
struct NodeValues {
    static constexpr int pair_count = 14 + 1; // and the plan point's coordinates
    static constexpr int number_count = 18 + 4; // numbers, then whole numbers
    static constexpr int text_count = 6;
    std::array<dwie_wart, pair_count> pairs{};
    std::array<double, number_count> numbers{};
    std::array<QString, text_count> texts;
};

// Which node a picture shows: the profile index and node index at the time it was taken,
// the node's id, and its values as they were.
struct NodePicture {
    uint16_t tab = 0;
    uint16_t idx = 0;
    uint16_t id = 0;
    // Whether a number of the picture is not a number (alike to nothing, itself neither),
    // told only of the pictures take_standing_picture lends.
    bool nan = false;
    NodeValues przed;
};

// True when the two nodes hold the same values in every field the user enters or the
// recomputation derives from them (the values in effect included).
bool same_node_values(const wezel &a, const wezel &b);
// Whether the node pictured (its place and id) now holds other values than the picture;
// true where that node is gone.
bool picture_differs(const NodePicture &pic);

// Node n of profile `tab` (every node of it when n is -1), and every node of each other
// profile holding a node named `name1` or `name2` (an empty name matches nothing).
std::vector<NodePicture> picture_nodes(uint16_t tab, int n, const QString &name1, const QString &name2);
// Whether a profile other than `tab` holds a node named `name1` or `name2`: one that
// picture_nodes pictures whole.
bool namesakes_elsewhere(uint16_t tab, const QString &name1, const QString &name2);

// The profiles of the pictures, each once, in their order.
std::vector<uint16_t> pictured_profiles(const std::vector<NodePicture> &pictures);
// The profiles pictured and `tab`, which an edit of `tab` that took those pictures wrote.
std::vector<uint16_t> written_profiles(const std::vector<NodePicture> &pictures, uint16_t tab);

// The profiles other than `except` in which a pictured node now holds other values, each
// once, in the order of the pictures.
std::vector<uint16_t> changed_profiles(const std::vector<NodePicture> &pictures, uint16_t except);
// Whether a pictured node now bears another name than pictured (a recomputation names the
// nodes left unnamed under the options), or is gone: names join the profiles into networks.
bool pictured_names_changed(const std::vector<NodePicture> &pictures);
// The names the pictured nodes bore that no node of the project bears now, each once.
QStringList pictured_names_gone(const std::vector<NodePicture> &pictures);

// Every node of profile `tab` and the nodes of other profiles that `changes` names.
std::vector<NodePicture> picture_for(uint16_t tab, const std::vector<tundo::NodeChange> &changes);

// The fields that the edit changed in the nodes of the pictures, node by node, named by the
// ids of the node's profile and of itself. A node no longer at its index is skipped. The
// field lists of `reuse` (the changes an undo has just put back) hold the new ones, so that
// taking a step back and forth allocates nothing per node.
// With `unlike`, the indices of the pictures whose node does not hold the very bits of
// the picture are listed there; `all_in_place` is cleared where a pictured node is gone.
std::vector<tundo::NodeChange> changed_nodes(const std::vector<NodePicture> &pictures,
                                             std::vector<tundo::NodeChange> reuse = {},
                                             std::vector<std::size_t> *unlike = nullptr,
                                             bool *all_in_place = nullptr);

// Whether every changed field still holds the value the step left in it (the entry is
// taken back right after, or after other steps taken back in turn): false once another
// edit moved one of them, or a node is gone.
bool changes_still_stand(const std::vector<tundo::NodeChange> &changes);
// A fingerprint of every value the undo records of the nodes of profile tab (their ids
// and order too); 0 for a profile outside the project.
std::size_t profile_fingerprint(uint16_t tab);

// The pictures of every node of profile `tab`, as picture_nodes(tab, -1, {}, {}) takes
// them, for a cell edit of the active profile: taken from a picture of the profile kept
// since the last such edit, in which only the nodes that no longer hold its very bits are
// pictured anew, so that an edit of a long profile pictures only what changed.
std::vector<NodePicture> take_standing_picture(uint16_t tab);
// Gives back, after the edit, the pictures take_standing_picture lent, with what
// changed_nodes told of them (`unlike`, `all_in_place`): the nodes that changed are
// pictured anew, to be at hand for the next edit. Returns profile_fingerprint(tab), worked
// out from the shares of the nodes that changed where every node stayed in its place.
std::size_t give_back_standing_picture(uint16_t tab, std::vector<NodePicture> pictures,
                                       const std::vector<std::size_t> &unlike, bool all_in_place);
// Whether cell edits keep the standing picture (on) or picture the whole profile at each
// edit, as a check of the first against the second does.
void use_standing_picture(bool use);
bool standing_picture_in_use();
// Whether the changes hold a field that the pass over the networks reads or writes: a
// node's flow or name, its joined or summed flow.
bool changes_reach_flows(const std::vector<tundo::NodeChange> &changes);
// Puts back the value each changed field had before the edit, then exchanges the before and
// after values, so that the same call on the same list does the change again. Nodes that
// are gone are skipped. Undo and redo take entries in stack order, so that undoing
// everything gives back the values every field had before the first edit.
void restore_changes(std::vector<tundo::NodeChange> &changes);
