#pragma once
#include "core/columns/column_ids.h"

#include <QChar>
#include <QString>

// The bulk change "Zmień wartość" (window `TtNewValue`, "Zmiana wartości") without its
// widgets: one node column set to a value, multiplied or shifted, in the grid's selected
// rows or in the whole column of the current profile, of the profiles of its network type
// or of every profile, optionally only where the present value is less than, equal to or
// greater than a given one. A text column takes a text, optionally only where the present
// text equals a given one. The dialog keeps its state between uses. The whole change is
// one undo step.
struct TtNewValueState {
    int Tag = 0;                          // the slot of the column changed
    int rg_ChangeInSelection_Column = 0;  // 0 the selected rows, 1 the whole column
    QString column_item;                  // item 1 of it: "kolumnie: ..."
    int rg_ChangeInCurrent_All = 0;       // 0 current profile, 1 its network type, 2 all
    bool rg_ChangeInCurrent_All_Enabled = false;
    QString profiles_item;                // item 1 of it: "profilach typu: ..."
    int rg_NewValue = 0;                  // 0 set, 1 multiply, 2 add
    bool rg_NewValue_Enabled = true;
    QString e_NewValue;
    bool cb_CondLowerThan = true;
    bool cb_CondEqual = true;
    bool cb_CondBiggerThan = true;
    bool cb_CondLowerThan_Enabled = true;
    bool cb_CondBiggerThan_Enabled = true;
    QString e_CurrentValue;
};
extern TtNewValueState tNewValue;
void reset_tnewvalue_state();

// Whether the dialog's column is a text column.
bool tnewvalue_textual();

// Opening on slot `slot` whose current cell shows `cell_text` (`mi_ChangeValueClick`): the
// column and its kind; an empty new value takes the cell's text.
void mi_ChangeValueClick(GridSlot slot, const QString &cell_text);
// Showing (`FormShow`): the captions with the column and the network type, and what a text
// column cannot use disabled.
void TtNewValue_FormShow();
// The range chosen: the profile choice only for the whole column of a project of several
// profiles.
void rg_ChangeInSelection_ColumnClick();
// A key typed into either edit: in a number column "," and "." become the decimal separator.
QChar e_NewValueKeyPress(QChar key);

// OK: changes the nodes, recomputes the current profile and makes one undo step. A new
// value of a number column that is not a number, or that the column refuses
// (column_refuses: beyond the measures of a network, or no X scale) or makes a value it
// refuses by the multiply or the add, shows
// the number-format message, changes nothing and returns false (the dialog stays open). `first_row` and `last_row` are the
// grid's selected rows (node index + 2).
bool TtNewValue_OK(int first_row, int last_row);
