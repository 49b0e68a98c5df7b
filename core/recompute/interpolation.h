#pragma once
#include "core/columns/column_ids.h"
#include "core/records/teren.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Fills the values of a quantity that were not entered at every node. Works on `line`, the
// line just prepared by przygotuj_linie_terenu for profile tab and the quantity of column
// kol_ (the invert line, mode 1, for "dno"), which it changes, and writes the result back
// into the nodes.
//
// kol_ is the grid slot (`pozycje_kolumn`) of "ter", "terp", "lin", "lin2" or "dno"; any
// other slot does nothing. A vertex is empty when both halves of its entered pair equal
// `opcja_zero`. Every gap between entered values is filled along the chainage, from the
// value after the entered vertex on its left to the value before the one on its right.
// Only the existing and design terrain are filled at the ends of the line: with their
// extension option (`cb_ExtrapolationGroundExists`, `cb_ExtrapolationGroundProj`) along
// the line through the two nearest entered values, or level when there is no second one;
// without it, and when nothing is entered at all, with 0. The ends of lines 1 and 2 and of
// the inverts keep what the line was prepared with. The results go into the value in
// effect (`ter_ef`, `terp_ef`, `lin_ef`, `lin2_ef`) or into `dno` itself.
//
// With always_ the vertices from_ .. to_ are re-graded into the straight line between the
// values in effect at from_ and to_, and the result becomes the entered values (of nodes
// and of extra ordinates). For "dno" the straight line runs through the profile's own pipe
// reference (bottom, axis or top; kept_choices), and the profile is then recomputed
// (przelicz with the slot of "dno").
//
// A line of one vertex gives its node the entered pair, or (0, 0) when nothing is entered
// (lines and terrain only). Vertices past the line, nodes or ordinates that the line names
// but the profile no longer holds, and values that would not be finite are left alone.
void interpolacja_rzednych_2(std::vector<teren> &line, GridSlot kol_, uint16_t tab, uint16_t from_, uint16_t to_,
                             bool always_);

// Prepares the line of mode `mode` (przygotuj_linie_terenu) for profile tab and fills the
// quantity of column kol_ over all its vertices.
void interpolate_whole_line(uint16_t tab, uint8_t mode, GridSlot kol_);

// The same over the vertices of the line from node `first` to node `last` only
// (line_between), whose values entered on both sides bound every gap between them: the
// vertices between them take what the filling of the whole line gives them. False, with
// nothing done, where line_between gives no line.
bool interpolate_line_between(uint16_t tab, uint8_t mode, GridSlot kol_, std::size_t first, std::size_t last);
