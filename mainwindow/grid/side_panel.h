#pragma once
#include "core/state/string_grid_state.h"
#include "files/cells/cell_text_style.h"

#include <QString>

// The side panel at the right edge of the data page: for the grid's current node, one row
// per node-table column that stands in the panel (caption, unit, value), under the name
// of the profile and the node's caption (`Form1.l_NodeNo`). The window shows this state;
// the column layout (mainwindow/column_layout.h) decides its rows.
struct PPanelState {
    bool Visible = true;    // the panel is open (`a_Panel` checked)
    QString st_ProfileName; // "name [profile number/profiles]"
    // Columns 0 caption, 1 unit, 2 value; row 0 the title row, then one row per column.
    StringGridState sag_Panel{3, 2, 1};
};
extern PPanelState p_Panel;
void reset_side_panel_state();

// Design-time widths of the panel grid's columns, pixels.
inline constexpr int sag_Panel_widths[3] = {100, 44, 70};
// Background of the panel's title cells.
inline const QColor kolor_tytulu_panelu{212, 208, 200};

// Refreshes the title and, for a node `n` of the active profile, the node caption and the
// value of every panel row (the cell texts of the node table); the grid's columns are not
// touched. A profile without nodes empties the values and shows the node caption with
// "[0/0]"; a node outside the profile (a
// negative one included) changes only the title. The count rows wait for the panel to
// be open.
void odcinek_2_panel(int n);

// Opens or closes the panel (`toggle`) and lays the columns out for the page showing;
// without `toggle` only the layout. Refreshes the panel for the grid's current node.
void panClick(bool toggle);

// Keys of the panel grid outside its editor: the right and left arrows step the grid's
// cursor to the next and the previous node; F4 and Esc lay the panel out again without
// opening or closing it (the focus then goes to the grid). True when the key was taken.
enum class PanelKey { right, left, f4, escape, copy, paste };
bool sag_PanelKeyDown(PanelKey key);

// Ctrl+C on the panel: the current row's value onto the clipboard.
void sag_PanelCopy();
// Ctrl+V on the panel: the clipboard's text into the current row, committed as if typed
// (a profile without nodes first gets one). Into a numeric row the text's decimal
// separators are made the system's, and the clipboard keeps the text so changed.
void sag_PanelPaste();

// Appearance of a panel cell: the grey title cells, and the value cells drawn as the
// grid draws the same column's cell of the current node.
CellStyle sag_PanelGetCellParams(int col, int row);
// Hint of a panel cell: over a row's caption the column's caption of the language file.
QString sag_PanelGetHintText(int col, int row);
