/*
 * Holds the grid's state in one global and keeps its current cell and selection in step.
 */
#include "core/sg1_state.h"

Sg1State sg1;

void reset_sg1_state() { sg1 = Sg1State(); }

void Sg1State::select_cell(int col, int row)
{
    Col = col;
    Row = row;
    // Both corners are the same cell, so a wider selection shrinks to it.
    Selection = GridRect{col, row, col, row};
}
