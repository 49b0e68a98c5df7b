/*
 * Appends one profile's nodes, annotations and tanks to another. It first decides whether the two
 * end nodes are one, then gives the appended nodes new ids and shifted chainages while building a
 * map from old to new ids. That map then carries the annotations and tanks over, and afterwards
 * the links held by the rest of the project. The source is removed or emptied last, when nothing
 * needs its nodes any more, and the target's index is corrected if the removal moved it.
 */
#include "core/profile_ops/profile_split_join_append.h"

#include "core/creation/node_creation.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/profile_ops/profile_operations.h"
#include "core/profile_ops/profile_operations_links.h"
#include "core/profile_ops/profile_operations_segment.h"
#include "core/queries/plan_points.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

using IdMap = std::unordered_map<uint16_t, uint16_t>;

// Whether the source's first node is the target's last node.
bool joint_merges(const wezel &last, const wezel &first)
{
    // A name on the source's node decides alone, whatever the coordinates say. If just the
    // target's node is named, the two are taken as different; coordinates count when both names
    // are empty.
    if (!first.wez.isEmpty())
        return first.wez == last.wez;
    if (!last.wez.isEmpty())
        return false;
    return has_plan_point(first) && first.wspl == last.wspl;
}

// The merged joint carries on with the source's first segment: its values and the
// invert and depths after the node.
void continue_with(wezel &joint, const wezel &source_start)
{
    // The target's own deflection angle wins; the source's is taken where the target has none. The
    // before sides of the joint's inverts and depths stay the target's.
    if (joint.kat == 0.0)
        joint.kat = source_start.kat;
    copy_segment(joint, source_start);
    joint.dno.s2 = source_start.dno.s2;
    joint.zag.s2 = source_start.zag.s2;
    joint.zag_ter.s2 = source_start.zag_ter.s2;
    joint.zag_terp.s2 = source_start.zag_terp.s2;
}

// `count` new ids for a profile holding `nodes`: one above the largest and upwards, or,
// when that would pass 65535, the smallest free ids.
std::vector<uint16_t> new_ids(const std::vector<wezel> &nodes, std::size_t count)
{
    std::vector<uint16_t> ids;
    ids.reserve(count);
    uint16_t largest = 0;
    for (const wezel &w : nodes)
        largest = std::max(largest, w.id);
    // With 12 as the largest id and three wanted, the result is 13, 14, 15. With 65534 the sum
    // passes 65535, and gaps are looked for from 1 upwards.
    if (std::size_t(largest) + count <= UINT16_MAX) {
        for (std::size_t k = 1; k <= count; ++k)
            ids.push_back(uint16_t(largest + k));
        return ids;
    }
    std::vector<bool> used(std::size_t(UINT16_MAX) + 1, false);
    // Id 0 is not handed out, because `mapped` returns it for a link without a node.
    used[0] = true;
    for (const wezel &w : nodes)
        used[w.id] = true;
    for (std::size_t id = 1; id <= UINT16_MAX && ids.size() < count; ++id)
        if (!used[id])
            ids.push_back(uint16_t(id));
    return ids;
}

uint16_t mapped(const IdMap &map, uint16_t id)
{
    const auto it = map.find(id);
    return it == map.end() ? 0 : it->second;
}

template <typename Annotation>
void append_mapped(std::vector<Annotation> &to, const std::vector<Annotation> &from, const IdMap &map)
{
    // Each element is taken by value, so its node id can be changed while the source list stays as
    // it was.
    for (Annotation a : from) {
        a.wezel_id = mapped(map, a.wezel_id);
        to.push_back(std::move(a));
    }
}

void append_annotations(odcinek &target, const odcinek &source, const IdMap &map)
{
    append_mapped(target.kolizje, source.kolizje, map);
    append_mapped(target.oslonowe, source.oslonowe, map);
    append_mapped(target.przekroje, source.przekroje, map);
    append_mapped(target.opisy_terenu, source.opisy_terenu, map);
    append_mapped(target.granice, source.granice, map);
    append_mapped(target.rzedne, source.rzedne, map);
    for (mat_osadnik tank : source.osadniki) {
        tank.dane_dodatkowe.nr = mapped(map, tank.dane_dodatkowe.nr);
        target.osadniki.push_back(std::move(tank));
    }
}

// Appends the source's nodes with their scheme values, annotations and tanks to the target;
// returns the id map.
IdMap append(odcinek &target, const odcinek &source, bool merge)
{
    IdMap map;
    const std::size_t skip = merge ? 1 : 0;
    if (merge) {
        // Whatever hangs on the source's first node moves to the target's last one, since that
        // source node is not appended itself.
        map.emplace(source.wezly.front().id, target.wezly.back().id);
        // A source of one node has no segment to carry on with, so the joint keeps its own values.
        if (source.wezly.size() > 1)
            continue_with(target.wezly.back(), source.wezly.front());
    }
    // Drawn from the target's ids before anything is appended; the merged node needs none, hence
    // the `skip`.
    const std::vector<uint16_t> ids = new_ids(target.wezly, source.wezly.size() - skip);
    // Chainages run on from the target's: from its last node, or one segment further
    // when the joint is not merged.
    const wezel &last = target.wezly.back();
    // With the target ending at 100, a last segment of 20 and a source starting at 0, the shift is
    // 120, or 100 when merged. It is worked out before the loop, because appending nodes can
    // invalidate `last`.
    const double shift = last.odl + (merge ? 0.0 : last.dlug) - source.wezly.front().odl;
    for (std::size_t k = skip; k < source.wezly.size(); ++k) {
        wezel node = source.wezly[k];
        node.id = ids[k - skip];
        node.odl += shift;
        // If an old id occurs twice in the source, emplace keeps the first entry, so links follow
        // the first node that bore it.
        map.emplace(source.wezly[k].id, node.id);
        target.opisy_schematu.put(node.id, source.opisy_schematu.find(source.wezly[k].id));
        target.wezly.push_back(std::move(node));
    }
    append_annotations(target, source, map);
    return map;
}

bool fits(const odcinek &target, const odcinek &source, bool merge)
{
    // A merged joint counts once: 10 and 5 nodes give 14.
    return target.wezly.size() + source.wezly.size() - (merge ? 1 : 0) <= max_nodes_per_profile;
}

} // namespace

void profil_polacz(uint16_t odc_nr_1, uint16_t odc_nr_2, bool przelicz_ct, bool usun_skopiowany)
{
    if (odc_nr_1 >= odcinki.size() || odc_nr_2 >= odcinki.size())
        return;
    const odcinek source = odcinki[odc_nr_2]; // a copy: the source may be the target
    odcinek &target = odcinki[odc_nr_1];
    if (target.wezly.empty() || source.wezly.empty())
        return;
    const bool merge = joint_merges(target.wezly.back(), source.wezly.front());
    if (!fits(target, source, merge))
        return;
    const IdMap map = append(target, source, merge);
    uint16_t joined = odc_nr_1;
    // When a profile is joined to itself, its original nodes keep their place and ids. Re-pointing
    // would drag links from them to the appended copies, and deleting or clearing would remove the
    // result.
    if (odc_nr_2 != odc_nr_1) {
        repoint_links(MovedNodes{source.idp, target.idp, map});
        if (!usun_skopiowany) {
            odcinki[odc_nr_2].wezly.clear();
            odcinki[odc_nr_2].opisy_schematu.clear();
        } else if (profile_delete(odc_nr_2, true, true) && odc_nr_2 < odc_nr_1)
            --joined;
    }
    if (przelicz_ct) {
        odswiez_odl(joined, u'a');
        przelicz(joined, true, GridSlot::all());
        odswiez_odl(joined, u'a');
        project_notifier().notify(&ProjectNotifier::column_colours_changed);
    }
}

void join_active_profile_to(uint16_t target) { profil_polacz(target, aktywny_profil, true, true); }
