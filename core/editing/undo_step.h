#pragma once
#include "core/columns/column_ids.h"
#include "core/editing/node_changes.h"

#include <cstdint>
#include <vector>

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
    // After the change: the entry, when anything changed. True when one was made.
    bool record();

private:
    GridSlot slot_;
    uint16_t tab_;
    uint16_t n_;
    std::vector<NodePicture> pictures_;
};
