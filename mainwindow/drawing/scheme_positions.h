#pragma once
#include "core/records/opis_wezla_schematu.h"

#include <functional>

// Every drawn node's place in the network scheme, for the routines that work on it (the
// hydraulic exports, the crossing search of a project without plan coordinates): the
// scheme view button is put down and the drawing made (`make_drawing`, the window's
// make-drawing command; empty: draw_make for the preview without a window), large plan
// coordinates reduced meanwhile; then the nodes' `dx`, `dy` and `kierunek` hold their
// scheme positions and directions, also when the drawing could not be written. The scheme
// button stays down; the caller puts down the view it wants.
void make_scheme_positions(const std::function<void()> &make_drawing);

// The open project's scheme laid out apart from a drawing, as a drawing of the scheme view
// lays it out, in the scheme's frame, the project only read (the profiles' lengths, which
// tell the profiles placed, worked out in a copy of the profiles). The caller
// keeps it (keep_scheme_layout) for the nodes to hold it.
[[nodiscard]] SchemeLayout program_scheme_layout();
