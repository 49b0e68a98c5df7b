#include "files/dxf_import/dxf_network_shaping.h"

#include "core/creation/profile_creation.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_reverse.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"
#include "core/queries/node_naming.h"
#include "core/queries/plan_points.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <optional>
#include <utility>

namespace {

bool is_new(std::size_t p) { return odcinki[p].przed_importem == 0; }
std::size_t count(std::size_t p) { return odcinki[p].wezly.size(); }
const QString &first_name(std::size_t p) { return odcinki[p].wezly.front().wez; }
const QString &last_name(std::size_t p) { return odcinki[p].wezly.back().wez; }
bool ends_named(std::size_t p) { return count(p) > 0 && !first_name(p).isEmpty() && !last_name(p).isEmpty(); }

// The number the next common node's name carries: the one inkrem proposes over the
// whole project, so that no name of another profile is given again (profiles meet at
// equal names).
long long first_free_number(const QString &prefix)
{
    bool &whole = topcje.cb_WholeProjectNodeIncrementation;
    const bool kept = whole;
    whole = true;
    const QString proposed = inkrem(prefix, 0);
    whole = kept;
    bool ok = false;
    const long long n = proposed.mid(prefix.size()).toLongLong(&ok);
    return ok ? n : 1;
}

void name_common_nodes(QChar letter, bool force_names)
{
    if (odcinki.size() < 2)
        return;
    const auto takes_part = [force_names](std::size_t p) { return force_names || is_new(p); };
    // A node of an existing profile without a plan point joins nothing; a line drawn from
    // the origin, or from a point on an axis, does (its node holds the coordinates it can,
    // core/records/plan_point.h, and so do the other lines' nodes drawn there).
    const auto placed = [](std::size_t l, std::size_t p) { return is_new(l) || has_plan_point(odcinki[l].wezly[p]); };
    // (a coordinate not given is held as 0, which no given one is: the numbers tell the
    // points apart as the optional coordinates do, and compare cheaper)
    const auto key = [](const wezel &w) { return std::make_pair(w.wspl.number(PlanAxis::x), w.wspl.number(PlanAxis::y)); };
    // The nodes of each plan point, in profile and node order.
    std::map<std::pair<double, double>, std::vector<std::pair<std::size_t, std::size_t>>> at;
    for (std::size_t l = 0; l < odcinki.size(); ++l)
        if (takes_part(l) && count(l) >= 2)
            for (std::size_t p = 0; p < count(l); ++p)
                if (placed(l, p))
                    at[key(odcinki[l].wezly[p])].push_back({l, p});
    const QString prefix(letter);
    long long number = first_free_number(prefix);
    for (std::size_t j = 0; j < odcinki.size(); ++j) {
        if (!takes_part(j))
            continue;
        for (std::size_t k = 0; k < count(j); ++k) {
            wezel &node = odcinki[j].wezly[k];
            if (!placed(j, k))
                continue;
            const auto found = at.find(key(node));
            if (found == at.end())
                continue;
            for (const auto &[l, p] : found->second) {
                if (l == j)
                    continue;
                wezel &other = odcinki[l].wezly[p];
                if (node.wez.isEmpty()) {
                    node.wez = prefix + QString::number(number++);
                }
                other.wez = node.wez;
            }
        }
    }
}

// Stable order by node count, most first, the main profile followed (as profil_przenies
// moves one): in one sort, not a move of the profiles between for each profile.
void order_by_node_count()
{
    std::vector<std::size_t> order(odcinki.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [](std::size_t a, std::size_t b) { return count(a) > count(b); });
    if (std::is_sorted(order.begin(), order.end()))
        return;
    std::vector<odcinek> ordered;
    ordered.reserve(odcinki.size());
    for (const std::size_t p : order)
        ordered.push_back(std::move(odcinki[p]));
    std::move(ordered.begin(), ordered.end(), odcinki.begin());
    int16_t &main = biezacy_projekt.glowny_profil;
    if (main >= 0 && std::size_t(main) < order.size())
        main = int16_t(std::find(order.begin(), order.end(), std::size_t(main)) - order.begin());
}

// A node by profile and node index.
using Place = std::pair<std::size_t, std::size_t>;

// The inner nodes of the imported profiles from index 1 on, up to the first profile of the
// project, by name, each list in profile and node order: where a cut at a shared name
// looks.
QHash<QString, std::vector<Place>> inner_places()
{
    QHash<QString, std::vector<Place>> places;
    for (std::size_t e = 1; e < odcinki.size() && is_new(e); ++e)
        for (std::size_t en = 1; en + 1 < count(e); ++en)
            if (!odcinki[e].wezly[en].wez.isEmpty())
                places[odcinki[e].wezly[en].wez].push_back({e, en});
    return places;
}

// The first inner node named `name` after `after` (or the first one), in a profile other
// than g.
std::optional<Place> next_inner(const QHash<QString, std::vector<Place>> &places, const QString &name,
                                std::optional<Place> after, std::size_t g)
{
    const auto found = places.constFind(name);
    if (found == places.constEnd())
        return std::nullopt;
    for (const Place &p : *found)
        if (p.first != g && (!after || p > *after))
            return p;
    return std::nullopt;
}

// Each imported profile G is cut, or cuts another imported profile E, at a node named like
// one of G's nodes that is an inner node of E. Once a cut is made the places are taken
// anew (a cut is made at most once per profile the project can still take).
void cut_at_shared_names()
{
    QHash<QString, std::vector<Place>> places = inner_places();
    for (std::size_t g = 0; g < odcinki.size(); ++g) {
        if (!is_new(g))
            continue;
        for (std::size_t gn = 0; gn < count(g); ++gn) {
            const QString name = odcinki[g].wezly[gn].wez;
            if (name.isEmpty())
                continue;
            std::optional<Place> at;
            while ((at = next_inner(places, name, at, g))) {
                auto &[e, en] = *at;
                if (count(g) >= count(e) || gn == 0 || gn + 1 == count(g)) {
                    if (!profil_podziel(uint16_t(e), uint16_t(en), false, false))
                        continue;
                    if (e < g)
                        ++g;
                } else if (count(g) > 2) {
                    if (!profil_podziel(uint16_t(g), uint16_t(gn), false, false))
                        continue;
                    if (g < e)
                        ++e; // the second part of G now stands before E
                } else {
                    continue;
                }
                places = inner_places();
            }
        }
    }
}

void cut_loose_starts()
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (!is_new(p) || count(p) <= 2 || !first_name(p).isEmpty())
            continue;
        const auto &w = odcinki[p].wezly;
        std::size_t f = 1;
        while (f + 2 < w.size() && w[f].wez.isEmpty())
            ++f;
        if (f + 2 >= w.size())
            continue;
        for (std::size_t later = f + 1; later < w.size(); ++later)
            if (!w[later].wez.isEmpty()) {
                profil_podziel(uint16_t(p), uint16_t(f), false, false);
                break;
            }
    }
}

void cut_loose_ends()
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (!is_new(p) || count(p) <= 2 || !last_name(p).isEmpty())
            continue;
        const auto &w = odcinki[p].wezly;
        std::size_t f = w.size() - 2;
        while (f >= 1 && w[f].wez.isEmpty())
            --f;
        if (f < 1)
            continue;
        for (std::size_t earlier = 0; earlier < f; ++earlier)
            if (!w[earlier].wez.isEmpty()) {
                profil_podziel(uint16_t(p), uint16_t(f), false, false);
                break;
            }
    }
}

// The names of the inner nodes of every profile (neither its first nor its last node), kept
// through a pass of joins: a join makes inner at most the nodes where the two profiles meet,
// and no node stops being inner.
class InnerNames {
public:
    InnerNames()
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            for (std::size_t n = 1; n + 1 < count(p); ++n)
                names_.insert(odcinki[p].wezly[n].wez.text());
    }
    // A joint at `name`: named, and no inner node of any profile.
    bool joinable_at(const QString &name) const { return !name.isEmpty() && !names_.contains(name); }
    // Profile `source` appended to `target` (profil_polacz), the target's nodes counted
    // before: where it took them, the nodes at the joint are noted where they are inner now.
    void join(std::size_t target, std::size_t source)
    {
        const std::size_t before = count(target);
        profil_polacz(uint16_t(target), uint16_t(source), false, false);
        const std::size_t after = count(target);
        if (after == before)
            return;
        for (const std::size_t n : {before - 1, before})
            if (n >= 1 && n + 1 < after)
                names_.insert(odcinki[target].wezly[n].wez.text());
    }

private:
    QSet<QString> names_;
};

// The four end-to-end tests of C against F. With `both_ends` (pass A) both profiles must
// be named at both ends; otherwise each test needs its own end of C named.
void join_pair(std::size_t c, std::size_t f, bool both_ends, InnerNames &inner)
{
    const auto ready = [&] {
        return count(c) > 0 && count(f) >= 2 && (!both_ends || (ends_named(c) && ends_named(f)));
    };
    if (ready() && first_name(c) == first_name(f) && inner.joinable_at(first_name(c))) {
        odwroc_kolejnosc(uint16_t(c));
        inner.join(c, f);
    }
    if (ready() && last_name(c) == last_name(f) && inner.joinable_at(last_name(c))) {
        odwroc_kolejnosc(uint16_t(f));
        inner.join(c, f);
    }
    if (ready() && first_name(c) == last_name(f) && inner.joinable_at(first_name(c)))
        inner.join(f, c);
    if (ready() && last_name(c) == first_name(f) && inner.joinable_at(last_name(c)))
        inner.join(c, f);
}

// The profiles by the names their ends bore since the pass began: where the profiles C may
// be joined to lie. A join leaves every profile in its place (the one joined is emptied)
// and changes the ends of the two joined alone, which it then adds: a profile that bears
// a name no more is asked in vain, and join_pair finds that.
class ProfilesByEnds {
public:
    ProfilesByEnds()
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            note(p);
    }
    void note(std::size_t p)
    {
        if (!is_new(p) || count(p) == 0)
            return;
        for (const QString &name : {first_name(p), last_name(p)})
            if (!name.isEmpty())
                by_name_[name].insert(p);
    }
    // The first profile after `after` (from the first with none) one of whose ends bore a
    // name one of C's ends bears now.
    std::optional<std::size_t> next(std::size_t c, std::optional<std::size_t> after) const
    {
        std::optional<std::size_t> first;
        if (count(c) == 0)
            return first;
        for (const QString &name : {first_name(c), last_name(c)}) {
            const auto found = by_name_.constFind(name);
            if (name.isEmpty() || found == by_name_.constEnd())
                continue;
            const auto it = after ? found->upper_bound(*after) : found->begin();
            if (it != found->end() && (!first || *it < *first))
                first = *it;
        }
        return first;
    }

private:
    QHash<QString, std::set<std::size_t>> by_name_;
};

// Each imported profile C in turn, against every other imported profile F in order:
// join_pair changes nothing where no end of F is named like an end of C, so only the
// profiles named so are asked.
void join_pass(bool both_ends)
{
    ProfilesByEnds ends;
    InnerNames inner;
    for (std::size_t c = 0; c < odcinki.size(); ++c) {
        if (!is_new(c) || count(c) == 0 || (both_ends && !ends_named(c)))
            continue;
        for (std::optional<std::size_t> f = ends.next(c, std::nullopt); f; f = ends.next(c, f))
            if (*f != c && is_new(*f)) {
                join_pair(c, *f, both_ends, inner);
                ends.note(c);
                ends.note(*f);
            }
    }
}

void delete_emptied()
{
    for (std::size_t p = odcinki.size(); p-- > 0;)
        if (is_new(p) && count(p) == 0 && odcinki.size() > 1)
            profile_delete(uint16_t(p), true, false);
}

bool starts_loose(std::size_t p) { return first_name(p).isEmpty() && !last_name(p).isEmpty(); }

// Recomputed as a whole: an edit of the X coordinate alone gives the segment lengths but
// leaves the chainages at 0, and the annotations of later searches are placed by them.
void finish_profiles(QChar letter)
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (!is_new(p) || count(p) == 0)
            continue;
        odcinki[p].networktype = letter;
        if (starts_loose(p))
            odwroc_kolejnosc(uint16_t(p));
        przelicz(uint16_t(p), false, GridSlot::all());
    }
}

// A branch is put in front of the profile it leaves from.
void move_branches()
{
    for (std::size_t t = 0; t < odcinki.size(); ++t) {
        if (!is_new(t) || count(t) == 0 || first_name(t).isEmpty())
            continue;
        const QString name = first_name(t);
        for (std::size_t q = t + 1; q < odcinki.size(); ++q) {
            if (!is_new(q) || count(q) <= 2)
                continue;
            const auto &w = odcinki[q].wezly;
            bool inner = false;
            for (std::size_t n = 1; n + 1 < w.size() && !inner; ++n)
                inner = w[n].wez == name;
            if (inner) {
                profil_przenies(uint16_t(q), uint16_t(t));
                break;
            }
        }
    }
}

void name_and_number(const QString &prefix)
{
    for (odcinek &o : odcinki)
        if (o.przed_importem == 0 && !o.wezly.empty())
            o.nazwa.clear();
    QSet<QString> names = names_of_profiles();
    uint16_t number = 1;
    for (odcinek &o : odcinki) {
        if (o.przed_importem != 0 || o.wezly.empty())
            continue;
        number = new_profil_number(prefix, names, number);
        o.nazwa = prefix + QString::number(number);
        names.insert(o.nazwa);
        const QChar type = o.networktype;
        if (type == u'k' || type == u'd')
            o.pl2r_wart = o.wezly.front().wez.isEmpty() && !o.wezly.back().wez.isEmpty() ? 1 : 0;
        uint16_t id = 0;
        for (wezel &w : o.wezly)
            w.id = ++id;
        o.przed_importem = 1;
    }
}

} // namespace

void shape_imported_network(QChar network_letter, bool force_names)
{
    name_common_nodes(network_letter, force_names);
    order_by_node_count();
    cut_at_shared_names();
    cut_loose_starts();
    cut_loose_ends();
    join_pass(true);
    order_by_node_count();
    join_pass(false);
    delete_emptied();
    finish_profiles(network_letter);
    move_branches();
    name_and_number(QStringLiteral("profil"));
}
