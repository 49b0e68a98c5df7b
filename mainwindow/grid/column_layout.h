#pragma once
#include "core/columns/column_ids.h"

#include <optional>
#include <vector>

// The split of the 27 node-table columns between the node grid `sg1` (slots below the
// grid count G, grid column s = slot s) and the side panel `sag_Panel` (the other slots,
// panel row s - G + 1 below its title row), and every way the user changes it: moving a
// column within the grid or a row within the panel, moving a column across, resizing.
// Every change keeps `kolejnosc_kolumn` a permutation of the columns with the grid
// entries first, so that every column keeps exactly one place.

struct ColumnLayoutState {
    // The preview page: every column is a panel row and the grid has one empty column.
    bool all_in_panel = false;
    // Grid columns that show a column (G); 0 while all are in the panel.
    int grid_columns = 14;
};
extern ColumnLayoutState uklad_kolumn;
void reset_column_layout_state();

// Lays out the grid and the panel from `kolejnosc_kolumn` (an order that breaks the
// invariant is replaced by the default first) and rebuilds `pozycje_kolumn`,
// `miejsca_dziesietne_kolumn` and `kolumny_tekstowe`. Sets `sg1.ColCount` and the panel's
// rows and captions, gives every grid column without a width its default width, refreshes
// the side panel for the grid's current node and, unless `only_reindex`, colours the grid
// columns. `all_in_panel` lays every column into the panel (preview page).
void przypisz_kolumny(bool all_in_panel, bool only_reindex);
// The layout of the page showing: all into the panel on the preview page.
void przypisz_kolumny_strony();

// The slot shown by grid column `col`, none for a column that shows nothing.
std::optional<GridSlot> grid_column_slot(int col);
// The slot shown by panel row `row` (rows from 1; row 0 is the title), none for the title
// row and for the one empty row of a panel that shows no column.
std::optional<GridSlot> panel_row_slot(int row);
// The panel row that shows `slot`; none when the slot is a grid column.
std::optional<int> slot_panel_row(GridSlot slot);

// The grid has moved its column `from` to `to` (slots). Takes the entry out of the order,
// closes the gap and puts it at `to`; a slot above 26 changes nothing. An entry moved
// among the entries of the other side takes that side, so that all grid entries stay
// before the panel entries. Then the maps are rebuilt (only_reindex).
void sg1ColumnMoved(int from, int to);
// The panel has moved its row `from` to `to` (rows counted with the title row).
void sag_PanelRowMoved(int from, int to);
// Moves the grid's current column to the end of the panel; nothing with one grid column.
void mi_col2panelClick();
// Moves the panel's current row to the end of the grid; nothing when the panel would be
// left without a row, or on the title row.
void mi_col2dataClick();

// Takes the grid's column widths (pixels, by grid column) into `szerokosci_kolumn_biezace`
// of the columns they show. Nothing while every column is in the panel.
void sg1ColWidthsChanged(const std::vector<int> &widths);
// One grid column resized by the user.
void sg1_column_resized(int col, int width);
