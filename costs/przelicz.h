#pragma once
#include "core/records/kosztorysy.h"

#include <QString>

// The estimate computation: every open estimate priced from its components, then the sums
// of each element, each estimate and all open estimates, the merged elements of all
// estimates and the sorted list of catalogue references. It reads and writes
// `kosztorysy_projektu`, `super_elementy` and the working copy of the preview; it knows no
// window.

// The position editor as the computation sees it. While the editor is shown and not
// cancelled, the selected item of the current estimate's tree is priced from the working
// copy instead of the stored data: a position (element and position given) takes the
// working copy's components, extras, quantity and fixed net value; an element (only the
// element given) takes the working copy's quantity as its multiplier.
struct EditorPreview {
    bool shown = false;     // the position editor is showing
    bool cancelled = false; // its modal result is Cancel
    int element = -1;       // index of the selected element, or of the selected position's element
    int position = -1;      // index of the selected position; -1 when an element is selected
    koszt_pozycja *working = &edytowana_pozycja; // takes the previewed position's net and gross
};

struct CostComputation {
    bool ok = true;
    // "Wartość netto z narz.: %m, brutto: %m" of all open estimates; empty when none is open.
    QString l_SumAll;
    // When not ok: the message shown, naming the estimate, element and position.
    QString error;
};

// Recomputes everything. An amount outside the signed 32-bit range of hundredths stops
// nothing halfway: the results are computed apart and put in place only when every amount
// fits; otherwise every value stays as it was, the error is shown and returned.
CostComputation przelicz(const EditorPreview &preview = {});

// Rebuilds `super_elementy` from the values the last computation left in the open
// estimates. False (after the error message) when a merged net value does not fit in
// 32 bits; the list then stays as it was.
bool przelicz_super_eles();

// An amount of hundredths as money: two decimals in the desktop's number format and the
// catalogues' currency, "zł" ("12 345,67 zł" under Polish, "12,345.67 zł" under English).
QString money_text(long double hundredths);
// "Wartość netto z narz.: %s, brutto: %s" in the language in force, of two amounts of
// hundredths.
QString sum_values_text(long double netto, long double brutto);
