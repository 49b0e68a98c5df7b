#pragma once
#include "core/model/wezel.h"

// A node record holds two things: the node itself and the pipe segment that starts at it.
// Operations that change the order of nodes (reversal) or fuse two nodes into one (join)
// move the segment apart from the node; these helpers name the two parts once.

// Copies the values of the segment that starts at `from` onto `to`: length, bend arc
// length, slope, material, diameter pair, trench width pair, vertical and horizontal bend
// radii, pipe system (id and indices), X scale, plan differences and direction, bend arc
// centre, drawing length per metre and the segment's earthwork. The node's own values
// (id, name, object, chainage, angle, terrain, inverts, flows, coordinates ...) stay.
void copy_segment(wezel &to, const wezel &from);

// The segment read backwards: slope and plan differences change sign. The direction
// `kierunek` (an arc tangent of dy/dx) and bend radii stay: a sag stays a sag seen from
// the other end.
void turn_segment(wezel &w);

// Exchanges the before and after sides of every value pair that lies on both sides of
// the node: terrain, design terrain and the two auxiliary lines (as entered and in
// effect), inverts and depths. The segment pairs (`fi`, `szer`) and the scratch pair
// `temp` are not sides of the node and stay.
void swap_node_sides(wezel &w);
