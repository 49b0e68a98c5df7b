#pragma once

// The missing-value check of the node grid (`err_lok`): removes the error-list entries
// of kind 'd' and adds one for every empty cell of the profile shown in the grid columns
// of the terrain, pipe ordinate, depth, length, slope, diameter and chainage (columns in
// the side panel are not checked); the last row needs no length, slope or diameter, as
// its node starts no segment. Each entry ("brak wartości", red) names the grid column in
// `odcinek_idx` and the grid row in `wezel_idx`, and the node by its ids (`miejsce`), which
// it follows when nodes change. The two arguments have no effect.
// Returns true when no value is missing.
bool err_lok(int er_x, int er_y);
