/*
 * Computes a node's formula cell by filling the tags of the formula option as plain text and
 * evaluating the result with the caller's ce.
 */
#include "templates/formula_column.h"

#include "core/queries/lookups.h"
#include "core/state/option_globals.h"
#include "templates/tag_engine.h"

FormulaCell formula_cell_filled(uint16_t tab, uint16_t wez, TCalcExpress &ce)
{
    // Without a formula or an existing node the cell stays at its defaults and nothing is
    // evaluated.
    if (opcja_calc_column_formula.isEmpty() || !node_at(tab, wez, odcinki))
        return FormulaCell{};
    return evaluate_formula_cell(wypelnij_linie(opcja_calc_column_formula, QStringLiteral("txt"), tab, wez, 0, 1), ce);
}
