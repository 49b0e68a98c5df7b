#pragma once
#include <QString>
#include <cstdint>

// Reverses profile `odc_nr` so that it runs from its last node to its first:
//  - the node records change order, and each node exchanges the before and after sides
//    of its terrain, line, invert and depth pairs;
//  - every segment moves with its segment, read backwards (slope and plan differences
//    negated): the segment between new nodes o and o + 1 is the old one between the same
//    two nodes; the last node keeps the unused segment values of the old last node;
//  - a tank-like object at an inner node moves, with its name and comment, to the node
//    before it (the start of the segment it sits on) and its tank record follows it;
//  - chainages are mirrored, so the first node keeps the profile's starting chainage and
//    every length stays;
//  - annotations keep their reference nodes and their distances change direction (a
//    tube or terrain description now starts at its former end); plot boundaries exchange
//    their left and right texts, extra ordinates their two values;
//  - the flow direction `pl2r_wart` is inverted (and the panel's buttons follow when the
//    profile is the active one).
// Then the profile is recomputed (przelicz, which tells the views) and its annotation
// chainages refreshed. Reversing twice gives back the profile, except that a
// tank-like object on the second-to-last node comes back on the last node. A profile
// without nodes or an index outside the project does nothing.
void odwroc_kolejnosc(uint16_t odc_nr);

// Whether the node kind counts as tank-like for the reversal: it contains a tank-part
// drawing block name ("epurbloc", "sl-fe", "sl-sg") or belongs to the tank-like group.
bool tank_like_for_reversal(const QString &obiekt);
