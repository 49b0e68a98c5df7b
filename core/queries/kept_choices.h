#pragma once
#include "core/model/project_state.h"
#include "core/state/form1_state.h"

#include <cstdint>

// The choices that decide what a recomputation keeps, for one profile (every routine that
// works on a profile reads them here, never from the panel directly): the kept distance
// (0 segment length, 1 chainage), the kept value of the invert interpolation condition (0
// invert, 1 depth, 2 slope, 3 all), the pipe-ordinate reference (0 bottom, 1 axis, 2 top)
// and whether entered depths move the terrain instead of the inverts.
struct KeptChoices {
    uint8_t kept_distance = 0;
    uint8_t kept_value = 2;
    uint8_t reference = 0;
    bool terrain_from_depth = false;
};

// The choices for profile tab. The active profile takes them from the main window's
// profile panel, which shows its settings (`rg_ManuallyValueDistance`,
// `rg_ManuallyValue`, `rg_PipeOrdinateMode`, `cb_CalculateTerrainFromDepth`). Any other
// profile takes its own `stala_odleglosci`, `stala` and `rzedna`, and never computes its
// terrain from depths: the panel does not show that profile, and a recomputation of all
// profiles must not rewrite their chainages or terrain with the active profile's choices.
KeptChoices kept_choices(uint16_t tab, const std::vector<odcinek> &profiles, uint16_t active,
                         const Form1State &panel);
