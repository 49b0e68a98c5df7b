/*
 * Answers drainage questions about nodes from their object texts and manhole records:
 * czy_jest_drenaz tests the text first and asks manhole_kind where that does not decide, and the
 * free function runs one such test on a lookup of its own.
 */
#include "core/objects/earthwork_object_lookup.h"

#include "core/model/project_state.h"
#include "core/queries/lookups.h"

QChar EarthworkObjectLookup::manhole_kind(uint16_t tab, uint16_t node)
{
    const wezel *w = node_at(tab, node, profiles_);
    if (!w || !is_sump(w->obiekt))
        return QChar('0');
    const int16_t idx = record_of(tab, node);
    return idx < 0 ? QChar('0') : project_.studzienki[static_cast<std::size_t>(idx)].kind;
}

bool EarthworkObjectLookup::czy_jest_drenaz(uint16_t tab, uint16_t node)
{
    // The last node starts no segment, and the test further down needs a next node to exist: with
    // 5 nodes, node 4 ends here.
    if (tab >= profiles_.size() || std::size_t(node) + 1 >= profiles_[tab].wezly.size())
        return false;
    const QString here = profiles_[tab].wezly[node].obiekt.toLower();
    if (!here.contains(QStringLiteral("sl-rr")) && manhole_kind(tab, node) != QChar('r'))
        return false;
    const uint16_t next_idx = static_cast<uint16_t>(node + 1);
    const QString next = profiles_[tab].wezly[next_idx].obiekt.toLower();
    return next.contains(QStringLiteral("sl-rbou")) || next.contains(QStringLiteral("sl-rcolv")) ||
           manhole_kind(tab, next_idx) == QChar('z');
}

bool czy_jest_drenaz(uint16_t tab, uint16_t node, const std::vector<odcinek> &profiles, const projekt &project)
{
    EarthworkObjectLookup lookup(profiles, project);
    return lookup.czy_jest_drenaz(tab, node);
}
