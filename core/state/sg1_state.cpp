/*
 * Holds the one node grid state; selecting a cell shrinks the selection to it.
 */
#include "core/state/sg1_state.h"

Sg1State sg1;
uint8_t drugi_separator_dozwolony = 0;

void reset_sg1_state()
{
    sg1 = Sg1State();
    drugi_separator_dozwolony = 0;
}

void Sg1State::select_cell(int col, int row)
{
    Col = col;
    Row = row;
    Selection = GridRect{col, row, col, row};
}
