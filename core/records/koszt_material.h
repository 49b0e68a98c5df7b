#pragma once
#include "core/records/mat_main.h"

#include <QChar>
#include <QString>

#include <cstdint>

// One component of a cost position, one item of the price catalogue or one line of a
// summary: `mat.nazwa` the item name, `mat.indeks` its number in the catalogue (written
// and compared as an unsigned number), `mat.jednostka` its unit code, `mat.ilosc` the
// quantity the summaries count.
struct koszt_material {
    mat_main mat;
    QString tekst2;      // norm formula with "@" placeholders; `naklad` is then 0
    double naklad = 0.0; // norm: amount of the item per unit of the position's quantity
    QChar rodzaj;        // 'r' labour, 'm' material, 's' equipment; any other counts for nothing
    uint32_t cena = 0;   // unit price in hundredths
    int32_t cena2 = 0;   // second price in hundredths (a reference copy of the price)
};
