#pragma once
#include "core/columns/column_ids.h"
#include "core/columns/column_model.h"
#include "core/model/odcinek.h"
#include "core/recompute/przelicz.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

class NodeNumbering;
class PipeSystemLinks;
class RecomputeNameIndex;
struct RecomputeMemory;

// What one recomputation of a profile works with; shared by its steps.
struct RecomputeContext {
    uint16_t tab = 0;
    odcinek *profile = nullptr;
    GridSlot kol;
    KeptChoices kept;
    RecomputeNameIndex *names = nullptr; // null: scan the project instead
    NodeNumbering *numbering = nullptr;  // automatic node names of this profile
    PipeSystemLinks *links = nullptr;    // the nodes' links to their pipe systems
    // What the profile keeps from its last recomputation (recompute_memory.h); null where
    // it keeps nothing (a profile no edit is recomputing).
    RecomputeMemory *memory = nullptr;
    // The trench options read once per recomputation; none when off, empty or no number.
    std::optional<double> trench_allowance; // `e_AutoAdd2Diameter`, m
    std::optional<double> trench_slope;     // `e_AutoTrenchSlope`, 1 : m

    // Whether an edit of kol concerns one of the columns (always true for all columns).
    bool triggered(std::initializer_list<LogicalColumn> columns) const
    {
        for (LogicalColumn c : columns)
            if (edit_touches(kol, c))
                return true;
        return false;
    }
    std::size_t node_count() const { return profile->wezly.size(); }
};
