#pragma once
#include <QColor>

#include <array>
#include <cstdint>

// The screen colours of the CAD colour index (ACI) used for layers, line classes, text
// classes and crossing labels (the colour cells, the tags that name a colour): 1 red,
// 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 nearly black (1, 1, 1: white on a CAD
// program's dark screen, black on paper; only the preview on its black background draws
// it white), 8 and 9 greys, 10 to 249 twenty-four hues in five shades at full and at half
// saturation, 250 to 255 greys. Index 0 (by block) is black and index 256 (by layer)
// white, so that every index 0..256 can be looked up.
extern const std::array<std::uint8_t, 257> paleta_cad_r;
// The indexes an object's own colour takes: 0 (by block) and 256 (by layer) name no colour.
inline constexpr int first_cad_colour = 1;
inline constexpr int last_cad_colour = 255;
extern const std::array<std::uint8_t, 257> paleta_cad_g;
extern const std::array<std::uint8_t, 257> paleta_cad_b;

namespace platform {

// The colour of a CAD colour index; indexes outside 0..256 give white.
QColor cad_colour(int index);

// One channel (0 red, 1 green, 2 blue) of the drawing's palette as the program starts:
// the table above with entry 7 at 1, which the drawing writer switches before each run.
std::array<std::uint8_t, 256> aci_start_channel(int channel);

// The colour index 1..255 nearest to a colour, by the sum of the differences of red, green
// and blue (the first of equal ones), over the palette a drawing is written with: entry 7
// (shown white on a dark screen, black on paper) counts as (1, 1, 1) and 255 as white, so
// that black finds 7, white 255 and red 1.
int nearest_cad_colour_index(const QColor &colour);

} // namespace platform
