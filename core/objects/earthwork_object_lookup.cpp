#include "core/objects/earthwork_object_lookup.h"

#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"

#include <algorithm>
#include <limits>

namespace {

bool is_sump(const QString &obiekt)
{
    return obiekt.compare(QStringLiteral("sump"), Qt::CaseInsensitive) == 0;
}

int16_t as_record_index(int idx)
{
    return idx >= 0 && idx <= std::numeric_limits<int16_t>::max() ? static_cast<int16_t>(idx) : int16_t(-1);
}
} // namespace

void EarthworkObjectLookup::index_manholes()
{
    manholes_indexed_ = true;
    const std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    for (int k = 0; k < static_cast<int>(list.size()); ++k) {
        const mat_studzienka &s = list[static_cast<std::size_t>(k)];
        if (!s.dane_dodatkowe.nazwa_wezla.isEmpty())
            by_name_[s.dane_dodatkowe.nazwa_wezla].push_back(k);
        for (const QString &item : s.inlets.split(QChar(inlet_separator), Qt::SkipEmptyParts))
            by_inlet_.insert(item, by_inlet_.value(item, k));
    }
}

int EarthworkObjectLookup::manhole_by_name(const QString &name) const
{
    const auto it = by_name_.constFind(name);
    return it == by_name_.cend() || it->empty() ? -1 : it->front();
}

void EarthworkObjectLookup::rename_manhole(int idx, const QString &name)
{
    QString &current = biezacy_projekt.studzienki[static_cast<std::size_t>(idx)].dane_dodatkowe.nazwa_wezla;
    if (!current.isEmpty()) {
        std::vector<int> &same = by_name_[current];
        same.erase(std::remove(same.begin(), same.end(), idx), same.end());
    }
    current = name;
    std::vector<int> &entries = by_name_[name];
    entries.insert(std::lower_bound(entries.begin(), entries.end(), idx), idx);
}

int EarthworkObjectLookup::tank_of(uint16_t tab, uint16_t id)
{
    auto [it, inserted] = tanks_.try_emplace(tab);
    if (inserted) {
        const std::vector<mat_osadnik> &tanks = odcinki[tab].osadniki;
        for (int k = 0; k < static_cast<int>(tanks.size()); ++k)
            it->second.insert(tanks[static_cast<std::size_t>(k)].dane_dodatkowe.nr,
                              it->second.value(tanks[static_cast<std::size_t>(k)].dane_dodatkowe.nr, k));
    }
    return it->second.value(id, -1);
}

int16_t EarthworkObjectLookup::znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx)
{
    if (tab_idx >= odcinki.size() || node_idx >= odcinki[tab_idx].wezly.size())
        return -1;
    wezel &node = odcinki[tab_idx].wezly[node_idx];
    int found = -1;
    if (jest_obiekt2(node.obiekt, QStringLiteral("osadnikopodobne")))
        found = tank_of(tab_idx, node.id);
    if (is_sump(node.obiekt) && !biezacy_projekt.studzienki.empty()) {
        if (!manholes_indexed_)
            index_manholes();
        found = node.wez.isEmpty() ? -1 : manhole_by_name(node.wez);
        if (found < 0) {
            found = by_inlet_.value(inlet_key(odcinki[tab_idx].idp, node.id), -1);
            if (found >= 0 && !node.wez.isEmpty())
                rename_manhole(found, node.wez);
        }
    }
    node.obiekt_idx = as_record_index(found);
    return node.obiekt_idx;
}

QChar EarthworkObjectLookup::manhole_kind(uint16_t tab, uint16_t node)
{
    if (tab >= odcinki.size() || node >= odcinki[tab].wezly.size() || !is_sump(odcinki[tab].wezly[node].obiekt))
        return QChar('0');
    const int16_t idx = znajdz_obiekt(tab, node);
    return idx < 0 ? QChar('0') : biezacy_projekt.studzienki[static_cast<std::size_t>(idx)].kind;
}

bool EarthworkObjectLookup::czy_jest_drenaz(uint16_t tab, uint16_t node)
{
    if (tab >= odcinki.size() || std::size_t(node) + 1 >= odcinki[tab].wezly.size())
        return false;
    const QString here = odcinki[tab].wezly[node].obiekt.toLower();
    if (!here.contains(QStringLiteral("sl-rr")) && manhole_kind(tab, node) != QChar('r'))
        return false;
    const uint16_t next_idx = static_cast<uint16_t>(node + 1);
    const QString next = odcinki[tab].wezly[next_idx].obiekt.toLower();
    return next.contains(QStringLiteral("sl-rbou")) || next.contains(QStringLiteral("sl-rcolv")) ||
           manhole_kind(tab, next_idx) == QChar('z');
}

bool czy_jest_drenaz(uint16_t tab, uint16_t node)
{
    EarthworkObjectLookup lookup;
    return lookup.czy_jest_drenaz(tab, node);
}
