#pragma once
#include <QString>
#include <cstdint>

// Reverses profile `odc_nr` so that it runs from its last node to its first:
//  - the node records change order, and each node exchanges the before and after sides
//    of its terrain, line, invert and depth pairs;
//  - every segment moves with its segment, read backwards (slope and plan differences
//    negated): the segment between new nodes o and o + 1 is the old one between the same
//    two nodes; the last node keeps the unused segment values of the old last node;
//  - every object stays on its node record with its name, comment and variables, a
//    tank-like one too (a move to a neighbouring node could not be undone by a second
//    reversal: tanks on the last two nodes would both land on the new first node);
//  - chainages are mirrored, so the first node keeps the profile's starting chainage and
//    every length stays;
//  - annotations keep their reference nodes and their distances change direction (a
//    tube or terrain description now starts at its former end); plot boundaries exchange
//    their left and right texts, extra ordinates their two values;
//  - the flow direction `pl2r_wart` is inverted (and the panel's buttons follow when the
//    profile is the active one).
// Then the profile is recomputed (przelicz, which tells the views) and its annotation
// chainages refreshed. Reversing twice gives back the profile. A profile without nodes
// or an index outside the project does nothing.
void odwroc_kolejnosc(uint16_t odc_nr);
