#pragma once
#include "core/records/sentinels.h"

#include "core/records/entered_text.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// A cross section with soil layers at a place of the profile. Element line "pr" + index.
struct przekroj {
    QStringList warstwy_1;      // soil-layer names of column 1, made from `geo1` at run time
    QStringList warstwy_2;
    QStringList warstwy_3;
    ListText nazwa;             // section name
    ListText geo1;              // stored soil columns; U+001E stands for a line break
    ListText geo2;
    ListText geo3;
    uint16_t wezel_id = 0;      // reference node id
    double pikieta_wezla = 0.0; // cached chainage of the reference node, m
    double odleglosc = 0.0;     // distance from the reference node, m
    double woda = groundwater_not_given; // groundwater depth, m; -111.0 = not given
};

// The blank section of the editor: name empty, node id 0, distance 0, no groundwater;
// the soil columns and the cached chainage keep `previous`'s.
przekroj blank_entry(const przekroj &previous);
