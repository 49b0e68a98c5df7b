#pragma once
#include "core/records/entered_text.h"

#include <QString>
#include <cstdint>

// An extra terrain ordinate at a place of the profile. Element line "rz" + index.
struct rzedne_npm {
    // Values of `linia`: the line the ordinate belongs to.
    static constexpr uint8_t existing_terrain = 0;
    static constexpr uint8_t design_terrain = 8;
    static constexpr uint8_t line_1 = 3;
    static constexpr uint8_t line_2 = 4;
    static constexpr uint8_t no_line = 111; // a blank record: none of the lines

    double rzedna1 = 0.0;       // ordinate before the place, m
    double rzedna2 = 0.0;       // ordinate after the place, m
    ListText opis;              // label
    uint8_t linia = no_line;
    uint16_t wezel_id = 0;      // reference node id
    double pikieta_wezla = 0.0; // cached chainage of the reference node, m
    double odleglosc = 0.0;     // distance from the reference node, m
};

// The blank ordinate of the editor: ordinates 0, label empty, line 111, node id 0,
// distance 0; the cached chainage keeps `previous`'s.
rzedne_npm blank_entry(const rzedne_npm &previous);
