#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/mat_osadnik_wlaz.h"

#include <QString>
#include <array>
#include <cstdint>

// A tank-like object of a profile (settling tank, separator, treatment plant, filter,
// tank). Sizes in mm, volume in litres. Element line "m_os" + index.
struct mat_osadnik {
    mat_main dane_glowne;
    mat_adds dane_dodatkowe;
    int32_t r_top_s1 = 0; // the two values of key r_top, read as a value pair
    int32_t r_top_s2 = 0;
    int16_t height_outlet_bottom = 0;
    int32_t volume = 0;
    uint16_t length = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t height_inlet_bottom = 0;
    uint16_t inlet_diameter = 0;
    uint16_t r_bottom = 0;
    uint16_t distance_to_next = 500;
    uint16_t partition1_left = 0;
    uint16_t partition2_left = 0;
    uint16_t base1_width = 0;
    uint16_t base1_height = 0;
    uint16_t base1_distance_from_left = 0;
    uint16_t base2_width = 0;
    uint16_t base2_distance_from_right = 0;
    uint16_t basement_width = 0;
    uint16_t basement_length = 0;
    uint16_t basement_height = 0;
    uint16_t thickness = 0;
    int16_t partition1_height = 0;
    int16_t partition2_height = 0;
    QString file_next; // object file of the next chamber: this file's folder, "\" and the value
    std::array<mat_osadnik_wlaz, 3> pokrywy{}; // covers 1 to 3
    // Family of a built-in model: 'e' settling tank, 'z' filter bed, 's' separator; 0 for
    // an object from a file. Not stored.
    char rodzaj_osadnika = 0;
};
