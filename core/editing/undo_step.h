#pragma once
#include "core/columns/column_ids.h"
#include "core/editing/node_changes.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// After an edit of profile `tab` pictured in `pictures`: each other profile the edit wrote,
// or with `renaming` each other profile holding the old or the new name (a first node
// takes its angle from a namesake), is recomputed as a look at it would do; with
// `renaming` a first node of one of the pictured profiles named like a node of another
// takes its angle again (that profile may have named its nodes after the edited one was
// recomputed), the manholes found by their inlets take their nodes' names, and the profiles
// whose first node takes its angle from the nodes of those profiles are recomputed too (a
// renamed node may take over a namesake's place): those of them the recomputation changed
// are added to `pictures`, as they were before it, so that the edit's entry holds them.
// The networks are passed over after it (a name a recomputation gave may join a branch),
// and the crossings linked to the recomputed pipes follow with that pass.
void settle_pictured_profiles(std::vector<NodePicture> &pictures, uint16_t tab, bool renaming);

// The profiles outside `except` holding a node named by one of `names`: the namesakes a
// rename to or from those names reaches.
std::vector<uint16_t> profiles_bearing(const QSet<QString> &names, const std::vector<uint16_t> &except);

// Every profile outside `tabs`, in profile order, whose first node (of a profile of two
// nodes or more) bears the name of a node of `tabs`: such a first node takes its angle
// from the nodes around its namesake, which an insert, a delete, a rename or an undo there
// moves.
std::vector<uint16_t> profiles_depending_on(const std::vector<uint16_t> &tabs);
// Recomputes the profiles that depend on `tabs` (profiles_depending_on).
void przelicz_zalezne_od(const std::vector<uint16_t> &tabs);

// The profiles other than `tab`, each once in profile order, whose first node (of a profile
// of two nodes or more) bears the name of a node beside one of `nodes` of `tab` or beside a
// namesake of one of them elsewhere (before it, it, or after it): a first node takes its
// angle from the plan points of its namesake and the node after it, which an edit of the
// coordinates there moves, and a coordinate typed goes on to the edited node's namesakes.
std::vector<uint16_t> profiles_joined_beside(uint16_t tab, const std::vector<uint16_t> &nodes);

// One undo step for a command that writes many nodes at once (a bulk change, an
// interpolation, a column exchange, a value chosen from a list): the nodes of the profiles
// it may write are pictured before it starts, and `record` then makes one undo entry that
// holds every field the command and its recomputation changed, so that one undo puts the
// whole command back and one redo does it again.
class UndoStep {
public:
    // The step is listed under slot c of node n of profile `tab` (the active profile,
    // always pictured) and pictures the nodes of the profiles `others` too.
    UndoStep(GridSlot c, uint16_t tab, uint16_t n, const std::vector<uint16_t> &others = {});
    // Keeps the project's manholes as they are now too, for a command that may change
    // them (a rename of nodes): the entry puts them back.
    void keep_manholes();
    // After the change: the other profiles written recomputed, then the flows summed
    // again over the networks (they follow from the flows and node names written and
    // given), then the entry, when anything changed. True when one was made.
    bool record();

private:
    GridSlot slot_;
    uint16_t tab_;
    uint16_t n_;
    std::optional<wezel> before_; // node n as it was
    std::vector<NodePicture> pictures_;
    std::optional<std::vector<mat_studzienka>> manholes_;
};

// One undo step for a command that changes whole profiles: nodes deleted with what hangs
// on them, an object put into a node or edited. The profiles `tabs` (the first is the one
// the step is listed under and that undo shows) and the project's manholes are kept as
// they were before the command; `record`, called once the command has changed the
// project, recomputes the changed profiles other than the active one and those that
// depend on them (przelicz_zalezne_od), as a look at them would, and makes one entry that
// puts the kept profiles back whole, and redo makes the change again.
class ProfilesStep {
public:
    explicit ProfilesStep(std::vector<uint16_t> tabs);
    // After the change: the profiles recomputed, then the flows summed again over the
    // networks, then the entry. False, making no entry, when a profile kept is gone.
    bool record();
    // Whether the nodes or tank records of the profiles kept, or the number of manholes,
    // differ from what they were (a command the user cancelled leaves them alike).
    bool changed() const;

private:
    std::vector<odcinek> before_;
    std::vector<mat_studzienka> manholes_;
};

// The profiles whose crossings are linked to a node of profile `tab`, `tab` first.
std::vector<uint16_t> profile_with_linked(uint16_t tab);
