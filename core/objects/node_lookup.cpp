#include "core/objects/node_lookup.h"

#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/queries/lookups.h"

namespace {

int16_t tank_of(const odcinek &o, const wezel &w)
{
    for (std::size_t i = 0; i < o.osadniki.size() && i <= INT16_MAX; ++i)
        if (o.osadniki[i].dane_dodatkowe.nr == w.id)
            return int16_t(i);
    return -1;
}

int16_t manhole_named(const QString &name)
{
    const auto &list = biezacy_projekt.studzienki;
    for (std::size_t i = 0; i < list.size() && i <= INT16_MAX; ++i)
        if (list[i].dane_dodatkowe.nazwa_wezla == name)
            return int16_t(i);
    return -1;
}

int16_t manhole_serving(uint16_t idp, uint16_t id)
{
    const auto &list = biezacy_projekt.studzienki;
    for (std::size_t i = 0; i < list.size() && i <= INT16_MAX; ++i)
        if (inlets_hold(list[i].inlets, idp, id))
            return int16_t(i);
    return -1;
}

int16_t manhole_of(const odcinek &o, const wezel &w)
{
    if (!w.wez.isEmpty()) {
        const int16_t named = manhole_named(w.wez);
        if (named >= 0)
            return named;
    }
    const int16_t served = manhole_serving(o.idp, w.id);
    if (served >= 0 && !w.wez.isEmpty())
        biezacy_projekt.studzienki[std::size_t(served)].dane_dodatkowe.nazwa_wezla = w.wez;
    return served;
}

} // namespace

int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx)
{
    if (tab_idx >= odcinki.size() || node_idx >= odcinki[tab_idx].wezly.size())
        return -1;
    odcinek &o = odcinki[tab_idx];
    wezel &w = o.wezly[node_idx];
    int16_t result = -1;
    if (jest_obiekt2(w.obiekt, QStringLiteral("osadnikopodobne")))
        result = tank_of(o, w);
    if (w.obiekt.toLower() == u"sump" && !biezacy_projekt.studzienki.empty())
        result = manhole_of(o, w);
    w.obiekt_idx = result;
    return result;
}

QPoint znajdz_wezel(const QString &node_name, bool search_all, uint16_t current_prof, int32_t current_node)
{
    QPoint result(-1, -1);
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const bool own = p == current_prof;
        if (own && !search_all)
            continue;
        const auto &nodes = odcinki[p].wezly;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (own && int64_t(i) == current_node)
                continue;
            if (nodes[i].wez == node_name) {
                result = QPoint(int(p), int(i));
                break;
            }
        }
    }
    return result;
}

bool czy_wezel_wewn(const QString &wez_)
{
    for (const odcinek &o : odcinki) {
        if (o.wezly.size() <= 2)
            continue;
        for (std::size_t i = 1; i + 1 < o.wezly.size(); ++i)
            if (o.wezly[i].wez == wez_)
                return true;
    }
    return false;
}

bool czy_wezly_takie_same_wspl(uint16_t prof_idx1, uint16_t prof_idx2, uint16_t wez_idx1, uint16_t wez_idx2)
{
    const wezel *a = node_at(prof_idx1, wez_idx1);
    const wezel *b = node_at(prof_idx2, wez_idx2);
    if (!a || !b)
        return false;
    if (a->wsplx == 0.0 || a->wsply == 0.0 || b->wsplx == 0.0 || b->wsply == 0.0)
        return false;
    return a->wsplx == b->wsplx && a->wsply == b->wsply;
}

QString inlet_key(uint16_t idp, uint16_t id) { return QStringLiteral("%1|%2").arg(idp).arg(id); }

bool inlets_hold(const QString &inlets, uint16_t idp, uint16_t id)
{
    const QString key = inlet_key(idp, id);
    for (QStringView entry : QStringView(inlets).split(QChar(inlet_separator)))
        if (entry.trimmed() == key)
            return true;
    return false;
}
