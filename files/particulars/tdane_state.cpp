/*
 * Builds the global object that holds the state of the dialog's controls and fills its title cells
 * with built-in texts. Logic and window share this one object, and a reset assigns a freshly built
 * value to it, so references to `tdane` stay valid.
 */
#include "files/particulars/tdane_state.h"

#include "files/particulars/designer_lines.h"
#include "files/particulars/project_particulars.h"

namespace {
// Built-in row titles; the language file may replace them.
const char *const main_data_titles[particulars_rows + 1][2] = {
    {"Parametr", "Wartość"},
    {"Inwestor", ""},
    {"Miejscowość inwestora", ""},
    {"Kod pocztowy inwestora", ""},
    {"Poczta inwestora", ""},
    {"Obiekt", ""},
    {"Inwestycja", ""},
    {"Miejscowość inwestycji", ""},
    {"Kod pocztowy inwestycji", ""},
    {"Poczta inwestycji", ""},
    {"Gmina", ""},
    {"Nr działki", ""},
    {"Branża", ""},
    {"Nr zlecenia", ""},
    {"Data", ""},
    {"Pole własne 1", ""},
    {"Pole własne 2", ""},
    {"Pole własne 3", ""},
};
const char *const designer_titles[designer_cols + 1] = {"", "Imię i nazwisko", "Funkcja", "Uprawnienia",
                                                        "Specjalność"};
} // namespace

// The sizes are columns, then rows. Row 0 holds titles and the designer grid has an extra column
// 0, so data indexes start at 1 in both grids.
TdaneState::TdaneState()
    : sag_MainData(2, particulars_rows + 1), sag_dane_kadra(designer_cols + 1, designer_rows + 1)
{
    for (int row = 0; row <= particulars_rows; ++row)
        for (int col = 0; col < 2; ++col)
            sag_MainData.set_cell(col, row, QString::fromUtf8(main_data_titles[row][col]));
    // Column 0 holds the row titles, so the current cell starts in the value column.
    sag_MainData.Col = 1;
    for (int col = 0; col <= designer_cols; ++col)
        sag_dane_kadra.set_cell(col, 0, QString::fromUtf8(designer_titles[col]));
    sag_dane_kadra.Col = 1;
}

TdaneState tdane;

void reset_tdane_state() { tdane = TdaneState(); }
