#pragma once
#include <QString>
#include <cstdint>

// Places of annotations along a profile: an annotation hangs on a node by the node's id
// and lies `odleglosc` metres from it, at chainage `pikieta_wezla` + `odleglosc`. These
// helpers are shared by the table editors of tubes, terrain descriptions, cross sections,
// extra ordinates and plot boundaries. A profile index outside `odcinki` counts as a
// profile without nodes.

// Whether chainage x lies on profile tab: from its first node's chainage (included) to its
// last node's (excluded). False for a profile of fewer than two nodes. The chainage range
// is tested directly, so a place inside a segment with a vertical bend, where the pipe
// invert has no single answer, is on the profile all the same.
bool na_profilu(uint16_t tab, double x);

// The number of a committed cell (either decimal separator); false for an empty cell,
// which changes nothing.
bool number_of_cell(const QString &cell, double *out);
