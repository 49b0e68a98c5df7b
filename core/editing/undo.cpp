#include "core/editing/undo.h"

#include "core/columns/column_model.h"
#include "core/editing/node_changes.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/state/form1_state.h"
#include "platform/number_format.h"
#include "platform/rounding.h"

#include <algorithm>
#include <optional>

namespace {

using L = LogicalColumn;

dwie_wart wezel::*pair_field(L l)
{
    switch (l) {
    case L::ter: return &wezel::ter;
    case L::terp: return &wezel::terp;
    case L::dno: return &wezel::dno;
    case L::zag: return &wezel::zag;
    case L::fi: return &wezel::fi;
    case L::lin: return &wezel::lin;
    case L::lin2: return &wezel::lin2;
    case L::szer: return &wezel::szer;
    default: return nullptr;
    }
}

double wezel::*double_field(L l)
{
    switch (l) {
    case L::dlug: return &wezel::dlug;
    case L::spad: return &wezel::spad;
    case L::flow: return &wezel::flow;
    case L::wsplx: return &wezel::wsplx;
    case L::wsply: return &wezel::wsply;
    case L::kat: return &wezel::kat;
    case L::odl: return &wezel::odl;
    case L::rad: return &wezel::rad;
    case L::rad_h: return &wezel::rad_h;
    default: return nullptr;
    }
}

QString wezel::*text_field(L l)
{
    switch (l) {
    case L::mat: return &wezel::mat;
    case L::obiekt: return &wezel::obiekt;
    case L::kom: return &wezel::kom;
    case L::wez: return &wezel::wez;
    default: return nullptr;
    }
}

QString general(double x) { return platform::format_general(x); }

// Where an entry's ids point now; -1 when they do not resolve.
struct Target {
    int32_t tab = -1;
    int32_t idx = -1;
};

Target resolve(const tundo &e)
{
    Target t;
    t.tab = profil_id2idx(e.odc_id_);
    if (t.tab >= 0)
        t.idx = node_id2idx(uint16_t(t.tab), e.wez_id_);
    return t;
}

void swap_manholes(tundo &e)
{
    if (e.studzienki_przed && e.studzienki_po) {
        biezacy_projekt.studzienki = *e.studzienki_przed;
        std::swap(e.studzienki_przed, e.studzienki_po);
    }
}

// The whole profiles of a command's entry put back, each holding what it holds now for the
// next step the other way; the first of them becomes the active profile. -1, changing
// nothing, when one of them is gone.
int put_back_profiles(tundo &e)
{
    std::vector<std::size_t> at;
    for (const odcinek &kept : e.profile) {
        const int32_t idx = profil_id2idx(kept.idp);
        if (idx < 0)
            return -1;
        at.push_back(std::size_t(idx));
    }
    for (std::size_t i = 0; i < at.size(); ++i)
        std::swap(odcinki[at[i]], e.profile[i]);
    swap_manholes(e);
    aktywny_profil = uint16_t(at.front());
    for (std::size_t idx : at)
        project_notifier().notify(&ProjectNotifier::nodes_changed, uint16_t(idx), false);
    return int(at.front());
}

// The added profile of a command's entry taken out (the profile that was active before
// becomes active again) or put back at its place (and made active); the index of the
// profile active afterwards. -1, changing nothing, when the profile to take out is gone
// or is the project's only one.
int toggle_added_profile(tundo::AddedProfile &a)
{
    int16_t &main = biezacy_projekt.glowny_profil;
    if (a.dodany) {
        const std::size_t at = std::min<std::size_t>(a.miejsce, odcinki.size());
        odcinki.insert(odcinki.begin() + std::ptrdiff_t(at), std::move(*a.dodany));
        a.dodany.reset();
        if (main >= 0 && std::size_t(main) >= at)
            ++main;
        if (a.glowny)
            main = int16_t(at);
        aktywny_profil = uint16_t(at);
    } else {
        const int32_t idx = profil_id2idx(a.idp);
        if (idx < 0 || odcinki.size() < 2)
            return -1;
        a.miejsce = uint16_t(idx);
        a.glowny = main == idx;
        a.dodany = std::move(odcinki[std::size_t(idx)]);
        odcinki.erase(odcinki.begin() + idx);
        if (main == idx)
            main = -1;
        else if (main > idx)
            --main;
        const int32_t before = profil_id2idx(a.aktywny_przed);
        aktywny_profil = uint16_t(before >= 0 ? before : std::max(idx - 1, 0));
    }
    Form1.sb_LockTabShifting.Enabled = odcinki.size() > 1;
    project_notifier().notify(&ProjectNotifier::nodes_changed, aktywny_profil, false);
    return aktywny_profil;
}

int move_entry(std::deque<UndoItem> &from, std::deque<UndoItem> &to)
{
    while (!from.empty()) {
        UndoItem item = std::move(from.front());
        from.pop_front();
        tundo &e = item.entry;
        if (e.dodany_profil) {
            const int tab = toggle_added_profile(*e.dodany_profil);
            if (tab < 0)
                continue; // the profile is gone: the entry is dropped
            to.push_front(std::move(item));
            return tab;
        }
        if (!e.profile.empty()) {
            const int tab = put_back_profiles(e);
            if (tab < 0)
                continue; // a profile is gone: the entry is dropped
            to.push_front(std::move(item));
            return tab;
        }
        if (e.kolumna == L::obiekt)
            return -1; // never pushed; left where it is, as nothing can be put back
        const Target t = resolve(e);
        if (t.tab < 0 || t.idx < 0)
            continue; // the node is gone: the entry is dropped
        const uint16_t tab = uint16_t(t.tab);
        wezel &node = odcinki[tab].wezly[std::size_t(t.idx)];
        dwie_wart numb;
        QString text;
        capture_value(e.kolumna, node, numb, text);
        // What this step changes, recomputation included, is what the next step in the
        // other direction puts back.
        const std::vector<NodePicture> pictures = picture_for(tab, e.zmiany);
        restore_changes(e.zmiany);
        swap_manholes(e);
        put_back_value(e.kolumna, odcinki[tab].wezly[std::size_t(t.idx)], e.numb_, e.text_);
        e.numb_ = numb;
        e.text_ = text;

        // The entry holds every value its edit changed, the recomputation's included, so
        // the profile stands as it stood before without a recomputation of its own; it
        // becomes the active profile and is shown again.
        aktywny_profil = tab;
        e.zmiany = changed_nodes(pictures);
        project_notifier().notify(&ProjectNotifier::nodes_changed, tab, false);
        to.push_front(std::move(item));
        return tab;
    }
    return -1;
}

} // namespace

void capture_value(LogicalColumn l, const wezel &w, dwie_wart &numb, QString &text)
{
    if (auto f = pair_field(l))
        numb = w.*f;
    else if (auto d = double_field(l))
        numb = {w.*d, 0.0};
    else if (l == L::scale)
        numb = {double(w.scale), 0.0};
    else if (auto t = text_field(l))
        text = w.*t;
}

void put_back_value(LogicalColumn l, wezel &w, const dwie_wart &numb, const QString &text)
{
    if (auto f = pair_field(l))
        w.*f = numb;
    else if (auto d = double_field(l))
        w.*d = numb.s1;
    else if (l == L::scale)
        w.scale = int32_t(platform::round_in_mode(numb.s1));
    else if (auto t = text_field(l))
        w.*t = text;
}

namespace {

std::optional<tundo> make_entry(GridSlot c, uint16_t tab, const wezel &node)
{
    const auto l = logical_in_slot(c);
    if (!l || tab >= odcinki.size())
        return std::nullopt;
    tundo e;
    e.kolumna = *l;
    e.odc_id_ = odcinki[tab].idp;
    e.wez_id_ = node.id;
    capture_value(*l, node, e.numb_, e.text_);
    return e;
}

tundo *insert(GridSlot c, tundo e)
{
    QString item = QString::number(c.value) + "=";
    if (kolumny_tekstowe.contains(c))
        item += e.text_;
    else
        item += general(e.numb_.s1) + "/" + general(e.numb_.s2);
    lista_cofnij.push_front({item, std::move(e)});
    // Whole profiles put back over a later change would lose that change: after an undo of
    // such a step, a new change ends what can be redone. Entries of single values stay.
    if (std::any_of(lista_ponow.begin(), lista_ponow.end(),
                    [](const UndoItem &i) { return !i.entry.profile.empty() || i.entry.dodany_profil; }))
        lista_ponow.clear();
    while (lista_cofnij.size() > max_undo_entries)
        lista_cofnij.pop_back();
    return &lista_cofnij.front().entry;
}

} // namespace

tundo *undo(GridSlot c, uint16_t tab, const dwie_wart &V, const QString &T, uint16_t n)
{
    const wezel *node = node_at(tab, n);
    if (!node)
        return nullptr;
    std::optional<tundo> e = make_entry(c, tab, *node);
    if (!e || e->kolumna == L::obiekt)
        return nullptr;
    const bool changed = kolumny_tekstowe.contains(c) ? e->text_ != T : (V.s1 != e->numb_.s1 || V.s2 != e->numb_.s2);
    return changed ? insert(c, std::move(*e)) : nullptr;
}

tundo *undo_push(GridSlot c, uint16_t tab, uint16_t n, const wezel &before)
{
    std::optional<tundo> e = make_entry(c, tab, before);
    if (!e || !node_at(tab, n))
        return nullptr;
    return insert(c, std::move(*e));
}

tundo *undo_push_profiles(std::vector<odcinek> profiles)
{
    tundo e;
    e.kolumna = L::wez;
    e.odc_id_ = profiles.empty() ? 0 : profiles.front().idp;
    e.profile = std::move(profiles);
    return insert(pozycje_kolumn[L::wez], std::move(e));
}

tundo *undo_push_added_profile(uint16_t tab, uint16_t active_before)
{
    if (tab >= odcinki.size())
        return nullptr;
    tundo e;
    e.kolumna = L::wez;
    e.odc_id_ = odcinki[tab].idp;
    tundo::AddedProfile added;
    added.idp = odcinki[tab].idp;
    added.aktywny_przed = active_before < odcinki.size() ? odcinki[active_before].idp : added.idp;
    added.miejsce = tab;
    e.dodany_profil = std::move(added);
    return insert(pozycje_kolumn[L::wez], std::move(e));
}

int cofnij() { return move_entry(lista_cofnij, lista_ponow); }

int ponow() { return move_entry(lista_ponow, lista_cofnij); }

bool can_undo() { return !lista_cofnij.empty(); }

bool can_redo() { return !lista_ponow.empty(); }
