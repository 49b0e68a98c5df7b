#pragma once
#include <QString>

#include <cstdint>
#include <vector>

// What the profile composer and the node symbols share while one profile is drawn (the
// hatching intervals the symbols leave out are kreskowanie_wykluczenia of profile_sheet.h).

// The pipe line mode of the profile being drawn: 1 while one-line pipes are drawn, 0 with
// two-line pipes at the start of a profile, 2 after a node whose two diameters differ.
extern uint8_t tryb_jednej_linii;
// The top of the leader line (drawing y) of the building symbol drawn last; its footing
// bottom.
extern double gora_budynku;

// Whether line class `klasa` of definicje_linii is drawn for profile `tab`: its drawing
// flag is set and its network filter is "a" or holds the profile's network letter and ",".
bool klasa_wlaczona(int klasa, uint16_t tab);

// The state above back to its start.
void reset_symbol_state();
