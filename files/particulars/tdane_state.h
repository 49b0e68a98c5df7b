#pragma once
#include "core/state/string_grid_state.h"

#include <QList>
#include <QStringList>

// The state of the project particulars dialog's controls (the window `tdane` shows and
// edits this object; logic never touches the widget). Setting a member runs nothing.
struct TdaneState {
    // Font of sag_MainData: the window text colour for stored data, grey for data shown
    // but not yet accepted.
    enum class FontColour { WindowText, Grey };
    enum class Page { ts_MainData, ts_Designers };
    // The pop-up list of worker names under a designer name being edited.
    struct ListBox {
        QStringList Items;
        // Per entry: the row of the options' worker table it came from; 0 for the empty
        // entry, -1 for the last entry (customise the list).
        QList<int> worker_rows;
        int ItemIndex = -1;
        int TopIndex = 0;
        bool Visible = false;
        bool operator==(const ListBox &) const = default;
    };

    TdaneState();

    Page PageControl1 = Page::ts_MainData;
    // Column 0 the row titles, column 1 the seventeen texts in rows 1 to 17; row 0 titles.
    StringGridState sag_MainData;
    FontColour sag_MainData_Font = FontColour::WindowText;
    // The designer table: rows 1 to 10, columns 1 to 4 (name, office, rights, speciality);
    // column 0 a narrow marker column, row 0 titles. One table per program run.
    StringGridState sag_dane_kadra;
    ListBox lb_listy;
};

// The dialog's controls, from start-up to exit.
extern TdaneState tdane;
// Puts every control back into its initial state.
void reset_tdane_state();
