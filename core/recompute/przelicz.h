#pragma once
#include "core/columns/column_ids.h"

#include <cstdint>

class RecomputeNameIndex;

// The choices that decide what a recomputation keeps, for one profile: the kept distance
// (0 segment length, 1 chainage), the kept value of the invert interpolation condition (0
// invert, 1 depth, 2 slope, 3 all), the pipe-ordinate reference (0 bottom, 1 axis, 2 top)
// and whether entered depths move the terrain instead of the inverts.
struct KeptChoices {
    uint8_t kept_distance = 0;
    uint8_t kept_value = 2;
    uint8_t reference = 0;
    bool terrain_from_depth = false;
};

// The choices for profile tab. The active profile takes them from the main window's
// profile panel, which shows its settings (`rg_ManuallyValueDistance`,
// `rg_ManuallyValue`, `rg_PipeOrdinateMode`, `cb_CalculateTerrainFromDepth`). Any other
// profile takes its own `stala_odleglosci`, `stala` and `rzedna`, and never computes its
// terrain from depths: the panel does not show that profile, and a recomputation of all
// profiles must not rewrite their chainages or terrain with the active profile's choices.
KeptChoices kept_choices(uint16_t tab);

// Brings profile tab into a consistent state after an edit of grid slot kol_ (or of all
// columns): lengths and angles from coordinates, chainages or lengths, design terrain,
// the values in effect of the terrain and auxiliary lines, inverts, depths and slopes from
// the profile's kept value (`stala`), trench widths, automatic node names, materials from
// the pipe systems and vertical bend arcs. Each step runs only when kol_ can influence it.
// Sets `drugi_separator_dozwolony`, refreshes the pipe-system list, and tells the views
// (nodes_changed) when tab is the active profile. An option text that is no number is
// reported once and its step skipped. Always returns true.
bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_);

// The same, finding where the first node joins another profile through `names` (which it
// keeps up to date with the names it gives) instead of a scan over the project.
bool przelicz(uint16_t tab, bool clear_last_row, GridSlot kol_, RecomputeNameIndex &names);

// Recomputes every profile with more than one node, in array order, with all columns, as
// before a drawing; one name index serves the whole pass.
void recompute_profiles(bool clear_last_row);
