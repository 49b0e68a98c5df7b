/*
 * Keeps the palette as three parallel channel arrays, packs an entry into one integer and reloads
 * the start values together with the print state.
 */
#include "drawing_model/aci_palette.h"

#include "platform/cad_palette.h"
#include "drawing_model/druk.h"

std::array<std::uint8_t, 256> aci_red = platform::aci_start_channel(0);
std::array<std::uint8_t, 256> aci_green = platform::aci_start_channel(1);
std::array<std::uint8_t, 256> aci_blue = platform::aci_start_channel(2);
int tryb_grubosci_piora = 0;

// Nothing checks the range, so index must lie within 0..255. An entry of (1, 1, 1) gives 1 + 256 +
// 65536 = 65793.
int aci_colour(int index)
{
    return aci_red[index] + 256 * aci_green[index] + 65536 * aci_blue[index];
}

void reset_drawing_model_state()
{
    aci_red = platform::aci_start_channel(0);
    aci_green = platform::aci_start_channel(1);
    aci_blue = platform::aci_start_channel(2);
    tryb_grubosci_piora = 0;
    reset_print_layout_state();
}
