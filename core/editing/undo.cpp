#include "core/editing/undo.h"

#include "core/columns/column_model.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/queries/lookups.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/project_modified.h"
#include "platform/number_format.h"
#include "platform/rounding.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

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
    default: return nullptr; // the name: `L::wez`, read and written apart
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
    t.tab = profil_id2idx(e.odc_id_, odcinki);
    if (t.tab >= 0)
        t.idx = node_id2idx(uint16_t(t.tab), e.wez_id_, odcinki);
    return t;
}

void swap_manholes(tundo &e)
{
    if (e.studzienki_przed && e.studzienki_po) {
        biezacy_projekt.studzienki = *e.studzienki_przed;
        std::swap(e.studzienki_przed, e.studzienki_po);
    }
}

// The fields of a manhole that a rename writes: the node name and the inlets (a node leaving
// a shared manhole takes a copy of its own, listing its key). The others follow from the
// profiles at every look, or are the catalogue's.
bool same_link(const mat_studzienka &a, const mat_studzienka &b)
{
    return a.dane_dodatkowe.nazwa_wezla == b.dane_dodatkowe.nazwa_wezla && a.inlets == b.inlets;
}

// The manholes of an entry of one value (a rename) put back: of each manhole the step left
// as it was, the name and inlets it had before, and the copies the step appended at the end
// taken away (or, redone, appended again). A manhole changed since keeps what it holds now,
// as do the other fields of every manhole, which later steps may have written too; copies
// followed by manholes appended since stay. The entry then holds the manholes as they were
// before and after this step. False when the manholes have moved since the step, so that
// their names are to follow their nodes.
bool put_back_own_manholes(tundo &e)
{
    if (!e.studzienki_przed || !e.studzienki_po)
        return true;
    std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    const std::vector<mat_studzienka> &back = *e.studzienki_przed; // what stood before the step
    const std::vector<mat_studzienka> &left = *e.studzienki_po;    // what the step left
    std::vector<mat_studzienka> before = list;
    bool standing = list.size() == left.size();
    for (std::size_t i = 0; i < std::min({list.size(), left.size(), back.size()}); ++i) {
        if (!same_link(list[i], left[i])) {
            standing = false;
            continue;
        }
        list[i].dane_dodatkowe.nazwa_wezla = back[i].dane_dodatkowe.nazwa_wezla;
        list[i].inlets = back[i].inlets;
    }
    // The copies a step appends stay at the end of the list until later steps append more.
    if (back.size() < left.size() && list.size() == left.size()) {
        bool copies = true;
        for (std::size_t i = back.size(); i < left.size(); ++i)
            copies = copies && same_link(list[i], left[i]);
        if (copies)
            list.erase(list.begin() + std::ptrdiff_t(back.size()), list.end());
        standing = standing && copies;
    } else if (back.size() > left.size() && list.size() == left.size()) {
        list.insert(list.end(), back.begin() + std::ptrdiff_t(left.size()), back.end());
    }
    e.studzienki_przed = std::move(before);
    e.studzienki_po = list;
    return standing;
}

// The whole profiles of a command's entry put back, each holding what it holds now for the
// next step the other way; the first of them becomes the active profile. -1, changing
// nothing, when one of them is gone.
int put_back_profiles(tundo &e)
{
    std::vector<std::size_t> at;
    for (const odcinek &kept : e.profile) {
        const int32_t idx = profil_id2idx(kept.idp, odcinki);
        if (idx < 0)
            return -1;
        at.push_back(std::size_t(idx));
    }
    for (std::size_t i = 0; i < at.size(); ++i) {
        std::swap(odcinki[at[i]], e.profile[i]);
        drop_caches(e.profile[i]); // kept aside for the next step, which no edit reaches
    }
    swap_manholes(e);
    std::vector<uint16_t> put_back;
    for (std::size_t idx : at)
        put_back.push_back(uint16_t(idx));
    przelicz_przeplywy_sieci(put_back); // the sums downstream follow the nodes put back
    przelicz_zalezne_od(put_back);
    aktywny_profil = uint16_t(at.front());
    for (std::size_t idx : at)
        project_notifier().notify(&ProjectNotifier::nodes_changed, uint16_t(idx), false);
    return int(at.front());
}

ProjectRecordPart record_part_now()
{
    ProjectRecordPart part;
    part.dane_proj = biezacy_projekt.dane_proj;
    part.typoszeregi = biezacy_projekt.typoszeregi;
    part.next_typosz_id = biezacy_projekt.next_typosz_id;
    const int16_t main = biezacy_projekt.glowny_profil;
    part.glowny_idp = main >= 0 && std::size_t(main) < odcinki.size() ? odcinki[std::size_t(main)].idp : -1;
    part.offsets = drawing_offsets(biezacy_projekt);
    return part;
}

void put_back_record_part(const ProjectRecordPart &part)
{
    biezacy_projekt.dane_proj = part.dane_proj;
    biezacy_projekt.typoszeregi = part.typoszeregi;
    biezacy_projekt.next_typosz_id = part.next_typosz_id;
    biezacy_projekt.glowny_profil = int16_t(part.glowny_idp >= 0 ? profil_id2idx(uint16_t(part.glowny_idp), odcinki) : -1);
    set_drawing_offsets(biezacy_projekt, part.offsets);
}

// The step of a command over the whole project put back: the profiles become those of
// `kolejnosc` in its order, each the entry's own copy where it holds one and else the
// profile as it stands; the record part and the manholes are exchanged. The entry then
// holds what the next step the other way puts back: the order as it was, and the profiles
// that this step replaced or removed. The profile the step is listed under (`odc_id_`)
// becomes the active one, and the one active before is listed for the way back. -1,
// changing nothing, when a profile the step needs is gone.
int put_back_project(tundo &e)
{
    std::map<uint16_t, odcinek *> held;
    for (odcinek &o : e.profile)
        held[o.idp] = &o;
    const std::set<uint16_t> listed(e.kolejnosc.begin(), e.kolejnosc.end());
    for (uint16_t idp : e.kolejnosc)
        if (!held.count(idp) && profil_id2idx(idp, odcinki) < 0)
            return -1;
    ProjectRecordPart now = record_part_now();
    const uint16_t shown = aktywny_profil < odcinki.size() ? odcinki[aktywny_profil].idp : 0;
    std::vector<odcinek> current = std::move(odcinki);
    std::vector<uint16_t> order_now;
    std::vector<odcinek> back;
    std::map<uint16_t, std::size_t> at;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const uint16_t idp = current[i].idp;
        order_now.push_back(idp);
        if (held.count(idp) || !listed.count(idp))
            back.push_back(std::move(current[i]));
        else
            at[idp] = i;
    }
    std::vector<odcinek> next;
    next.reserve(e.kolejnosc.size());
    for (uint16_t idp : e.kolejnosc) {
        const auto kept = held.find(idp);
        next.push_back(kept != held.end() ? std::move(*kept->second) : std::move(current[at[idp]]));
    }
    odcinki = std::move(next);
    e.profile = std::move(back);
    for (odcinek &o : e.profile)
        drop_caches(o);
    e.kolejnosc = std::move(order_now);
    // The settings first: those the record part holds too (the particulars, the drawing
    // offsets) are taken as they stand before either is put back.
    e.ustawienia = put_back_settings(e.ustawienia);
    put_back_record_part(*e.projekt);
    e.projekt = std::move(now);
    swap_manholes(e);
    const int32_t listed_under = profil_id2idx(e.odc_id_, odcinki);
    aktywny_profil = uint16_t(listed_under >= 0 ? listed_under : std::min<int>(aktywny_profil, int(odcinki.size()) - 1));
    e.odc_id_ = shown;
    project_notifier().notify(&ProjectNotifier::nodes_changed, aktywny_profil, false);
    return aktywny_profil;
}

int move_entry(std::deque<UndoItem> &from, std::deque<UndoItem> &to)
{
    if (!from.empty())
        count_project_change();
    while (!from.empty()) {
        UndoItem item = std::move(from.front());
        from.pop_front();
        tundo &e = item.entry;
        if (e.projekt) {
            const int tab = put_back_project(e);
            if (tab < 0)
                continue; // a profile is gone: the entry is dropped
            to.push_front(std::move(item));
            return tab;
        }
        if (!e.ustawienia.empty() && e.profile.empty()) {
            // Settings alone: the profiles stay as they are, the active one shown.
            e.ustawienia = put_back_settings(e.ustawienia);
            to.push_front(std::move(item));
            return aktywny_profil;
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
        std::vector<NodePicture> pictures = picture_for(tab, e.zmiany);
        const bool exact = changes_still_stand(e.zmiany) && (!e.odcisk || *e.odcisk == profile_fingerprint(tab));
        restore_changes(e.zmiany);
        const bool manholes_standing = put_back_own_manholes(e);
        put_back_value(e.kolumna, odcinki[tab].wezly[std::size_t(t.idx)], e.numb_, e.text_);
        e.numb_ = numb;
        e.text_ = text;

        // The entry holds every value its edit changed, the recomputation's included, so
        // the profile stands as it stood before without a recomputation of its own; it
        // becomes the active profile and is shown again. The flows summed into other
        // profiles, which the entry does not hold, follow the flows and node names put
        // back: the networks of the profiles it wrote are summed again.
        const std::vector<uint16_t> written = written_profiles(pictures, tab);
        if (!exact) {
            // An entry kept on the redo list while other edits went on puts back values
            // the profile has since moved from (an old chainage where the lengths give the
            // chainages): the profile and the others the step wrote are recomputed, before
            // the networks are passed over, so that no branch is recomputed after the pass
            // placed its outlet.
            przelicz(tab, false, GridSlot::all());
            settle_pictured_profiles(pictures, tab, false);
        }
        // Manholes that later steps moved were left as they are: those found by their
        // inlets take their nodes' names, as the next look would give them.
        if (!manholes_standing)
            for (const uint16_t p : pictured_profiles(pictures))
                odswiez_nazwy_studzienek(p);
        // The sums read only flows and names (those put back, and those the recomputation
        // gave); the branches' outlets, where the options adjust them, read node values too.
        const bool sums = e.kolumna == L::flow || e.kolumna == L::wez || changes_reach_flows(e.zmiany) ||
                          pictured_names_changed(pictures);
        if (sums)
            przelicz_przeplywy_sieci(written);
        else
            place_network_outlets(written);
        // The annotations placed at nodes keep their node's chainage, which the values put
        // back may have moved (a length, a namesake's chainage in another profile).
        if (exact)
            for (const uint16_t p : written)
                odswiez_odl(p, u'a');
        aktywny_profil = tab;
        e.zmiany = changed_nodes(pictures, std::move(e.zmiany));
        e.odcisk = profile_fingerprint(tab);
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
    else if (l == L::wez)
        text = w.wez;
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
    else if (l == L::wez)
        w.wez = text;
    else if (auto t = text_field(l))
        w.*t = text;
}

void note_left_value(tundo &e)
{
    const int32_t tab = profil_id2idx(e.odc_id_, odcinki);
    if (tab >= 0)
        e.odcisk = profile_fingerprint(uint16_t(tab));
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
    count_project_change();
    // Whole profiles put back over a later change would lose that change: after an undo of
    // such a step, a new change ends what can be redone. Entries of single values stay.
    if (std::any_of(lista_ponow.begin(), lista_ponow.end(),
                    [](const UndoItem &i) { return !i.entry.profile.empty() || i.entry.projekt; }))
        lista_ponow.clear();
    while (lista_cofnij.size() > max_undo_entries)
        lista_cofnij.pop_back();
    return &lista_cofnij.front().entry;
}

} // namespace

tundo *undo(GridSlot c, uint16_t tab, const dwie_wart &V, const QString &T, uint16_t n)
{
    const wezel *node = node_at(tab, n, odcinki);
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
    if (!e || !node_at(tab, n, odcinki))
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

bool undo_merges(const QString &scalanie)
{
    return !scalanie.isEmpty() && !lista_cofnij.empty() && lista_cofnij.front().entry.scalanie == scalanie;
}

tundo *undo_push_project(tundo e)
{
    if ((!e.projekt && e.ustawienia.empty()) || undo_merges(e.scalanie))
        return nullptr;
    return insert(pozycje_kolumn[L::wez], std::move(e));
}

QString opis_kroku(const tundo &e)
{
    if (!e.opis.isEmpty())
        return e.opis;
    const int32_t tab = profil_id2idx(e.odc_id_, odcinki);
    const QString profile = tab >= 0 ? odcinki[std::size_t(tab)].nazwa.text() : QString();
    if (!e.profile.empty())
        return fill_placeholders(read_lang_msg(QStringLiteral("msg_UndoNodesStep"), QStringLiteral("węzły profilu %s")),
                                 {profile});
    const int32_t node = tab >= 0 ? node_id2idx(uint16_t(tab), e.wez_id_, odcinki) : -1;
    const QString column = nazwy_kolumn[code_of(e.kolumna)];
    const wezel *w = node >= 0 ? &odcinki[std::size_t(tab)].wezly[std::size_t(node)] : nullptr;
    // A node without a name is told by its chainage, as such: "węzeł 0.00" reads as a name.
    if (w && w->wez.isEmpty())
        return fill_placeholders(read_lang_msg(QStringLiteral("msg_UndoCellStepUnnamed"),
                                               QString::fromUtf8("%s, węzeł bez nazwy w %s m, profil %s")),
                                 {column, platform::format_fixed(w->odl, 2), profile});
    return fill_placeholders(read_lang_msg(QStringLiteral("msg_UndoCellStep"), QStringLiteral("%s, węzeł %s, profil %s")),
                             {column, w ? w->wez.text() : QString(), profile});
}

QString undo_hint(bool redone)
{
    const std::deque<UndoItem> &moved_to = redone ? lista_cofnij : lista_ponow;
    if (moved_to.empty())
        return QString();
    const QString text = redone ? read_lang_msg(QStringLiteral("msg_Redone"), QStringLiteral("Ponowiono: %s"))
                                : read_lang_msg(QStringLiteral("msg_Undone"), QStringLiteral("Cofnięto: %s"));
    return fill_placeholders(text, {opis_kroku(moved_to.front().entry)});
}

namespace {

// Profiles put back as they were may lack nodes that the error list names.
int moved_entry(std::deque<UndoItem> &from, std::deque<UndoItem> &to)
{
    const int tab = move_entry(from, to);
    error_drop_gone();
    return tab;
}

} // namespace

int cofnij() { return moved_entry(lista_cofnij, lista_ponow); }

int ponow() { return moved_entry(lista_ponow, lista_cofnij); }

bool can_undo() { return !lista_cofnij.empty(); }

bool can_redo() { return !lista_ponow.empty(); }
