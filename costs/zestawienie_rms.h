#pragma once
#include "core/records/koszt_material.h"

// The labour, material and equipment summaries `zestawienie_r`, `zestawienie_m` and
// `zestawienie_s` of `kosztorysy_projektu`: one entry per catalogue index in the order of
// first appearance, with the total quantity in `ilosc`, the highest unit price met in
// `cena` and the lowest in `cena2`. The same pass adds the quantities to the usage
// (`ilosc`) of the catalogue items, which accumulates until a caller sets it back to 0.

// Rebuilds the three lists from the components of the open estimates, or of the current
// one alone while `tylko_aktywny` is set (its values then become the totals of all
// estimates). A component counts its norm times the position's quantity; the element's
// multiplier does not apply.
void koszt_zestawienie_rms();

// Adds the component's quantity to the usage of the first catalogue item of its index.
void koszt_dodaj_do_rms(const koszt_material &new_mat_);
// Adds the component to the summary of its kind ('r', 'm', 's'; other kinds are not listed).
void koszt_dodaj_do_koszt_rms(const koszt_material &new_mat_);
