/*
 * Puts manholes of the current project back to their not-computed state, one by index or all in
 * turn; an index past the list does nothing.
 */
#include "core/editing/manhole_reset.h"

#include "core/model/project_state.h"
#include "core/records/sentinels.h"

void zeruj_studzienke(std::size_t idx_)
{
    auto &list = biezacy_projekt.studzienki;
    if (idx_ >= list.size())
        return;
    mat_studzienka &s = list[idx_];
    s.rzedna_dna = manhole_bottom_not_computed;
    // The three inlet lists are emptied together, so none keeps entries the others have lost.
    s.wloty_wezly.clear();
    s.wloty_dna.clear();
    s.wloty_srednice.clear();
    s.wysokosc_obliczona = 0;
    s.do_objetosci = 1;
    s.do_odswiezenia2 = 1;
}

void zeruj_studzienki()
{
    for (std::size_t i = 0; i < biezacy_projekt.studzienki.size(); ++i)
        zeruj_studzienke(i);
}
