#pragma once
#include <array>
#include <cstdint>
#include <vector>

// What the node loop of the profile sheet leaves for the node descriptions (the rest of
// the sheet's state is in profile_sheet.h and symbol_state.h).

// Strokes of the soil hatching: three drawn, one left out.
inline constexpr std::array<uint8_t, 4> wzor_kreskowania{1, 1, 1, 0};
// The leader top (drawing y) of each node of the drawn profile whose building symbol was
// drawn in this run; NaN for the others, which have no leader height of their own.
extern std::vector<double> gory_budynkow;

// Both back to their start.
void reset_profile_details_state();
