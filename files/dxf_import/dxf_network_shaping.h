#pragma once
#include <QChar>

// Shaping the profiles of a DXF plan import into a network. The import's own profiles
// are those with `przed_importem` 0; the others belong to the project.
//  1. Common nodes: nodes of two profiles at the same plan point (x and y exactly) get
//     one name: the name one of them has, else the network letter followed by the next
//     free number. Project profiles take part only with `force_names`.
//  2. The profiles are ordered by node count, most first (equal counts keep their order).
//  3. An imported profile is cut at an inner node that bears the name of a node of
//     another imported profile (the first profile in the order is never cut there).
//  4. Loose starts and ends (unnamed end nodes) are cut off at the nearest named node
//     when another node of the profile is named too.
//  5. Imported profiles meeting end to end at a name that is no inner node of any
//     profile are joined (turned round where needed): first those named at both ends,
//     then, after ordering again, any.
//  6. Imported profiles left without nodes are deleted; the others are turned so that a
//     named end comes last rather than first, get the network type `network_letter`, are
//     recomputed (lengths, angles and chainages from their plan coordinates), moved next to the profile they branch
//     from, named "profil" with the next free numbers, get their flow direction (storm
//     water and sewers: towards the named end) and their node ids 1, 2, 3, ...
void shape_imported_network(QChar network_letter, bool force_names);
