#pragma once
#include "core/records/koszt_pozycja.h"
#include "core/records/kosztorys.h"

#include <QString>

// Positions without a price: what the estimate window and the priced documents mark, so
// that an unpriced quantity never reads as a plain 0,00 among priced rows.

// Whether the position has no price: no fixed net value, and the price of a unit that its
// components give (labour, material and equipment with their overheads and profits, in
// whole hundredths, as the last computation left them) is 0. A position without a library
// entry (no components), or whose components have no prices, has none.
bool pozycja_bez_ceny(const koszt_pozycja &p);

// The positions of the estimate that have no price.
int liczba_pozycji_bez_ceny(const kosztorys &k);

// The mark of a position without a price ("bez ceny").
QString znak_pozycji_bez_ceny();

// The summary line of `n` positions without a price ("3 pozycje bez ceny", "5 pozycji bez
// ceny"); empty for none.
QString tekst_pozycji_bez_ceny(int n);
