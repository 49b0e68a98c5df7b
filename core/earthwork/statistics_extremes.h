#pragma once
#include "core/columns/column_ids.h"
#include "core/model/project_state.h"
#include "core/state/option_globals.h"

#include <cstdint>

// Extremes of one node-table column over one profile, for the statistics and the drawing.
// `kolumna` is a grid slot; it is matched against the slots (`pozycje_kolumn`) of the
// columns ter, terp, dno, zag, dlug and spad. The node where the extreme of zag, dlug or
// spad occurs is written into the profile (`nr_zaglebienia_maks`, `nr_odcinka_maks`,
// `nr_spadku_maks`, `nr_zaglebienia_min`, `nr_spadku_min`; 0 when no node qualifies); the
// first node with the extreme wins. A profile index outside the project counts as a
// profile without nodes.

// The largest value: of each node's ter_ef, terp_ef, dno or zag pair the larger side; of
// each segment (every node but the last) its length dlug or its absolute slope spad.
// -1e10 (`maximum_start`) when there is no value or the slot is none of those columns.
double max(GridSlot kolumna, uint16_t odcinek, std::vector<struct odcinek> &profiles);
// The same largest value for a reader that leaves the profiles as they are: no node field
// is written.
double max(GridSlot kolumna, uint16_t odcinek, const std::vector<struct odcinek> &profiles);

// The smallest value: ter and terp over the vertices of the profile's prepared existing-
// and design-terrain lines (extra ordinates included, the smaller side of each), dno and
// zag over the nodes, dlug and the absolute spad over the segments. 0 when there is no
// value or the slot is none of those columns. The shortest segment has no node field; the
// longest segment's `nr_odcinka_maks` is left alone.
double min(GridSlot kolumna, uint16_t odcinek, std::vector<struct odcinek> &profiles);
// The same smallest value for a reader that leaves the profiles as they are: no node field
// is written, and a terrain line let go is built for the read and not kept.
double min(GridSlot kolumna, uint16_t odcinek, const std::vector<struct odcinek> &profiles);

// The comparison level of profile p, m above datum, from which its sheet draws every
// ordinate: its own (`poziom_wart`) while `poziom` is set, else the lowest ordinate of the
// column the options name (`opcja_AODDependency`: existing terrain, design terrain or pipe
// invert) less `opcja_AODDistanceFrom`, rounded to the nearest integer with halves to
// even. A value computed for the view: the drawing does not write it into the profile.
// 0 for a profile that does not exist.
double poziom_porownawczy_profilu(uint16_t p, std::vector<odcinek> &profiles,
                                  uint8_t aod_dependency, double aod_distance);
// The same for a reader that leaves the profiles as they are (the drawing).
double poziom_porownawczy_profilu(uint16_t p, const std::vector<odcinek> &profiles,
                                  uint8_t aod_dependency, double aod_distance);
