#pragma once
#include "core/columns/column_ids.h"
#include "core/model/undo_lists.h"

#include <QString>
#include <cstdint>

// Undo and redo of the project's changes. Each commit of a cell pushes the value the
// edited field holds before it changes; undo puts it back and moves the entry to the redo
// list, redo the other way round. A command over many nodes makes one entry of every field
// it changed (UndoStep); a command that changes whole profiles (deleting nodes, objects)
// one entry of the profiles as they were (ProfilesStep); a command of the main window over
// the whole project one entry of what it changed there (files/open_save/project_step.h).

// The value of logical column `l` of a node as an undo entry keeps it: the entered pair of
// ter, terp, dno, zag, fi, lin, lin2 and szer; the number of dlug, spad, flow, kat, odl,
// rad, rad_h and scale, and of the plan coordinate of wsplx or wsply (0 where it is not
// given, as the cell and the file hold it), as the left half (right half 0); the text of
// mat, obiekt, kom and wez. Other columns keep nothing.
void capture_value(LogicalColumn l, const wezel &w, dwie_wart &numb, QString &text);
// Writes a kept value back into the node (scale rounded in the rounding mode in force; a
// plan coordinate of 0 not given, the other coordinate as it stands).
void put_back_value(LogicalColumn l, wezel &w, const dwie_wart &numb, const QString &text);
// Notes in entry e how its edited profile stands now, at the end of the step that made it.
void note_left_value(tundo &e);

// The push: captures the value of slot c in node n of profile tab before an edit whose
// parsed pair is V and text T. Text columns make an entry when the text changes (never the
// object column), numeric columns when V differs from the kept pair in either half. The
// new entry goes in front of the undo list, which then keeps its newest 100 entries.
// Returns the entry made, or nullptr; it stays valid until the lists change again.
tundo *undo(GridSlot c, uint16_t tab, const dwie_wart &V, const QString &T, uint16_t n);
// Pushes an entry for slot c of node n of profile tab whatever the values, capturing from
// `before`, the node as it was: for an edit that changed the project although its typed
// value equalled the kept one (a pipe reference other than the bottom, another slope
// unit), so that no change escapes undo.
tundo *undo_push(GridSlot c, uint16_t tab, uint16_t n, const wezel &before);

// Pushes an entry that puts back the whole profiles `profiles` (found by their `idp`)
// when undone; listed under the name column of the first one. Returns the entry made.
tundo *undo_push_profiles(std::vector<odcinek> profiles);

// Pushes the entry of a command over the whole project (`kolejnosc` and `projekt` set as
// before the command, `profile` the profiles that differ from the project as it now is,
// `ustawienia` the settings that changed), named `opis`; an entry of settings alone needs
// no `projekt`; one with neither is not pushed. When `scalanie` is not empty and equals
// the key of the newest entry, nothing is pushed either: that entry already puts back
// what stood before. Returns the entry made, or nullptr.
tundo *undo_push_project(tundo e);
// Whether a step keyed `scalanie` would go into the newest entry (which already puts back
// what stood before), so that it needs no picture of its own.
bool undo_merges(const QString &scalanie);

// The text the status bar names a step by: its command's caption, or for the edit of a
// cell the column's caption, the node and the profile ("Rzędna terenu, węzeł K3, profil S1").
QString opis_kroku(const tundo &e);

// What the status bar says after an undo (the entry it moved to the redo list: "Cofnięto:
// …") or a redo (`redone`: the entry moved back to the undo list, "Ponowiono: …"); empty
// when that list is empty.
QString undo_hint(bool redone);

// Undo and redo: the newest entry of the list puts its value (and the other changes of its
// edit) back into its node, then holds the value it replaced and moves to the front of the
// other list. The entry's profile becomes the active one and is shown again (views are
// told nodes_changed); it needs no recomputation, as the entry puts back every value its
// edit's recomputation changed. An entry whose
// profile or node no longer exists is dropped and the next one is taken. Return the index
// of the profile changed, or -1 when the list held no entry that could be applied.
int cofnij();
int ponow();

// Whether undo and redo have an entry (the actions are enabled exactly then).
bool can_undo();
bool can_redo();
