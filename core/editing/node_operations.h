#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <cstdint>

// Whole-node operations of the node table: deleting nodes, the clean-up of empty nodes,
// the node clipboard `schowek_wezla`, copying a column's value to the neighbouring node,
// and appending many empty nodes at once. None of them makes an undo entry: the commands
// that call them do.

// Deletes nodes first .. last of profile p (both clamped to the profile; nothing when
// last < first). Each deleted node first lets go of everything attached to it by its id,
// so that a later node given the same id inherits nothing: the crossings, protective
// tubes, cross sections, terrain descriptions, plot boundaries and extra ordinates placed
// at it are left unplaced (node id 0), crossings of other profiles linked to it lose their
// link, its key leaves the manholes' inlet lists, its manhole (kind "sump") is deleted
// through usun_studzienke without a question of its own, its tank records are removed
// and the profile forgets its scheme values. When p is the active profile
// it is recomputed. Returns the number of nodes deleted.
int usun_wezly(uint16_t p, int first, int last);

// Whether a node holds nothing the user entered: no name, object, comment or object
// variables, no entered terrain, design terrain or line values, no length, no plan
// coordinate (one given alone counts), inflow, angle, bend radii or X scale, no invert or
// depth that the profile keeps as entered by hand, and no annotation, tank record or
// manhole attached to it.
bool wezel_pusty(uint16_t p, uint16_t n);

// Deletes, in every profile of at least two nodes, from the last node to the first, every
// node that is not the last one and holds nothing the user entered (wezel_pusty).
void kasowanie_pustych();

// Node R - 2 of profile p into the node clipboard, when it exists, with the scheme's
// values the profile keeps for it (schowek_opisu_schematu).
void kopiuj_wezel(uint16_t p, int R);
// The node clipboard into the node of the grid's current row of the active profile (the
// pre-edit step first gives an empty profile a node); the node keeps its own id, so what
// is placed at it stays, and takes the scheme's values of the copied node as it takes its
// other values. The profile is recomputed. False when the clipboard is empty.
bool wklej_wezel();

// Copies the value of logical column l from node `from` to node `to` of profile tab as the
// column stores it (the entered pairs, not the values in effect; the object kind without
// its variables; a plan coordinate as the node holds it, none where it has none, the other
// coordinate of `to` kept); pipe, kol, osl, sflow and user1 copy nothing. Then recomputes
// the profile for that column. False when either node does not exist.
bool kopiuj_do_sasiada(uint16_t tab, int from, int to, LogicalColumn l);

// Appends `count` empty nodes at the end of the active profile as node insertion does,
// recomputing once at the end; stops at the profile's limit. Returns how many were added.
std::size_t dodaj_puste_wezly(std::size_t count);
