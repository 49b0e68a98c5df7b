#pragma once
#include <cstdint>

// One cover of a tank-like object; object-file keys "cover" + number + the suffix in brackets.
// Sizes in mm.
struct mat_osadnik_wlaz {
    uint16_t width = 0;                              // [_width]
    uint16_t length = 0;                             // [_length]
    uint16_t distance_from_left = 0;                 // [_distance_from_left]
    uint16_t extension_height = 0;                   // [_extension_height]
    uint16_t height = 0;                             // [_height]
    uint16_t filter_diameter = 0;                    // [_filter_diameter]
    uint16_t filter_top_to_pipe_bottom_distance = 0; // [_filter_top_to_pipe_bottom_distance]
    int8_t max_extension_count = 0;                  // [_max_extension_count]
};
