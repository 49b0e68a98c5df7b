#include "core/editing/undo_step.h"

#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/node_name_index.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/queries/lookups.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "platform/name_hash.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

namespace {
void add_node_names(const odcinek &profile, QSet<QString> &names)
{
    for (const wezel &w : profile.wezly)
        if (!w.wez.isEmpty())
            names.insert(w.wez);
}

// Recomputes, in their order, the profiles of `tabs` whose first node (of two nodes or
// more) bears the name of a node of another of them. A recomputation may name nodes left
// unnamed: the names it gives count for the profiles after it. Linear in their nodes.
void recompute_first_nodes_named_in_each_other(const std::vector<uint16_t> &tabs)
{
    std::vector<QSet<QString>> names(tabs.size());
    QHash<QString, int> bearing; // how many of the profiles bear a name
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] >= odcinki.size())
            continue;
        add_node_names(odcinki[tabs[i]], names[i]);
        for (const QString &name : std::as_const(names[i]))
            ++bearing[name];
    }
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        if (tabs[i] >= odcinki.size())
            continue;
        const std::vector<wezel> &nodes = odcinki[tabs[i]].wezly;
        // The profile bears its first node's name itself: another bears it too.
        if (nodes.size() < 2 || bearing.value(nodes.front().wez) < 2)
            continue;
        przelicz(tabs[i], false, GridSlot::all());
        QSet<QString> now;
        add_node_names(odcinki[tabs[i]], now);
        for (const QString &name : std::as_const(now))
            if (!names[i].contains(name))
                ++bearing[name];
        for (const QString &name : std::as_const(names[i]))
            if (!now.contains(name))
                --bearing[name];
        names[i] = std::move(now);
    }
}
} // namespace

void settle_pictured_profiles(std::vector<NodePicture> &pictures, uint16_t tab, bool renaming)
{
    std::vector<uint16_t> others = renaming ? pictured_profiles(pictures) : changed_profiles(pictures, tab);
    others.erase(std::remove(others.begin(), others.end(), tab), others.end());
    recompute_listed_profiles(others);
    if (renaming) {
        const std::vector<uint16_t> renamed_in = pictured_profiles(pictures);
        // The edited profile was recomputed before the others, which may have named their
        // nodes left unnamed just now: a first node of one of these profiles bearing the name
        // of a node of another takes its angle against it again.
        recompute_first_nodes_named_in_each_other(renamed_in);
        for (const uint16_t p : renamed_in)
            odswiez_nazwy_studzienek(p);
        // A manhole left under a name the rename took from every node goes to a node it
        // lists at the next look at that node's profile (the opening's included): the
        // profiles of those nodes are looked at now.
        for (const uint16_t p : profiles_listed_by_manholes(pictured_names_gone(pictures)))
            if (std::find(renamed_in.begin(), renamed_in.end(), p) == renamed_in.end())
                odswiez_nazwy_studzienek(p);
        // A node that took over a namesake's data moved: the first nodes elsewhere that take
        // their angle from the nodes around it follow. Such a profile bears neither name, so
        // it was not pictured before the edit: it is pictured now, before it is recomputed,
        // and kept among the pictures where it changed, so that the step puts it back too.
        for (const uint16_t p : profiles_depending_on(renamed_in)) {
            std::vector<NodePicture> before = picture_nodes(p, -1, QString(), QString());
            przelicz(p, false, GridSlot::all());
            if (std::any_of(before.begin(), before.end(), picture_differs))
                pictures.insert(pictures.end(), std::make_move_iterator(before.begin()),
                                std::make_move_iterator(before.end()));
        }
    }
}


std::vector<uint16_t> profiles_bearing(const QSet<QString> &names, const std::vector<uint16_t> &except)
{
    std::vector<uint16_t> out;
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX && !names.isEmpty(); ++p)
        if (std::find(except.begin(), except.end(), uint16_t(p)) == except.end() &&
            std::any_of(odcinki[p].wezly.begin(), odcinki[p].wezly.end(),
                        [&](const wezel &w) { return names.contains(w.wez); }))
            out.push_back(uint16_t(p));
    return out;
}

std::vector<uint16_t> profiles_depending_on(const std::vector<uint16_t> &tabs)
{
    std::vector<uint16_t> out;
    QSet<QString> names;
    for (const uint16_t tab : tabs)
        if (tab < odcinki.size())
            add_node_names(odcinki[tab], names);
    if (names.isEmpty())
        return out;
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p) {
        const std::vector<wezel> &nodes = odcinki[p].wezly;
        if (nodes.size() > 1 && names.contains(nodes.front().wez) &&
            std::find(tabs.begin(), tabs.end(), uint16_t(p)) == tabs.end())
            out.push_back(uint16_t(p));
    }
    return out;
}

void przelicz_zalezne_od(const std::vector<uint16_t> &tabs)
{
    for (const uint16_t p : profiles_depending_on(tabs))
        przelicz(p, false, GridSlot::all());
}

std::vector<uint16_t> profiles_joined_beside(uint16_t tab, const std::vector<uint16_t> &nodes)
{
    std::vector<uint16_t> out;
    if (tab >= odcinki.size())
        return out;
    const std::shared_ptr<const NodeNameIndex> index = NodeNameIndex::at_hand();
    const auto add_places_named = [&](const QString &name, std::vector<node_place> &places) {
        if (index) {
            index->places_named(name, places);
            return;
        }
        for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p)
            for (std::size_t i = 0; i < odcinki[p].wezly.size() && i <= UINT16_MAX; ++i)
                if (bears_name(odcinki[p].wezly[i].wez, name))
                    places.push_back({uint16_t(p), uint16_t(i)});
    };
    // The plan points the edit moves: the edited nodes' own, and their namesakes' elsewhere,
    // which take a coordinate typed in.
    std::vector<node_place> moved;
    for (const uint16_t n : nodes)
        if (n < odcinki[tab].wezly.size()) {
            moved.push_back({tab, n});
            add_places_named(odcinki[tab].wezly[n].wez, moved);
        }
    QSet<QString> names;
    for (const node_place &at : moved) {
        const std::vector<wezel> &w = odcinki[at.profile].wezly;
        for (std::size_t i = at.node > 0 ? at.node - 1u : 0u; i <= std::size_t(at.node) + 1 && i < w.size(); ++i)
            if (!w[i].wez.isEmpty())
                names.insert(w[i].wez);
    }
    if (names.isEmpty())
        return out;
    const auto joined = [&](std::size_t p) {
        return p != tab && odcinki[p].wezly.size() > 1 && names.contains(odcinki[p].wezly.front().wez);
    };
    if (index) {
        std::vector<node_place> places;
        for (const QString &name : names)
            index->places_named(name, places);
        for (const node_place &at : places)
            if (at.node == 0 && joined(at.profile))
                out.push_back(at.profile);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p)
        if (joined(p))
            out.push_back(uint16_t(p));
    return out;
}

UndoStep::UndoStep(GridSlot c, uint16_t tab, uint16_t n, const std::vector<uint16_t> &others)
    : slot_(c), tab_(tab), n_(n)
{
    // An entry of the object column would never be taken back by undo: such a step is
    // listed under the name column, whose value it keeps unchanged.
    if (logical_in_slot(c) == LogicalColumn::obiekt)
        slot_ = pozycje_kolumn[LogicalColumn::wez];
    if (tab < odcinki.size() && n < odcinki[tab].wezly.size())
        before_ = odcinki[tab].wezly[n];
    pictures_ = picture_nodes(tab, -1, QString(), QString());
    for (uint16_t p : others) {
        if (p == tab || p >= odcinki.size())
            continue;
        std::vector<NodePicture> more = picture_nodes(p, -1, QString(), QString());
        pictures_.insert(pictures_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
}

void UndoStep::keep_manholes() { manholes_ = biezacy_projekt.studzienki; }

bool UndoStep::record()
{
    // The other profiles the command wrote are recomputed first: a recomputation may name a
    // node the command left unnamed, and that name joins a branch as a typed one does. The
    // flows summed downstream then follow from the flows and the node names as they stand
    // (and the crossings from the pass); an undo sums them again in turn.
    settle_pictured_profiles(pictures_, tab_, manholes_.has_value());
    przelicz_przeplywy();
    std::vector<tundo::NodeChange> changes = changed_nodes(pictures_);
    if (changes.empty() || tab_ >= odcinki.size() || n_ >= odcinki[tab_].wezly.size())
        return false;
    tundo *entry = before_ ? undo_push(slot_, tab_, n_, *before_) : nullptr;
    if (!entry)
        return false;
    entry->zmiany = std::move(changes);
    note_left_value(*entry);
    if (manholes_) {
        entry->studzienki_przed = std::move(manholes_);
        entry->studzienki_po = biezacy_projekt.studzienki;
    }
    return true;
}

namespace {

// Whether the profile holds the same nodes and tank records as it did.
bool same_nodes(const odcinek &now, const odcinek &kept)
{
    if (now.wezly.size() != kept.wezly.size() || now.osadniki.size() != kept.osadniki.size())
        return false;
    for (std::size_t n = 0; n < now.wezly.size(); ++n)
        if (now.wezly[n].id != kept.wezly[n].id || !same_node_values(now.wezly[n], kept.wezly[n]))
            return false;
    return true;
}

} // namespace

ProfilesStep::ProfilesStep(std::vector<uint16_t> tabs) : manholes_(biezacy_projekt.studzienki)
{
    for (uint16_t tab : tabs)
        if (tab < odcinki.size())
            before_.push_back(odcinki[tab]);
}

bool ProfilesStep::record()
{
    if (before_.empty() || profil_id2idx(before_.front().idp, odcinki) < 0)
        return false;
    std::vector<uint16_t> kept_now;
    for (const odcinek &kept : before_) {
        const int32_t idx = profil_id2idx(kept.idp, odcinki);
        if (idx < 0)
            continue;
        kept_now.push_back(uint16_t(idx));
        if (uint16_t(idx) != aktywny_profil && !same_nodes(odcinki[std::size_t(idx)], kept))
            przelicz(uint16_t(idx), false, GridSlot::all());
    }
    przelicz_zalezne_od(kept_now);
    przelicz_przeplywy(); // after the recomputations, as for UndoStep::record
    // A manhole is found by its node's name first, by its inlet after: a namesake's manhole
    // found by its inlet takes the name once the node that bore it first is gone (or took
    // it). The profiles holding the names the step found follow at once, as a look would.
    QSet<QString> names;
    for (const odcinek &kept : before_)
        add_node_names(kept, names);
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX && !names.isEmpty(); ++p)
        if (std::any_of(odcinki[p].wezly.begin(), odcinki[p].wezly.end(),
                        [&](const wezel &w) { return names.contains(w.wez); }))
            odswiez_nazwy_studzienek(uint16_t(p));
    tundo *entry = undo_push_profiles(std::move(before_));
    entry->studzienki_przed = std::move(manholes_);
    entry->studzienki_po = biezacy_projekt.studzienki;
    return true;
}

bool ProfilesStep::changed() const
{
    if (biezacy_projekt.studzienki.size() != manholes_.size())
        return true;
    for (const odcinek &kept : before_) {
        const int32_t idx = profil_id2idx(kept.idp, odcinki);
        if (idx < 0 || !same_nodes(odcinki[std::size_t(idx)], kept))
            return true;
    }
    return false;
}

std::vector<uint16_t> profile_with_linked(uint16_t tab)
{
    std::vector<uint16_t> out{tab};
    if (tab >= odcinki.size())
        return out;
    const uint16_t idp = odcinki[tab].idp;
    for (std::size_t p = 0; p < odcinki.size() && p <= UINT16_MAX; ++p) {
        if (p == tab)
            continue;
        for (const kolizja &k : odcinki[p].kolizje)
            if (k.pol_odcinek_id == idp) {
                out.push_back(uint16_t(p));
                break;
            }
    }
    return out;
}
