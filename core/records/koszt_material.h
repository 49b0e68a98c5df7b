#pragma once
#include "core/records/mat_main.h"

#include <cstdint>

// One component of a cost position, one item of the price catalogue or one line of a
// summary: `mat.nazwa` the item name, `mat.indeks` its number in the catalogue,
// `mat.jednostka` its unit code, `mat.ilosc` the quantity the summaries count.
struct koszt_material {
    mat_main mat;
    uint32_t cena = 0; // unit price in hundredths
};
