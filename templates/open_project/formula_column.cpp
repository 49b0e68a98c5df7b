/*
 * Fills the tags of the user's formula for one node and hands the resulting text to the cell
 * evaluator; an empty formula is answered before the work of gathering the project begins.
 */
#include "templates/open_project/formula_column.h"

#include "core/queries/lookups.h"
#include "core/state/option_globals.h"
#include "templates/open_project/open_project_tags.h"

FormulaCell formula_cell_filled(uint16_t tab, uint16_t wez, TCalcExpress &ce)
{
    if (opcja_calc_column_formula.isEmpty())
        return FormulaCell{};
    const TagProject project = open_project_for_tags();
    if (!node_at(tab, wez, project.profiles))
        return FormulaCell{};
    const TagContext node{.l1 = tab, .l2 = wez, .l4 = 1, .project = project};
    return evaluate_formula_cell(wypelnij_linie(opcja_calc_column_formula, QStringLiteral("txt"), node), ce);
}
