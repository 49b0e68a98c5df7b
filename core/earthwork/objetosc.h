#pragma once
#include "core/records/earthwork_slots.h"

#include <array>
#include <cstdint>
#include <vector>

class EarthworkObjectLookup;
struct odcinek;
struct projekt;

// The earthwork slots that make up a profile's totals (and the project's sums): turf,
// walls, excavation, surround, bedding, drain length, embankment, exchanged soil and
// footprint. A node's surround enters its profile's total only when it is not negative.
inline constexpr std::array<std::size_t, 9> earthwork_total_slots = {
    slot::powierzchnia_darni, slot::powierzchnia_scian, slot::objetosc_wykopow,
    slot::objetosc_obsypki,   slot::objetosc_podsypki,  slot::dlugosc_drenazu,
    slot::objetosc_nasypow,   slot::objetosc_wymiany,   slot::powierzchnia_uzbrojenia,
};

// Earthwork quantities of one profile (all lengths m, areas m², volumes m³). Resets and
// recomputes every node's `objetosci_odcinka` (the trench of the segment that starts at
// the node plus the objects assigned to it) and the profile's `objetosci`,
// `objetosc_osadnikow` and `objetosc_wykopu_osadnikow`.
// Requires: the profile recomputed, its existing- and design-terrain lines prepared
// (`przygotuj_linie_terenu` modes 0 and 8) and the manhole entries refreshed (each
// manhole's `do_objetosci` set once per run; counting a manhole clears it).
// The trench runs along the volume line (mode 50), which it prepares: each stretch between
// consecutive vertices adds to the node that owns it (the last node vertex at or before
// its start). A profile index outside the project does nothing.
void objetosc(uint16_t odcinek);

// The same, finding node objects through `lookup` (one lookup serves a pass over the
// project).
void objetosc(uint16_t odcinek, EarthworkObjectLookup &lookup);
// The same for profile `tab` of `profiles`, with `project`'s manholes (`lookup` made on
// them).
void objetosc(std::vector<odcinek> &profiles, projekt &project, uint16_t tab, EarthworkObjectLookup &lookup);
