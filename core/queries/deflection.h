#pragma once
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

#include <cstdint>

// The deflection of the pipe at node i of profile tab as the profile sheet shows it, in
// degrees with the sign of `kat`. None (0) at the first and the last node: there `kat` is
// the direction of the first segment or the angle against another profile, not a bend of
// this pipe. An angle that the recomputation takes from plan coordinates is known only as
// well as the coordinates are: each may lie half a unit of its last decimal off, that
// decimal taken as the centimetre or finer, which turns each segment by up to 2 sqrt(2)
// half-units over its length. A deflection within the sum of the two turns is no bend (0); a larger one is
// taken to the finest power of ten of a degree not below that sum, so that every digit it
// keeps is one the coordinates resolve: a 15° bend surveyed to the centimetre over 40 m
// segments reads 15.0°, not 14.999° or 15.010°. An angle entered by hand is shown as it
// is. 0 for a profile or node outside the project.
double shown_deflection(uint16_t tab, uint16_t i, const std::vector<odcinek> &profiles,
                        uint16_t active, const Form1State &panel,
                        const TopcjeState &options);
