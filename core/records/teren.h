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
    uint8_t aktywny = 0;   // 1: vertex made from a node; 0: made from an extra ordinate
    QString opis;          // label of an ordinate vertex; empty for a node vertex
    uint16_t nr_wezla = 0; // index of the source node, or of the ordinate in `rzedne`
};
