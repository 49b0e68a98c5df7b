/*
 * Replaces the global state objects of the cost windows with value-initialised ones, so their
 * fields return to their defaults; a further state object would need its own line here.
 */
#include "costs/costs_state_reset.h"

#include "costs/tkosztorys_state.h"
#include "costs/tkosztorysalias_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/tmaterials_state.h"

void reset_costs_state()
{
    tKosztorys = TtKosztorysState{};
    tKosztorysPoz = TtKosztorysPozState{};
    tKosztorysOptions = TtKosztorysOptionsState{};
    tKosztorysAlias = TtKosztorysAliasState{};
    tMaterialsWindow = TtMaterialsState{};
    tMaterialProp = TtMaterialPropState{};
}
