#include "core/queries/kept_choices.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"

KeptChoices kept_choices(uint16_t tab)
{
    if (tab == aktywny_profil)
        return {static_cast<uint8_t>(Form1.rg_ManuallyValueDistance), static_cast<uint8_t>(Form1.rg_ManuallyValue),
                static_cast<uint8_t>(Form1.rg_PipeOrdinateMode), Form1.cb_CalculateTerrainFromDepth};
    if (tab >= odcinki.size())
        return {};
    const odcinek &o = odcinki[tab];
    return {o.stala_odleglosci, o.stala, o.rzedna, false};
}
