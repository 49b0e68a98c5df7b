#pragma once
#include "core/records/entered_text.h"

#include <QString>
#include <cstdint>

// A plot boundary on the profile. Element line "gr" + index.
struct granica_opis {
    ListText opis_lewy;         // description on the left
    ListText opis_prawy;        // description on the right
    uint16_t wezel_id = 0;      // reference node id
    uint16_t granica_id = 0;    // id of the entry
    double pikieta_wezla = 0.0; // cached chainage of the reference node, m
    double odleglosc = 0.0;     // distance from the reference node, m
    double kat = 90.0;          // angle, degrees
    uint8_t automat = 0;        // made by the DXF plan import or the automatic generation
};

// The blank boundary of the editor: texts empty, ids 0, distance 0, angle 90, not
// automatic; the cached chainage keeps `previous`'s.
granica_opis blank_entry(const granica_opis &previous);
