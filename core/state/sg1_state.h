#pragma once
#include <cstdint>

// The node grid's cursor, selection and size (the cells themselves are derived from the
// node records by the cell-text function). Row r from FixedRows on holds node r - 2 of
// the active profile; rows 0 and 1 are the column captions and units.
struct Sg1State {
    struct GridRect {
        int Left = 0;
        int Top = 2;
        int Right = 0;
        int Bottom = 2;
        bool operator==(const GridRect &) const = default;
    };

    int FixedRows = 2;
    int FixedCols = 0;
    int RowCount = 3; // an empty profile still shows one empty node row
    int ColCount = 1;
    int Row = 2;
    int Col = 0;
    GridRect Selection;
    int TopRow = 2;
    int LeftCol = 0;
    bool EditorMode = false; // a cell is being edited
    int FontSize = 8;        // points (column titles stay at 8)
    int DefaultRowHeight = 16; // pixels

    // Makes (col, row) the current cell and the whole selection.
    void select_cell(int col, int row);
    // The node of the current row, or -1 on a title row.
    int current_node() const { return Row >= FixedRows ? Row - FixedRows : -1; }
};

// The node grid, from start-up to exit.
extern Sg1State sg1;
// Cell typing: 1 when a second value separator may be typed into a cell; the
// recomputation sets it at its start.
extern uint8_t drugi_separator_dozwolony;
// Puts the grid state and the typing flag back into their initial state.
void reset_sg1_state();
