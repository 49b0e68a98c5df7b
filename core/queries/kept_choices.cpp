/*
 * Chooses where a profile's keep-settings come from: the panel for the active profile, its own
 * record for others.
 */
#include "core/queries/kept_choices.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"

KeptChoices kept_choices(uint16_t tab, const std::vector<odcinek> &profiles, uint16_t active, const Form1State &panel)
{
    // Tested before the range check, so an active index answers from the panel whatever the list
    // holds.
    if (tab == active)
        return {static_cast<uint8_t>(panel.rg_ManuallyValueDistance), static_cast<uint8_t>(panel.rg_ManuallyValue),
                static_cast<uint8_t>(panel.rg_PipeOrdinateMode), panel.cb_CalculateTerrainFromDepth};
    if (tab >= profiles.size())
        return {};
    const odcinek &o = profiles[tab];
    return {o.stala_odleglosci, o.stala, o.rzedna, false};
}
