#pragma once
#include "core/records/entered_text.h"

#include <QString>
#include <cstdint>

// A protective tube on the profile. Element line "ro" + index.
struct oslonowa {
    ListText material;
    ListText opis;              // label
    ListText typ;               // tube type
    uint16_t wezel_id = 0;      // reference node id
    double dlugosc = 0.0;       // tube length, m; negative = laid backwards from the point
    double srednica = 0.0;      // tube diameter, mm
    double pikieta_wezla = 0.0; // cached chainage of the reference node, m
    double odleglosc = 0.0;     // distance from the reference node, m
    bool poza_profilem = false; // reaches beyond the first or last node; set by the tube editor, not stored
};

// The blank tube of the editor: texts empty, numbers 0.
oslonowa blank_entry(const oslonowa &previous);

// The tube's label with the first occurrence of each placeholder filled, in this order:
// "@d" the diameter and "@l" the length without its sign (both in the general number
// form), "@m" the material, "@t" the type. Later occurrences stay as they are.
QString uzupelnij_opis(const QString &opis, const oslonowa &rura);
