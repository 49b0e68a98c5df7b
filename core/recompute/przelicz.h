#pragma once
#include "core/columns/column_ids.h"
#include "core/queries/kept_choices.h"
#include "platform/work_steps.h"

#include <cstdint>
#include <vector>

class RecomputeNameIndex;

// Brings profile tab into a consistent state after an edit of grid slot kol_ (or of all
// columns): lengths and angles from coordinates, chainages or lengths, design terrain,
// the values in effect of the terrain and auxiliary lines, inverts, depths and slopes from
// the profile's kept value (`stala`), trench widths, automatic node names, materials from
// the pipe systems and vertical bend arcs, in a pass over all columns that leaves the
// profile as any later recomputation of it would. Where it changes the result (depths typed
// with "terrain from depth", automatic names), a pass of the steps kol_ can influence
// (taking the edited value as given) comes first.
// Sets `drugi_separator_dozwolony`, refreshes the pipe-system list, and tells the views
// (nodes_changed) when tab is the active profile. An option text that is no number is
// reported once and its step skipped. Always returns true.
bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_);

// The same, finding where the first node joins another profile through `names` (which it
// keeps up to date with the names it gives) instead of a scan over the project.
bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, RecomputeNameIndex &names);

// Which passes an edit's recomputation runs: the pass of the edit's own steps only where it
// can change the result (as above), or always that pass then the pass over every column
// (what the first is checked against).
enum class EditPasses { fewest, both };
bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, EditPasses passes);

// The same after an edit of one cell, slot kol_ of node `node` of the active profile tab
// (the edit's snapshot, if any, taken of that node). Where the profile stands as this
// recomputation of its last cell edit left it, but at that node, under the same options
// (settled_profile.h), and the column and the options let the edit reach only that node,
// the one before it and the nodes after it that its inverts and depths reach, only those
// are recomputed, to the same values as a pass over every column gives; the profile is
// recomputed whole otherwise. Which of the two it did.
enum class EditReach { nodes_reached, whole_profile };
EditReach przelicz_cell(uint16_t tab, bool clear_last_row, GridSlot kol_, uint16_t node);

// Recomputes every profile with a node, with all columns, as before a drawing; one name
// index serves the whole pass. In array order, or, where the options place the branches'
// outlets from the profiles they join, each profile after the one it joins, its outlet
// placed first (network_joins.h).
void recompute_profiles(bool clear_last_row);
// The same as one step of work in parts (platform/work_steps.h), each part the next
// profiles of the pass up to about `nodes_per_part` nodes.
platform::WorkStep recompute_profiles_step(bool clear_last_row, long long nodes_per_part);
// Recomputes profiles `tabs` in that order, with all columns, one name index serving them
// all (each asking the project's kept index in turn would check every profile each time).
void recompute_listed_profiles(const std::vector<uint16_t> &tabs);
