/*
 * Decides from a node's object, manhole kind and inverts whether it holds a pumping station.
 */
#include "core/objects/pump_stations.h"

#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/state/option_globals.h"

QChar rodzaj_studzienki(const wezel &w) { return rodzaj_studzienki(w, biezacy_projekt); }

QChar rodzaj_studzienki(const wezel &w, const projekt &project)
{
    // The index is checked before use; one past the list gives a null character.
    if (w.obiekt.toLower() != QLatin1String("sump") || w.obiekt_idx < 0
        || std::size_t(w.obiekt_idx) >= project.studzienki.size())
        return {};
    return project.studzienki[std::size_t(w.obiekt_idx)].kind;
}

bool pompownia_w_wezle(const wezel &w, QChar manhole_kind)
{
    const QString obj = w.obiekt.toLower();
    if (!jest_obiekt2(obj, QStringLiteral("studzienki")))
        return false;
    if (manhole_kind == u'p')
        return true;
    // Equal inverts do not count as rising; with znak_spadku 1, 10.0 to 10.2 does.
    const bool rising = (w.dno.s2 > w.dno.s1 && znak_spadku == 1) || (w.dno.s2 < w.dno.s1 && znak_spadku == -1);
    return rising && obj != QLatin1String("wodomierzowa");
}
