#pragma once
#include "files/cells/cell_text.h"

#include <cstdint>

// The user formula column of node `wez` of profile `tab`: the formula
// `opcja_calc_column_formula` with its "@_" tags filled for the node (plain text, left
// values of two-sided quantities), then shown or evaluated as `evaluate_formula_cell` does.
// Empty formula or no such node: nothing evaluated, empty text.
FormulaCell formula_cell_filled(uint16_t tab, uint16_t wez, TCalcExpress &ce);
