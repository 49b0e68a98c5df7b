
/*
 * Walks the nodes of all profiles and appends a manhole for the first sump node found under each
 * non-empty name. The set of names lives for one call, so a second call would append the entries
 * again.
 */
#include "core/earthwork/stat_generated_project_support.h"

#include "core/model/project_state.h"

#include <QSet>
#include <algorithm>
#include <cmath>

void add_manholes_for_sumps()
{
    QSet<QString> named;
    for (const odcinek &o : odcinki) {
        for (const wezel &w : o.wezly) {
            if (w.obiekt != u"sump" || w.wez.isEmpty() || named.contains(w.wez))
                continue;
            named.insert(w.wez);
            mat_studzienka s;
            s.dane_dodatkowe.nazwa_wezla = w.wez;
            s.kind = QChar('s');
            s.diameter = 1000;
            s.thickness = 800;
            s.rzedna_dna = std::min(w.dno.s1, w.dno.s2);
            // Metres become whole millimetres: terrain at 102.0 over a bottom at 99.5 gives 2500.
            // A bottom above the terrain gives 0, since the unsigned field holds no negative
            // height.
            s.wysokosc_obliczona = static_cast<uint16_t>(
                std::lround(std::max(0.0, std::max(w.ter_ef.s1, w.ter_ef.s2) - s.rzedna_dna) * 1000.0));
            s.do_objetosci = 1;
            biezacy_projekt.studzienki.push_back(s);
        }
    }
}
