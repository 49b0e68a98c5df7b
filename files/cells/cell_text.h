#pragma once
#include "core/columns/column_ids.h"
#include "core/model/project_state.h"
#include "core/records/dwie_wart.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

#include <QString>
#include <cstdint>

class TCalcExpress;

// The text of a node-table cell: the one routine by which the node grid, the side panel,
// the clipboard, the questions and the exports turn a node record into what the user
// sees. It reads the node, the column model (decimals) and the options in force (pipe
// ordinate reference, slope unit, flow unit, empty-value marker) and writes nothing.
//
// Pairs are shown by `zlacz` with the column's decimals; an entered terrain or line
// whose both sides equal `opcja_zero` shows the value in effect instead; inverts and
// depths are shown at the chosen pipe reference; numbers use the system separator.

// The cell of node `wez` of profile `tab` in column `l`. Empty for a profile or node
// that does not exist. The count columns kol and osl count at the active profile. The
// formula column user1 is evaluated here (see formula_cell) without storing its value.
QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l);

// The same with a formula evaluator of the caller's, for refreshes of many nodes.
QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l, TCalcExpress &ce);

// What a cell's text is read from: the profiles, the active profile and the panel that
// shows its choices, the options. The node grid's cells are the open project's.
struct CellSource {
    const std::vector<odcinek> &profiles;
    uint16_t active_profile;
    const Form1State &panel;
    const TopcjeState &options;
    uint8_t zaglebienie;  // depths to the pipe reference (1) or the invert (0)
    double flow_factor;   // a flow in m³/h times this is in the unit shown
};
// The cell of node `wez` of profile `tab` of `source`'s profiles in column `l`.
QString tekst_komorki(uint16_t tab, uint16_t wez, LogicalColumn l, const CellSource &source);

// The formula column of one node: the formula of `opcja_calc_column_formula` with its
// separators made the system's, trimmed.
struct FormulaCell {
    QString filled;        // the formula as evaluated
    QString text;          // what the cell shows
    bool evaluated = false; // the filled text was evaluated: `value` is the node's new user1
    double value = 0.0;     // the value (0 when the evaluation failed)
};
// Empty formula: nothing evaluated, empty text. A filled text that is empty or holds a
// colon or a Latin letter is shown as it stands and not evaluated. Otherwise evaluated;
// a failure gives an empty text and the value 0. The formula's "@_" tags stay as they
// are here: the node grid and the side panel fill them first (templates/open_project/formula_column.h).
FormulaCell formula_cell(uint16_t tab, uint16_t wez, TCalcExpress &ce, const std::vector<odcinek> &profiles);
// The same for a formula whose tags are filled: separators made the system's, trimmed,
// shown or evaluated as above.
FormulaCell evaluate_formula_cell(const QString &formula, TCalcExpress &ce);
// Whether a filled formula is text (empty, or holding a colon or a Latin letter): a word or
// a clock time is shown, never computed.
bool shown_as_text(const QString &filled);

// Whether an entered terrain or line pair counts as not entered: both sides equal the
// empty-value marker `opcja_zero`.
bool pusta_para(const dwie_wart &w);

// The columns that hold the segment starting at a node; the last node starts none, so a
// refresh that clears the last row blanks them.
bool kolumna_odcinka(LogicalColumn l);

// A slope (per cent) in the unit of the slope list `cb_GradientMode` with the slope column's
// decimals: per cent, per mille, or the inverse n of a slope 1:n (100 / slope; 0 for a level
// pipe).
QString tekst_spadku(double spad);
