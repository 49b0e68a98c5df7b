#pragma once
#include <array>
#include <cstdint>

// The display colours of the drawing's colour indices 1..255 (entry 0 is black and never
// used). Entry 7 starts as (1, 1, 1) rather than black, so that index 7 gives a colour that
// differs from "not set"; the drawing writer sets it to white or back to 1 before each run.
extern std::array<std::uint8_t, 256> aci_red;
extern std::array<std::uint8_t, 256> aci_green;
extern std::array<std::uint8_t, 256> aci_blue;

// The pen-width mode of the drawing writer: 0 draws lines and arcs with their layer's pen
// width, any other mode leaves the width the caller set.
extern int tryb_grubosci_piora;

// The display colour of index 1..255 as red + 256 * green + 65536 * blue.
int aci_colour(int index);

// The palette, the pen-width mode and the printer page back to their start.
void reset_drawing_model_state();
