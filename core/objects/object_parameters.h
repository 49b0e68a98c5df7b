#pragma once
#include "core/model/project_state.h"
#include "core/records/mat_studzienka.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "geometry/point3d.h"

#include <QString>
#include <cstdint>

// Small queries on a node that the bill of materials, the drawing symbols and the earthwork
// volumes share. They read the project and change nothing. A profile or node index outside
// the project gives the "nothing" result of each query (0, (0, 0, 0), false).

// Parameter of a node's comment: the text after the first "@", cut at the first character
// that is not a digit, ",", "-", "." or "/", holds one number (s1) or two joined by "/"
// (s1, s2). co "s1" gives s1, "s2" gives s2, anything else 0. A missing or unreadable
// parameter reads 0 and then takes the kind's default (kind compared exactly): s1 0.2 for
// "rewizyjna" and "wodomierzowa", 0.5 for "rów", 80 for "hydrant nadz." and
// "hydrant podz.", 0.1 for "rynna"; s2 2000 for "rewizyjna" and "wodomierzowa".
// For manholes s1 is the inner size in metres and s2 the bottom ordinate.
double wyc_kol(const QString &oryg, const QString &obiekt, const QString &co);

// Width in metres of the pit of a catalogue manhole with `working_space` (m) left on each
// side: its inner diameter, two walls and the two spaces; with no space, the manhole's
// outer diameter.
double manhole_pit_width(const mat_studzienka &s, double working_space);
// The same of a chamber described by its comment ("rewizyjna", "wodomierzowa"): its inner
// size s1 and two walls of `wall` (m).
double chamber_pit_width(const QString &kom, const QString &obiekt, double wall, double working_space);

// Height in metres of a manhole described by its comment, node i of profile tab: the
// larger design terrain in effect minus the bottom, never below 0. The bottom is the
// comment's s2 when it differs from s1, else the smaller invert, and never above the
// smaller invert.
double wys_studz(uint16_t tab, uint16_t i);

// Drop at a catalogue manhole ("sump" exactly) of bottom ordinate rz_auto (m): x the
// diameter (mm) of the pipe that drops, y the drop height (m), z 0. When the previous
// segment falls towards the node and its inflow invert lies above the bottom, the inflow
// pipe drops; otherwise the outflow pipe, measured from the outflow invert. (0, 0, 0) for
// any other object.
Point3D przepad(uint16_t tab, uint16_t i, double rz_auto, const std::vector<odcinek> &profiles,
                int8_t slope_sign);

// Whether the pipe ordinate of profile tab's own reference (bottom, axis or top;
// kept_choices) jumps at node wez_: inflow and outflow compared to 0.1 mm.
bool jest_kaskada(uint16_t tab, uint16_t wez_, const std::vector<odcinek> &profiles,
                  uint16_t active, const Form1State &panel);

// How many drainage trenches end in a closing sump: the marked rows of `sg_LastSump`
// among the first `tb_DrainageTrenchAmount`.
uint8_t ile_koncowych_studz(const Form1State &panel);
