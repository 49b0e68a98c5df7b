/*
 * Splits a profile by duplicating it and cutting each copy down to its own nodes, the split node
 * staying in both. Sets of node ids taken from the uncut list drive the sharing out: annotations
 * are first anchored in the part that holds their position, then each copy drops what hangs on the
 * other part's nodes. Links held elsewhere are re-pointed once both node lists are final.
 * Annotation chainages are refreshed before positions are compared, and again at the end because
 * the second part counts from 0.
 */
#include "core/profile_ops/profile_split_join.h"

#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_operations_links.h"
#include "core/queries/lookups.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/sg1_state.h"

#include <unordered_set>
#include <vector>

namespace {

using IdSet = std::unordered_set<uint16_t>;

// The range is half open: the node at `end` is not included.
IdSet node_ids_between(const std::vector<wezel> &nodes, std::size_t first, std::size_t end)
{
    IdSet ids;
    for (std::size_t i = first; i < end; ++i)
        ids.insert(nodes[i].id);
    return ids;
}

// The two parts a split makes, by node id, and the chainage of the split node.
struct SplitParts {
    IdSet first;  // nodes before the split node
    IdSet second; // the split node and the nodes after it
    double at = 0.0;
};

// Moves an annotation whose position lies in the other part onto the node that starts the
// segment holding that position, keeping the position. One on the split node's chainage
// stays where it is.
template <typename Annotation>
void reanchor(std::vector<Annotation> &list, uint16_t tab, const SplitParts &parts)
{
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    for (Annotation &a : list) {
        // The position comes from the cached chainage of the reference node, so odswiez_odl has to
        // run before this.
        const double p = a.pikieta_wezla + a.odleglosc;
        const bool in_second = parts.second.count(a.wezel_id) > 0;
        const bool in_first = parts.first.count(a.wezel_id) > 0;
        // An annotation is moved when its position and its node lie in different parts. With nodes
        // at 0, 50 and 120 split at 50, one at distance 70 from the first node lies at 70 and is
        // re-anchored to the node at 50 with distance 20.
        if (!((p < parts.at && !in_first) || (p > parts.at && !in_second)))
            continue;
        const int32_t m = znajdz_wezel_przed_odl(tab, p);
        // A negative index means that no segment was found for the position; the last node then
        // takes the annotation.
        const wezel &start = nodes[m >= 0 ? std::size_t(m) : nodes.size() - 1];
        a.odleglosc = p - start.odl;
        // The cached chainage changes together with the node, so that it plus the distance still
        // gives the same position.
        a.pikieta_wezla = start.odl;
        a.wezel_id = start.id;
    }
}

void reanchor_all(uint16_t tab, const SplitParts &parts)
{
    odcinek &o = odcinki[tab];
    reanchor(o.kolizje.edit(), tab, parts);
    reanchor(o.oslonowe, tab, parts);
    reanchor(o.przekroje, tab, parts);
    reanchor(o.opisy_terenu, tab, parts);
    reanchor(o.granice, tab, parts);
    reanchor(o.rzedne, tab, parts);
}

template <typename Annotation>
void keep_on(std::vector<Annotation> &list, const IdSet &ids)
{
    std::erase_if(list, [&ids](const Annotation &a) { return ids.count(a.wezel_id) == 0; });
}

void keep_only(odcinek &o, const IdSet &ids)
{
    // Tanks name their node in `dane_dodatkowe.nr`, not in `wezel_id`, so they need their own
    // test.
    std::erase_if(o.osadniki, [&ids](const mat_osadnik &t) { return ids.count(t.dane_dodatkowe.nr) == 0; });
    keep_on(o.kolizje.edit(), ids);
    keep_on(o.oslonowe, ids);
    keep_on(o.przekroje, ids);
    keep_on(o.opisy_terenu, ids);
    keep_on(o.granice, ids);
    keep_on(o.rzedne, ids);
}

// Both profiles come in with the full node list. With five nodes and w = 2, the first keeps nodes
// 0 to 2 and the second nodes 2 to 4.
void trim(odcinek &first, odcinek &second, std::size_t w)
{
    first.wezly.resize(w + 1);
    second.wezly.erase(second.wezly.begin(), second.wezly.begin() + std::ptrdiff_t(w));
    // Read before the loop, which changes the front node's own chainage.
    const double start = second.wezly.front().odl;
    for (wezel &node : second.wezly)
        node.odl -= start;
    second.wezly.front().odl = 0.0;
    first.opisy_schematu.keep_nodes_of(first.wezly);
    second.opisy_schematu.keep_nodes_of(second.wezly);
}

// The joint's terrain as entered: a side not entered (exactly 0) takes the terrain in
// effect, so both parts keep the ground they had there.
void fill_joint(wezel &end_of_first, wezel &start_of_second)
{
    if (end_of_first.ter.s1 == 0.0)
        end_of_first.ter.s1 = end_of_first.ter_ef.s1;
    // Runs after `s1` is filled, so a missing after side can take the value just set. The second
    // part works the other way round, from `s2` to `s1`.
    if (end_of_first.ter.s2 == 0.0)
        end_of_first.ter.s2 = end_of_first.ter.s1;
    end_of_first.kat = 0.0;
    if (start_of_second.ter.s2 == 0.0)
        start_of_second.ter.s2 = start_of_second.ter_ef.s2;
    if (start_of_second.ter.s1 == 0.0)
        start_of_second.ter.s1 = start_of_second.ter.s2;
}

// Links to the nodes that now live only in the second part follow them there.
void repoint_moved(const odcinek &first, const odcinek &second)
{
    // The split node's id is found in the first part too, so links to it stay with the first
    // profile.
    const IdSet staying = node_ids_between(first.wezly, 0, first.wezly.size());
    // The copy kept its node ids, so each id maps to itself and the profile id alone changes.
    MovedNodes moved{first.idp, second.idp, {}};
    for (const wezel &node : second.wezly)
        if (staying.count(node.id) == 0)
            moved.ids.emplace(node.id, node.id);
    repoint_links(moved);
}

bool split(uint16_t tab, uint16_t w, bool porzadkuj_edytory)
{
    const std::size_t n = odcinki[tab].wezly.size();
    // With five nodes, w may be 1, 2 or 3. The room for another profile is checked here too,
    // before any annotation is moved.
    if (!(w > 0 && std::size_t(w) + 1 < n) || odcinki.size() >= std::size_t(max_profiles))
        return false;
    odswiez_odl(tab, u'a');
    // This reference must not be used once the profile is duplicated, as inserting into `odcinki`
    // can move its elements. `parts` holds copies of the ids and the chainage and stays usable.
    const std::vector<wezel> &nodes = odcinki[tab].wezly;
    const SplitParts parts{node_ids_between(nodes, 0, w), node_ids_between(nodes, w, n), nodes[w].odl};
    // Done before duplication, so both copies carry the new anchors.
    if (porzadkuj_edytory)
        reanchor_all(tab, parts);
    const int32_t copy = profil_duplikuj(tab, false);
    if (copy < 0)
        return false;
    odcinek &first = odcinki[tab];
    odcinek &second = odcinki[std::size_t(copy)];
    trim(first, second, w);
    fill_joint(first.wezly.back(), second.wezly.front());
    if (porzadkuj_edytory) {
        // The sets differ from the node lists at the joint: the first profile still has the split
        // node, but `parts.first` does not, so what hangs on that node goes to the second part and
        // does not appear twice.
        keep_only(first, parts.first);
        keep_only(second, parts.second);
    }
    repoint_moved(first, second);
    odswiez_odl(tab, u'a');
    odswiez_odl(uint16_t(copy), u'a');
    return true;
}

} // namespace

bool profil_podziel(uint16_t odc_nr_, uint16_t wez_nr_, bool przelicz_ct, bool porzadkuj_edytory)
{
    if (odc_nr_ >= odcinki.size())
        return false;
    const bool done = split(odc_nr_, wez_nr_, porzadkuj_edytory);
    if (przelicz_ct) {
        przelicz(odc_nr_, true, GridSlot::all());
        if (std::size_t(odc_nr_) + 1 < odcinki.size()) {
            przelicz(uint16_t(odc_nr_ + 1), true, GridSlot::all());
            odswiez_odl(uint16_t(odc_nr_ + 1), u'a');
        }
    }
    return done;
}

void split_at_current_node()
{
    // Without a current row the index becomes 0, which is not an inner node, so nothing is split;
    // the recomputation and the notification still run.
    const int node = sg1.current_node();
    profil_podziel(aktywny_profil, node >= 0 ? uint16_t(node) : uint16_t(0), true, true);
    project_notifier().notify(&ProjectNotifier::profiles_changed, aktywny_profil);
}
