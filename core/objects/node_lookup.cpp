/*
 * Resolves a node to its manhole or tank record and answers name, position and inlet-key queries
 * across profiles. ObjectRecordLookup::match does the finding and changes only its own indexes,
 * which are filled on first need. The znajdz_obiekt overloads differ in where the outcome goes:
 * into the project at once, or into an ObjectFindings that keep_object_findings later writes back.
 * Names taken by manholes must be carried from one lookup to the next, since they decide what
 * later nodes find.
 */
#include "core/objects/node_lookup.h"

#include "core/model/project_state.h"
#include "core/objects/object_kinds.h"
#include "core/queries/lookups.h"
#include "core/queries/plan_points.h"

#include <algorithm>

// A list ending in a separator yields an empty last piece, which is dropped here. With ^ standing
// for the separator, "3|12^ 4|7 ^" gives "3|12" and "4|7". The views point into `inlets`, so each
// key is copied out.
QStringList inlet_keys(const QString &inlets)
{
    QStringList keys;
    for (QStringView entry : QStringView(inlets).split(QChar(inlet_separator)))
        if (const QStringView key = entry.trimmed(); !key.isEmpty())
            keys << key.toString();
    return keys;
}

namespace {
// Lists are searched up to the largest index a record index can hold.
int searched(std::size_t size) { return int(std::min<std::size_t>(size, std::size_t(INT16_MAX) + 1)); }
} // namespace

// Runs once per lookup, at the first sump node, so a pass without sumps never pays for it. Unnamed
// manholes stay out of by_name_ and can be reached only through their keys.
void ObjectRecordLookup::index_manholes()
{
    manholes_indexed_ = true;
    const std::vector<mat_studzienka> &list = project_.studzienki;
    const int n = searched(list.size());
    names_.resize(std::size_t(n));
    for (int k = 0; k < n; ++k) {
        const mat_studzienka &s = list[std::size_t(k)];
        names_[std::size_t(k)] = s.dane_dodatkowe.nazwa_wezla;
        if (!s.dane_dodatkowe.nazwa_wezla.isEmpty())
            by_name_[s.dane_dodatkowe.nazwa_wezla].push_back(k);
        // try_emplace leaves an existing entry alone, so a key listed by manholes 2 and 5 stays
        // with 2.
        for (const QString &key : inlet_keys(s.inlets))
            by_inlet_.try_emplace(key, k);
    }
    // Earlier renames go on top of the finished name index, because take_name has to remove each
    // manhole from the entries of its project name.
    if (renamed_)
        for (const auto &[k, name] : *renamed_)
            if (k >= 0 && k < n)
                take_name(k, name);
}

int ObjectRecordLookup::manhole_named(const QString &name) const
{
    // A name whose last bearer was renamed keeps an empty vector in the map, hence the test before
    // front().
    const auto it = by_name_.find(name);
    return it == by_name_.end() || it->second.empty() ? -1 : it->second.front();
}

// Moves manhole idx to another name in this lookup only. Inserting at the lower bound keeps the
// entries ascending, so front() remains the lowest index: if 1 takes a name borne by 2 and 5, the
// entries become 1, 2, 5 and the name now finds 1.
void ObjectRecordLookup::take_name(int idx, const QString &name)
{
    QString &current = names_[std::size_t(idx)];
    if (!current.isEmpty()) {
        std::vector<int> &same = by_name_[current];
        same.erase(std::remove(same.begin(), same.end(), idx), same.end());
    }
    current = name;
    std::vector<int> &entries = by_name_[name];
    entries.insert(std::lower_bound(entries.begin(), entries.end(), idx), idx);
}

int ObjectRecordLookup::tank_of(uint16_t tab, uint16_t id)
{
    // The profile's map is built at its first request. Each insert writes back the value already
    // held for that `nr`, if there is one, so the first of several records with equal `nr` wins.
    // `tab` must be a valid profile index, which match checks beforehand.
    auto [it, inserted] = tanks_.try_emplace(tab);
    if (inserted) {
        const std::vector<mat_osadnik> &tanks = profiles_[tab].osadniki;
        const int n = searched(tanks.size());
        for (int k = 0; k < n; ++k)
            it->second.insert(tanks[std::size_t(k)].dane_dodatkowe.nr,
                              it->second.value(tanks[std::size_t(k)].dane_dodatkowe.nr, k));
    }
    return it->second.value(id, -1);
}

ObjectRecordLookup::Match ObjectRecordLookup::match(uint16_t tab_idx, uint16_t node_idx)
{
    const wezel *node = node_at(tab_idx, node_idx, profiles_);
    if (!node)
        return {};
    int found = -1;
    bool by_inlet = false;
    if (jest_obiekt2(node->obiekt, QStringLiteral("osadnikopodobne")))
        found = tank_of(tab_idx, node->id);
    if (is_sump(node->obiekt) && !project_.studzienki.empty()) {
        if (!manholes_indexed_)
            index_manholes();
        // The name goes before the key: a manhole bearing the node's name is taken even when
        // another one lists the node in its `inlets`.
        found = node->wez.isEmpty() ? -1 : manhole_named(node->wez);
        if (found < 0) {
            if (const auto inlet = by_inlet_.find(inlet_key(profiles_[tab_idx].idp, node->id)); inlet != by_inlet_.end())
                found = inlet->second;
            // Found by its inlet, the manhole takes the node's name only when no other node
            // bears the name it has: two nodes of one manhole under two names (a terrain
            // mark "*" put on one of them) took it in turn, the last one looked up keeping it.
            if (found >= 0 && !node->wez.isEmpty()) {
                const QString &current = names_[std::size_t(found)];
                // The node itself is left out of the search, so only a different node bearing the
                // manhole's name blocks the renaming. The manhole is still returned then, with
                // by_inlet false.
                by_inlet = current.isEmpty() || znajdz_wezel(current, true, tab_idx, node_idx, profiles_).x() < 0;
            }
            if (by_inlet)
                take_name(found, node->wez);
        }
    }
    // The cast cannot overflow, since searched() ends both lists at index 32767.
    return {int16_t(found), by_inlet};
}

int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, std::vector<odcinek> &profiles, projekt &project)
{
    if (!node_at(tab_idx, node_idx, profiles))
        return -1;
    ObjectRecordLookup lookup(profiles, project);
    return znajdz_obiekt(tab_idx, node_idx, profiles, project, lookup);
}

int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, std::vector<odcinek> &profiles, projekt &project,
                      ObjectRecordLookup &lookup)
{
    if (!node_at(tab_idx, node_idx, profiles))
        return -1;
    const ObjectRecordLookup::Match found = lookup.match(tab_idx, node_idx);
    wezel &w = profiles[tab_idx].wezly[node_idx];
    // by_inlet is set only together with an index of 0 or more, so the entry exists. The node's
    // index is stored even when it is -1, which clears an earlier one.
    if (found.by_inlet)
        project.studzienki[std::size_t(found.index)].dane_dodatkowe.nazwa_wezla = w.wez;
    w.obiekt_idx = found.index;
    return found.index;
}

void keep_object_findings(const ObjectFindings &found, std::vector<odcinek> &profiles, projekt &project)
{
    for (const ObjectFindings::NodeObject &n : found.node_objects)
        if (n.profile < profiles.size() && n.node < profiles[n.profile].wezly.size())
            profiles[n.profile].wezly[n.node].obiekt_idx = n.index;
    for (const auto &[k, name] : found.manhole_names)
        if (k >= 0 && std::size_t(k) < project.studzienki.size())
            project.studzienki[std::size_t(k)].dane_dodatkowe.nazwa_wezla = name;
}

const QString &ObjectFindings::manhole_name(const projekt &project, std::size_t k) const
{
    // A larger k would wrap in the cast and could hit another manhole's entry. k itself must lie
    // inside the project's list, as it is not checked.
    if (k <= std::size_t(INT16_MAX))
        if (const auto it = manhole_names.find(int16_t(k)); it != manhole_names.end())
            return it->second;
    return project.studzienki[k].dane_dodatkowe.nazwa_wezla;
}

int16_t znajdz_obiekt(uint16_t tab_idx, uint16_t node_idx, const std::vector<odcinek> &profiles,
                      const projekt &project, ObjectFindings &found)
{
    if (!node_at(tab_idx, node_idx, profiles))
        return -1;
    // The lookup is made anew for each call and starts from the names found so far. That lets a
    // manhole renamed for one node be found by its new name for the next, though the project still
    // holds the old one.
    ObjectRecordLookup lookup(profiles, project, &found.manhole_names);
    const ObjectRecordLookup::Match match = lookup.match(tab_idx, node_idx);
    if (match.by_inlet)
        found.manhole_names[match.index] = profiles[tab_idx].wezly[node_idx].wez;
    found.node_objects.push_back({tab_idx, node_idx, match.index});
    return match.index;
}

QPoint znajdz_wezel(const QString &node_name, bool search_all, uint16_t current_prof, int32_t current_node,
                    const std::vector<odcinek> &profiles)
{
    QPoint result(-1, -1);
    for (std::size_t p = 0; p < profiles.size(); ++p) {
        const bool own = p == current_prof;
        if (own && !search_all)
            continue;
        const auto &nodes = profiles[p].wezly;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (own && int64_t(i) == current_node)
                continue;
            if (nodes[i].wez == node_name) {
                result = QPoint(int(p), int(i));
                // Leaves only the node loop. The search goes on with the next profile, whose match
                // replaces this one: a name in profiles 0 and 2 gives the node in 2.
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
        // Starting at 1 and stopping before the last index skips both ends; of three nodes only
        // index 1 is compared.
        for (std::size_t i = 1; i + 1 < o.wezly.size(); ++i)
            if (o.wezly[i].wez == wez_)
                return true;
    }
    return false;
}

bool czy_wezly_takie_same_wspl(uint16_t prof_idx1, uint16_t prof_idx2, uint16_t wez_idx1, uint16_t wez_idx2)
{
    const wezel *a = node_at(prof_idx1, wez_idx1, odcinki);
    const wezel *b = node_at(prof_idx2, wez_idx2, odcinki);
    if (!a || !b)
        return false;
    return has_plan_point(*a) && a->wspl == b->wspl;
}

bool is_sump(const QString &obiekt) { return obiekt.toLower() == u"sump"; }

// The bar keeps number pairs apart that would otherwise run together: (1, 23) gives "1|23" and
// (12, 3) gives "12|3".
QString inlet_key(uint16_t idp, uint16_t id) { return QStringLiteral("%1|%2").arg(idp).arg(id); }

// Splits the whole list at each call, so a pass over many nodes is better served by the key index
// of ObjectRecordLookup.
bool inlets_hold(const QString &inlets, uint16_t idp, uint16_t id)
{
    return inlet_keys(inlets).contains(inlet_key(idp, id));
}
