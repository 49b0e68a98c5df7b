#pragma once
#include "core/records/koszt_pozycja.h"
#include "core/records/kosztorys.h"

#include <QString>

// Positions without a price: what the estimate window and the priced documents mark, so
// that an unpriced quantity never reads as a plain 0,00 among priced rows.

// Whether a component of a position has no price: labour, material or equipment with a
// norm (a number other than 0, or a formula) and a unit price of 0,00, as a catalogue
// without its index gives it ("Materiał", szt., 0,00).
bool skladnik_bez_ceny(const koszt_material &m);

// Whether the position has no price: no fixed net value, and either the price of a unit
// that its components give (labour, material and equipment with their overheads and
// profits, in whole hundredths, as the last computation left them) is 0, or one of its
// components has no price (the position's price then leaves that component out). A
// position without a library entry (no components), or whose components have no prices,
// has none.
bool pozycja_bez_ceny(const koszt_pozycja &p);

// The positions of the estimate that have no price.
int liczba_pozycji_bez_ceny(const kosztorys &k);

// The mark of a position without a price ("bez ceny").
QString znak_pozycji_bez_ceny();

// The summary line of `n` positions without a price ("3 pozycje bez ceny", "5 pozycji bez
// ceny"); empty for none.
QString tekst_pozycji_bez_ceny(int n);
