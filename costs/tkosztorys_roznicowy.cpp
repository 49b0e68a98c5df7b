/*
 * Adds a further estimate made of the merged elements of all open ones, with sign 0 so that a
 * later merge takes nothing from it, and selects its tab.
 */
#include "costs/tkosztorys_state.h"

#include <QFileInfo>

bool TtKosztorysState::a_CalcDiff()
{
    if (!przelicz_super_eles() || super_elementy.empty())
        return false;
    auto &list = kosztorysy_projektu.otwarte_kosztorysy;
    kosztorys roznicowy;
    if (!list.empty())
        roznicowy.dane = list.front().dane;
    roznicowy.elementy = super_elementy;
    roznicowy.znak = 0;
    roznicowy.zmieniony = false;
    list.push_back(std::move(roznicowy));
    przelicz();
    const int nr = int(list.size()) - 1;
    tabs_odswiez(nr);
    select_tab(nr);
    return true;
}
