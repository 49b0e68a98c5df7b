#pragma once
#include "core/records/dwie_wart.h"

#include <QString>
#include <cstdint>

// One vertex of a prepared polyline (existing terrain, design terrain, line 1, line 2,
// invert). Rebuilt from the nodes before each use; never stored. A line's value at a
// chainage runs linearly from `wart`.s2 of vertex i to `wart`.s1 of vertex i + 1.
struct teren {
    double odl = 0.0;      // chainage of the vertex, m
    dwie_wart wart_wpis;   // the entered value of the mode's node column
    dwie_wart wart;        // the value in effect
    double lewa = 0.0;     // left half-width (or depth before the node in the volume mode), m
    double prawa = 0.0;    // right half-width (or depth after the node), m
    QString opis;          // label of an ordinate vertex; empty for a node vertex
    uint16_t nr_wezla = 0; // index of the source node, or of the ordinate in `rzedne`
    uint8_t aktywny = 0;   // 1: vertex made from a node; 0: made from an extra ordinate
};

// A profile keeps its prepared lines, one vertex per node: the narrow fields go last, so
// that the vertex carries no padding between them.
static_assert(sizeof(teren) <= 88, "the line vertex grew: see the comment above");

// The quantity of a prepared line (przygotuj_linie_terenu).
namespace line_mode {
inline constexpr uint8_t existing_terrain = 0; // `ter` / `ter_ef`, kept in `linia_terenu`
inline constexpr uint8_t invert = 1;           // `dno`, nodes only, not kept
inline constexpr uint8_t line_1 = 3;           // `lin` / `lin_ef`, kept in `linia1`
inline constexpr uint8_t line_2 = 4;           // `lin2` / `lin2_ef`, kept in `linia2`
inline constexpr uint8_t design_terrain = 8;   // `terp` / `terp_ef`, kept in `linia_terenu_proj`
// Existing terrain in effect as the entered pair and design terrain in effect as the pair
// in effect, with the depths below the terrain as half-widths; not kept.
inline constexpr uint8_t volumes = 50;
} // namespace line_mode
