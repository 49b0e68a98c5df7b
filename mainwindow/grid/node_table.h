#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <bitset>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The texts of the node grid `sg1`: row r from 2 on shows node r - 2 of the active
// profile. A refresh only says which profile the rows show and which columns are filled;
// a text is made from the node record by the cell-text function (files/cells/cell_text.h)
// when something first reads it (the rows on screen, a copy, an export), and kept until
// the next refresh, so that a refresh costs the same for a profile of any length. The
// records stay the truth, and nothing reads a value back from these texts.
class NodeGridCells {
public:
    // Rows of nodes (title rows not counted).
    int node_rows() const { return rows_; }
    // The text of column `l` for node row `node`; empty outside the table, in a column the
    // last refresh did not fill and in a row past the profile's nodes.
    QString text(int node, LogicalColumn l) const;
    // Whether the last refresh filled column `l` (it skips the columns in the side panel).
    bool filled(LogicalColumn l) const { return filled_.test(to_index(l)); }

    // Makes `rows` empty node rows showing no profile, none of the columns filled.
    void reset(int rows);
    // Makes `rows` node rows showing profile `tab`, none of the columns filled.
    void show(uint16_t tab, int rows);
    void mark_filled(LogicalColumn l) { filled_.set(to_index(l)); }
    // A text that stands in place of the record's until the next refresh, also in a
    // column the refresh did not fill (one in the side panel then) once it is laid into
    // the grid (sg1_cell_text).
    void set_text(int node, LogicalColumn l, QString text);
    // The text set for node row `node` of column `l`; nullptr where none was set.
    const QString *set_text_of(int node, LogicalColumn l) const;
    // The texts of the formula column, node by node, as the refresh evaluated them.
    void set_formula_texts(std::vector<QString> texts) { formula_texts_ = std::move(texts); }
    // Empties every text; the row count stays.
    void clear();

private:
    static std::uint64_t key(int node, LogicalColumn l)
    {
        return static_cast<std::uint64_t>(node) * column_count + to_index(l);
    }
    QString made_text(int node, LogicalColumn l) const;

    int rows_ = 0;
    std::optional<uint16_t> tab_; // the profile the rows show
    std::bitset<column_count> filled_;
    std::unordered_map<std::uint64_t, QString> set_texts_;
    std::vector<QString> formula_texts_;
    // The texts made since the refresh, up to a bound (a copy of a long profile's columns
    // makes its texts without keeping them).
    mutable std::unordered_map<std::uint64_t, QString> made_;
};
extern NodeGridCells sg1_cells;
// What grid row `node` (title rows not counted) shows in column `l`: the text of the last
// refresh, or, for a column laid into the grid since (the columns come back from the
// side panel as the preview page is left), the text the refresh set (the blank segment
// cells of the last row), else the cell text of the active profile.
QString sg1_cell_text(int node, LogicalColumn l);
// No node rows, no column filled.
void reset_sg1_cells();

// Every change of the texts below tells the views (ProjectNotifier::grid_changed).

// Shows profile `from_tab` in the grid (every caller passes the active profile as both
// bounds): keeps the cursor where the new row count allows, sets the row count to the
// nodes + 2 (3 for a profile without nodes), fills every grid column (its texts made as
// they are read), stores the formula column's value in `user1` of every node, blanks the
// segment cells of the last row (the last node starts no segment) and refreshes the side
// panel. Without `clear_last_row` (the refresh after a cell typed in, say) the last row
// keeps them while the cursor stands in one of them: what is typed there for the segment
// an appended node will start stays in view.
void odswiez_dane(uint16_t from_tab, uint16_t to_tab, bool clear_last_row);
// The same for the active profile without `clear_last_row`.
void odswiez_dane_aktywnego();
// Empties the texts of the node rows; the row count stays.
void czysc_dane();
// Tells the grid that its columns' colours may have changed (they are computed when a
// cell is drawn: files/cells/cell_text_style.h).
void koloruj_kolumny();
// The grid's cell selection (`sg1SelectCell`): (col, row) becomes the current cell and
// the whole selection, and the side panel shows the node of that row.
void sg1SelectCell(int col, int row);
