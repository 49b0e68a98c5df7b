#pragma once
#include "core/columns/column_ids.h"

#include <QChar>
#include <QString>

// The editing commands of the node grid `sg1`, without the widgets: the commit of an
// edited cell, the key filter of cells, copying a value to the neighbouring node, the cell
// clipboard (copy, cut and paste through the system clipboard), node deletion with its
// question, and the cell selection's side effects. The window calls these from its events
// and commands; each changes the records, which the notifier then shows.

// The end of an in-place edit of grid cell (col, row) with the editor's text: the commit
// of the slot shown there for node row - 2.
void sg1AfterEdit(int col, int row, const QString &text);
// The end of an edit of side-panel row `panel_row`: the commit for the grid's current node.
void sag_PanelAfterEdit(int panel_row, const QString &text);

// Where a cell edit was made: the profile (by its id, which a move of the profiles keeps)
// and the node (by its id, which an insert or a delete of other nodes keeps) of the cell
// when its editor opened. An edit ends later than the event that opened it (a key
// handled first, a question held until a menu closes): its commit goes where it was
// made, not to whatever the grid shows by then.
struct CellEditPlace {
    int profile_id = -1; // `idp`; -1: no profile
    int node_id = -1;    // `id`; -1: the profile had no node (the first value typed makes one)
};
// The place of node `node` of the active profile (none: the profile's first node to come).
CellEditPlace cell_edit_place(int node);
// Commits `text` typed into slot `slot` at `place`. A profile without nodes gets its first
// node from the first value typed, when it is the one shown; an empty text (nothing typed)
// adds none, and a text the commit refuses adds none and is reported. An edit whose
// profile or node is gone writes nothing. True when the commit was made.
bool commit_cell_edit(const CellEditPlace &place, GridSlot slot, const QString &text);
// Whether that commit may stop for the user (commit_may_stop of its profile and node).
bool cell_edit_may_stop(const CellEditPlace &place, GridSlot slot, const QString &text);

// The key filter of a cell being edited in `slot` whose editor holds `cell_text`: returns
// the character to insert (a "." or "," becomes the system's decimal separator in numeric
// slots) or QChar(0) for a refused one. Numeric slots take Backspace, Enter, "-", "/", the
// digits, "m" and the decimal separator; one "/" and, before it and after it, one decimal
// separator each. A node name takes at most 10 characters.
QChar sg1KeyPress(GridSlot slot, QChar key, const QString &cell_text);

// Alt+Down / Alt+Up: the value of the current column copied into the next / previous node,
// one undo step. False on the last / first row.
bool copy_to_neighbour(bool down);
// A new node at the end of the active profile (na_koncu) or before the current row, as one
// undo step; false when the profile is full.
bool node_new_step(bool na_koncu);

// The text of the selected cells (rows top to bottom, cells left to right): a TAB after
// every cell when more than one column is selected, CR LF after every row, and the trailing
// TABs, line breaks and blanks removed (leading ones stay, so that empty first cells keep
// their places). A single object cell gives its object reference instead, when it has one.
QString cell_copy_text();
// `a_CellCopy`: the selected cells onto the system clipboard.
void a_CellCopyExecute();
// `a_CellCut`: copies, then empties and commits every selected cell.
void a_CellCutExecute();
// `a_CellPaste`: the clipboard's lines into the current column from the current row down,
// each line committed as if typed; one value (one line) into a selection of several cells
// fills every selected cell. An empty clipboard or text of several columns (with a
// TAB) pastes nothing;
// overwriting values asks "msg_MultiRowPasteQuestion"; missing rows are appended as empty
// nodes. A text of the form kind|integer|integer pasted into the object column takes the
// referenced object over into the current node.
void a_CellPasteExecute();

// Deletes nodes first .. last of profile p (node indices), asking first unless `quiet`
// ("msg_NodeDeleteQuestion" / "msg_NodesDeleteQuestion" with the terrain and name cells;
// the one question covers their manholes too), as one undo step. Nothing while a cell is
// being edited or when p has no nodes. True when deleted.
bool usun_wezel(uint16_t p, int first, int last, bool quiet);
// `a_NodeDelete`: the nodes of the selected rows of the active profile.
bool a_NodeDeleteExecute();

// What selecting cell (col, row) does besides moving the cursor: the snapshot of the node
// entered is taken. Moving the cursor is no change of the project.
void sg1_cell_entered();
