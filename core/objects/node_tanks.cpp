/*
 * Derives a node's segment length and slope from its tank record, and searches and prunes the tank
 * records of a profile. Records are tied to nodes by number (`nr` against `id`), while removal
 * works by position in the profile's list.
 */
#include "core/objects/node_tanks.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/state/option_globals.h"

#include <QSet>

double dlugosc_osadnika(const mat_osadnik &rekord)
{
    return rekord.length != 0 ? rekord.length : rekord.width;
}

// A length of 2000 with bottoms at 1500 and 1480 gives `dlug` 2.0 and a `spad` of 1 times
// znak_spadku.
void spadek_osadnika(wezel &w, const mat_osadnik &rekord)
{
    const double length = dlugosc_osadnika(rekord);
    w.dlug = length / 1000.0;
    if (length != 0)
        w.spad = znak_spadku * 100.0 * (double(rekord.height_inlet_bottom) - rekord.height_outlet_bottom) / length;
}

uint16_t obiekt_szuk(const QString &obiekt, uint16_t odcinek)
{
    if (odcinek >= odcinki.size())
        return 0;
    const QString wanted = obiekt.toLower();
    const auto &nodes = odcinki[odcinek].wezly;
    // The bound keeps the index within the 16-bit result. An empty `obiekt` matches the first
    // node.
    for (std::size_t i = 0; i < nodes.size() && i <= 0xFFFF; ++i)
        if (nodes[i].obiekt.toLower().contains(wanted))
            return uint16_t(i);
    return 0;
}

void usun_osadnik(uint16_t tab, uint16_t wez, bool, int idx_)
{
    if (tab >= odcinki.size())
        return;
    int idx = idx_;
    // Only a tank-like node has a tank record: the lookup of another node would name a
    // manhole, whose index means nothing in this list.
    if (idx == -1)
        idx = wez < odcinki[tab].wezly.size() &&
                      jest_obiekt2(odcinki[tab].wezly[wez].obiekt, QStringLiteral("osadnikopodobne"))
                  ? znajdz_obiekt(tab, wez, odcinki, biezacy_projekt)
                  : -1;
    auto &records = odcinki[tab].osadniki;
    if (idx < 0 || std::size_t(idx) >= records.size())
        return;
    // Later records move down by one, so indices past idx taken before this call, stored
    // `obiekt_idx` included, must be looked up again.
    records.erase(records.begin() + idx);
}

void usun_nieuzywane_osadniki(uint16_t odc_)
{
    if (odc_ >= odcinki.size())
        return;
    odcinek &o = odcinki[odc_];
    QSet<uint16_t> not_tank_like;
    for (const wezel &w : o.wezly)
        if (!jest_obiekt2(w.obiekt, QStringLiteral("osadnikopodobne")))
            not_tank_like.insert(w.id);
    // Runs backwards so that an erase shifts only records already visited.
    for (std::size_t i = o.osadniki.size(); i-- > 0;)
        if (not_tank_like.contains(o.osadniki[i].dane_dodatkowe.nr))
            o.osadniki.erase(o.osadniki.begin() + std::ptrdiff_t(i));
}
