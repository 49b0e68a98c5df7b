#pragma once
#include "core/model/wezel.h"

#include <cstddef>
#include <cstdint>

// Most nodes a profile holds (node indices are 16-bit); inserting one more is refused.
inline constexpr std::size_t max_nodes_per_profile = 65535;

// An empty node: every number 0 and every text empty, except the terrain and line pairs
// (`ter`, `ter_ef`, `terp`, `terp_ef`, `lin`, `lin_ef`, `lin2`, `lin2_ef`), which hold the
// empty value `opcja_zero` on both sides, and the index fields (`tidx`, `obiekt_idx`,
// `typosz_idx`, `typosz_idx2`), which hold -1.
wezel czysty_wezel();

// Adds an empty node to the active profile: at the end with `na_koncu`, else at the grid
// cursor (the node there and the ones after it move one place up; the cursor stays on
// the new row). The grid leaves its edit mode (the window commits the cell being edited
// before it calls this). The new node takes the largest node id of the profile + 1 (the
// first node of an empty profile gets 2), takes its place without moving the others
// (inserted: the middle of its segment in plan and chainage, the old length split in
// halves; appended or put first: its neighbour's plan point and chainage), is auto-filled (the first node with `force`,
// followed by a recolouring of the grid columns; a node inserted inside a segment then takes
// the segment's slope and pipe and stands on the pipe's line with the segment's terrain,
// whatever value the profile keeps, so no invert moves) and the profile is recomputed
// (przelicz), as after an edit of the existing terrain, once it holds more than one node.
// Updates the grid's row count. Returns false, changing nothing, when the active profile
// does not exist or is full.
bool wstaw(bool na_koncu);
// The same; without `recompute` the profile is left for the caller to recompute once after
// a series of insertions.
bool wstaw_wezel(bool na_koncu, bool recompute);
// Appends `count` nodes to the active profile as as many calls of wstaw_wezel(true, false)
// would, in time linear in the profile's length; returns how many were added (fewer where
// the profile is full).
std::size_t dopisz_wezly(std::size_t count);
