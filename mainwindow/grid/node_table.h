#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <vector>

// The texts of the node grid `sg1`: row r from 2 on shows node r - 2 of the active
// profile. They are written from the node records by the cell-text function
// (mainwindow/cell_text.h) at every refresh; the records stay the truth, and nothing
// reads a value back from these texts.
class NodeGridCells {
public:
    // Rows of nodes (title rows not counted).
    int node_rows() const { return rows_; }
    // The text of column `l` for node row `node`; empty outside the table.
    QString text(int node, LogicalColumn l) const;
    // Whether the last refresh wrote column `l` (it skips the columns in the side panel).
    bool filled(LogicalColumn l) const { return filled_.test(to_index(l)); }

    // Makes `rows` empty node rows, none of the columns filled.
    void reset(int rows);
    void mark_filled(LogicalColumn l) { filled_.set(to_index(l)); }
    void set_text(int node, LogicalColumn l, QString text);
    // Empties every text; the row count stays.
    void clear();

private:
    int rows_ = 0;
    std::vector<QString> texts_; // column after column, rows_ texts each (refreshes go by column)
    std::bitset<column_count> filled_;
};
extern NodeGridCells sg1_cells;
// What grid row `node` (title rows not counted) shows in column `l`: the text of the last
// refresh, or, for a column laid into the grid since, the cell text of the active profile.
QString sg1_cell_text(int node, LogicalColumn l);
// No node rows, no column filled.
void reset_sg1_cells();

// Every change of the texts below tells the views (ProjectNotifier::grid_changed).

// Writes profile `from_tab` into the grid (every caller passes the active profile as both
// bounds): keeps the cursor where the new row count allows, sets the row count to the
// nodes + 2 (3 for a profile without nodes), writes the cell of every grid column of
// every node, stores the formula column's value in `user1` of every node, blanks the
// segment cells of the last row with `clear_last_row` and refreshes the side panel.
void odswiez_dane(uint16_t from_tab, uint16_t to_tab, bool clear_last_row);
// The same for the active profile without clearing the last row.
void odswiez_dane_aktywnego();
// Empties the texts of the node rows; the row count stays.
void czysc_dane();
// Tells the grid that its columns' colours may have changed (they are computed when a
// cell is drawn: files/cells/cell_text_style.h).
void koloruj_kolumny();
// The grid's cell selection (`sg1SelectCell`): (col, row) becomes the current cell and
// the whole selection, and the side panel shows the node of that row.
void sg1SelectCell(int col, int row);
