#include "core/editing/cell_commit.h"

#include "core/columns/column_model.h"
#include "core/creation/node_auto_fill.h"
#include "core/creation/node_creation.h"
#include "core/editing/diameter_change.h"
#include "core/helpers/text_helpers.h"
#include "core/editing/node_changes.h"
#include "core/editing/undo.h"
#include "core/editing/undo_step.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/profile_ops/shared_node_values.h"
#include "core/queries/ordinates.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/network_joins.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

using L = LogicalColumn;

// What the store needs besides the node: the profile, the node's place and the pipe
// reference's offsets.
struct CellPlace {
    uint16_t tab = 0;
    uint16_t n = 0;
    bool last = false;
    double k = 0.0;      // pipe reference: 0 bottom, 1 axis, 2 top
    double z = 0.0;      // depths measured to the pipe reference
    double d_in = 0.0;   // diameter of the pipe arriving at the node, mm
    double d_out = 0.0;  // the node's own diameter, mm
    // The profiles pictured before the store: every profile that holds a namesake of the
    // node is among them, so that a value handed over to namesakes looks in these alone.
    const std::vector<uint16_t> *pictured = nullptr;
};

CellPlace place_of(uint16_t tab, uint16_t n, const std::vector<uint16_t> *pictured)
{
    const odcinek &o = odcinki[tab];
    CellPlace p;
    p.tab = tab;
    p.n = n;
    p.last = n + 1u == o.wezly.size();
    p.k = o.rzedna;
    p.z = opcja_zaglebienie;
    p.d_in = fi(tab, int32_t(n) - 1, QStringLiteral("s1"), odcinki);
    p.d_out = o.wezly[n].fi.s1;
    p.pictured = pictured;
    return p;
}

void hand_over_if_changed(GridSlot c, const dwie_wart &before, const dwie_wart &now, const QString &name, const CellPlace &p)
{
    if (before.s1 != now.s1 || before.s2 != now.s2)
        zmien_wartosc_wezla(c, now, name, p.n, p.pictured);
}

double slope_in_percent(double s1)
{
    switch (topcje.cb_GradientMode) {
    case 1: return s1 / 10.0;
    case 2: return s1 == 0.0 ? 0.0 : 100.0 / s1;
    default: return s1;
    }
}

// --- node rename ---

QString profile_name(std::size_t tab) { return odcinki[tab].nazwa; }

struct Listed {
    uint16_t tab;
    uint16_t idx;
};

// The answer of the series of commits in hand (see CommitSeries), once its first question
// is answered; nullopt outside a series.
std::optional<std::optional<bool>> series_answer;

bool ask_yes(const QString &text)
{
    if (!series_answer)
        return platform::ui().ask(text, platform::Buttons::YesNo) == platform::Answer::Yes;
    if (!*series_answer) {
        const platform::Answer a = platform::ui().ask_for_all(
            text, read_lang_msg(QStringLiteral("msg_YesToAll"), QStringLiteral("Tak dla wszystkich")),
            read_lang_msg(QStringLiteral("msg_NoToAll"), QStringLiteral("Nie dla wszystkich")));
        *series_answer = a == platform::Answer::YesToAll;
    }
    return **series_answer;
}

// One question of a rename's run about many namesakes: Yes or No for this node, or, with
// "Tak dla wszystkich" or "Nie dla wszystkich", for this one and the rest.
bool ask_each_namesake(const QString &text, std::optional<bool> *for_the_rest)
{
    const platform::Answer a = platform::ui().ask_each(
        text, read_lang_msg(QStringLiteral("msg_YesToAll"), QStringLiteral("Tak dla wszystkich")),
        read_lang_msg(QStringLiteral("msg_NoToAll"), QStringLiteral("Nie dla wszystkich")));
    if (a == platform::Answer::YesToAll || a == platform::Answer::NoToAll)
        *for_the_rest = a == platform::Answer::YesToAll;
    return a == platform::Answer::Yes || a == platform::Answer::YesToAll;
}

// The manhole record of node n (a sump) of profile `tab`, found before its rename from O.
int16_t manhole_before_rename(uint16_t tab, uint16_t n, const QString &O, const QString &T)
{
    if (odcinki[tab].wezly[n].obiekt != QStringLiteral("sump") || T == O)
        return -1;
    return znajdz_obiekt(tab, n, odcinki, biezacy_projekt);
}

// Record s of node n, renamed from O to T, once the namesakes are answered: it follows the
// name while no node bears O any longer; a namesake that keeps O keeps the record, and the
// renamed node gets a copy under T. Settled before the questions, the record took T
// whenever another node already bore it, and a namesake answered "Nie" lost its manhole.
void rename_manhole(int16_t s, uint16_t tab, uint16_t n, const QString &O, const QString &T)
{
    std::vector<mat_studzienka> &list = biezacy_projekt.studzienki;
    if (s < 0 || std::size_t(s) >= list.size())
        return;
    // A node that bore no name found its record by its key: that record is copied while
    // another profile holds an unnamed node, as it always was.
    const bool old_borne =
        O.isEmpty() ? znajdz_wezel(O, false, tab, -1, odcinki).x() >= 0 : znajdz_wezel(O, true, tab, n, odcinki).x() >= 0;
    if (!old_borne) {
        list[std::size_t(s)].dane_dodatkowe.nazwa_wezla = T;
        return;
    }
    mat_studzienka copy = list[std::size_t(s)];
    copy.dane_dodatkowe.nazwa_wezla = T;
    copy.inlets = inlet_key(odcinki[tab].idp, odcinki[tab].wezly[n].id);
    list.push_back(copy);
}

std::vector<Listed> rename_everywhere(uint16_t tab, uint16_t n, const QString &O, const QString &T)
{
    std::vector<Listed> listed;
    if (O.isEmpty() || O == T) {
        odcinki[tab].wezly[n].wez = T;
        return listed;
    }
    // The namesakes elsewhere are asked about one by one; with more than one to ask, each
    // question can answer for the rest too.
    std::vector<Listed> to_ask;
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        for (std::size_t i = 0; i < odcinki[p].wezly.size(); ++i) {
            wezel &other = odcinki[p].wezly[i];
            if (other.wez != O)
                continue;
            if (p == tab && i == n) {
                other.wez = T;
            } else if (czy_wezly_takie_same_wspl(tab, uint16_t(p), n, uint16_t(i))) {
                other.wez = T;
                listed.push_back({uint16_t(p), uint16_t(i)});
            } else {
                to_ask.push_back({uint16_t(p), uint16_t(i)});
            }
        }
    }
    std::optional<bool> for_the_rest;
    for (const Listed &l : to_ask) {
        bool yes = for_the_rest.value_or(false);
        if (!for_the_rest) {
            const QString question = fill_placeholders(
                read_lang_msg(QStringLiteral("msg_NodeWithOldNameFound"),
                              QString::fromUtf8("Węzeł \"%s\" istnieje również w profilu \"%s\".%sCzy jego nazwę "
                                                "również zmienić na %s?")),
                {O, profile_name(l.tab), QStringLiteral("\r"), T});
            yes = to_ask.size() > 1 && !series_answer ? ask_each_namesake(question, &for_the_rest) : ask_yes(question);
        }
        if (yes) {
            odcinki[l.tab].wezly[l.idx].wez = T;
            listed.push_back(l);
        }
    }
    if (listed.size() >= 2)
        platform::ui().status_hint(fill_placeholders(
            read_lang_msg(QStringLiteral("msg_NamesOfNodesRenamed"), QString::fromUtf8("Zmieniono nazwę %d węzłów.")),
            {QString::number(listed.size())}));
    return listed;
}

// The listed nodes take over the data of the node F that already bore the new name.
void take_over(uint16_t tab, const std::vector<Listed> &listed, QPoint F)
{
    const uint16_t ftab = uint16_t(F.x());
    const uint16_t fidx = uint16_t(F.y());
    const wezel src = odcinki[ftab].wezly[fidx];
    const odcinek &fprof = odcinki[ftab];
    const double f_fi = fi(ftab, fidx, QStringLiteral("s1"), odcinki);
    for (const Listed &l : listed) {
        odcinek &lprof = odcinki[l.tab];
        wezel &w = lprof.wezly[l.idx];
        w.ter = src.ter.s1 == double(opcja_zero) ? src.ter_ef : src.ter;
        w.ter_ef = src.ter_ef;
        w.terp = src.terp.s1 == double(opcja_zero) ? src.terp_ef : src.terp;
        w.terp_ef = src.terp_ef;
        if (fprof.rzedna == lprof.rzedna && fprof.networktype == lprof.networktype) {
            // Each listed node keeps the pipe reference of its own diameter.
            const double l_fi = fi(l.tab, l.idx, QStringLiteral("s1"), odcinki);
            const double rf = fprof.rzedna;
            const double rl = lprof.rzedna;
            if (lprof.stala == 1) {
                const double v = src.zag.s1 - f_fi * rf / 2000.0 + l_fi * rl / 2000.0;
                w.zag = {v, v};
            } else {
                const double v = src.dno.s1 + f_fi * rf / 2000.0 - l_fi * rl / 2000.0;
                w.dno = {v, v};
            }
        }
        w.lin = src.lin;
        w.lin_ef = src.lin_ef;
        w.lin2 = src.lin2;
        w.lin2_ef = src.lin2_ef;
        w.wez = src.wez;
        w.obiekt = src.obiekt;
        w.var = src.var;
        w.var2 = src.var2;
        w.kom = src.kom;
        w.wsplx = src.wsplx;
        w.wsply = src.wsply;
        przelicz(tab, false, GridSlot::all());
    }
}

void rename_node(uint16_t tab, uint16_t n, const QString &T)
{
    const QString O = odcinki[tab].wezly[n].wez;
    const int16_t manhole = manhole_before_rename(tab, n, O, T);
    const QPoint F = T.isEmpty() ? QPoint(-1, -1) : znajdz_wezel(T, true, tab, n, odcinki);
    std::vector<Listed> listed = rename_everywhere(tab, n, O, T);
    rename_manhole(manhole, tab, n, O, T);
    if (listed.empty())
        listed.push_back({tab, n});
    if (T.isEmpty() || F.x() < 0)
        return;
    bool all_same_place = true;
    for (const Listed &l : listed)
        all_same_place = all_same_place && czy_wezly_takie_same_wspl(uint16_t(F.x()), l.tab, uint16_t(F.y()), l.idx);
    if (!all_same_place) {
        const QString question = fill_placeholders(
            read_lang_msg(QStringLiteral("msg_NodeFound"),
                          QString::fromUtf8("Węzeł \"%s\" istnieje również w profilu \"%s\".%sCzy skopiować z niego "
                                            "dane do obecnego węzła?")),
            {T, profile_name(std::size_t(F.x())), QStringLiteral("\r")});
        if (!ask_yes(question))
            return;
    }
    take_over(tab, listed, F);
}

// --- the two tables ---

void store_value(GridSlot c, L l, const CellPlace &p, const dwie_wart &V, const QString &T)
{
    wezel &w = odcinki[p.tab].wezly[p.n];
    switch (l) {
    case L::ter:
    case L::terp: {
        dwie_wart &entered = l == L::ter ? w.ter : w.terp;
        dwie_wart &in_effect = l == L::ter ? w.ter_ef : w.terp_ef;
        const dwie_wart before = in_effect;
        entered = V;
        in_effect = V;
        hand_over_if_changed(c, before, V, w.wez, p);
        break;
    }
    case L::dno:
        w.dno.s1 = V.s1 - p.d_in * p.k / 2000.0;
        w.dno.s2 = p.last ? w.dno.s1 : V.s2 - p.d_out * p.k / 2000.0;
        break;
    case L::zag: w.zag = {V.s1 + p.d_in * p.z * p.k / 2000.0, V.s2 + p.d_out * p.z * p.k / 2000.0}; break;
    case L::fi: store_diameter(p.tab, p.n, V); break;
    case L::lin: w.lin = w.lin_ef = V; break;
    case L::lin2: w.lin2 = w.lin2_ef = V; break;
    case L::szer: w.szer = V; break;
    case L::dlug: w.dlug = V.s1; break;
    case L::rad: w.rad = V.s1; break;
    case L::rad_h: w.rad_h = V.s1; break;
    case L::odl: w.odl = V.s1; break;
    case L::kat: w.kat = V.s1; break;
    case L::spad: w.spad = slope_in_percent(V.s1); break;
    case L::flow:
        if (przelicznik_przeplywu != 0.0)
            w.flow = V.s1 / przelicznik_przeplywu;
        break;
    case L::scale: w.scale = node_scale_of(V.s1).value_or(w.scale); break;
    case L::wsplx:
    case L::wsply: {
        double &field = l == L::wsplx ? w.wsplx : w.wsply;
        const double before = field;
        field = V.s1;
        if (before != V.s1)
            zmien_wartosc_wezla(c, V, w.wez, p.n, p.pictured);
        break;
    }
    case L::mat: w.mat = T; break;
    case L::obiekt:
        if (!T.isEmpty())
            w.obiekt = nazwa2obiekt(T);
        break;
    case L::kom: {
        QString text = T;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\\P")).replace(QChar(u'\n'), QStringLiteral("\\P"));
        w.kom = text;
        break;
    }
    case L::wez:
        // A name typed with "*" or "¤" would not open as it was (a name of "¤" alone opened
        // empty, and then took an automatic name).
        rename_node(p.tab, p.n, entered_node_name(T));
        break;
    default: break; // pipe, kol, osl, sflow, user1: chosen elsewhere or computed
    }
}

void store_empty(GridSlot c, L l, const CellPlace &p)
{
    wezel &w = odcinki[p.tab].wezly[p.n];
    const double e = opcja_zero;
    switch (l) {
    case L::ter: w.ter = {e, e}; break;
    case L::terp: w.terp = {e, e}; break;
    case L::zag: w.zag = {e, e}; break;
    case L::lin: w.lin = {e, e}; break;
    case L::lin2: w.lin2 = {e, e}; break;
    case L::dno: {
        const double d2 = fi(p.tab, p.n, QStringLiteral("s1"), odcinki);
        w.dno = {-p.d_in * p.k / 2000.0, -d2 * p.k / 2000.0};
        break;
    }
    case L::fi:
    case L::szer:
    case L::spad:
        if (l == L::spad)
            w.spad = 0.0;
        else
            (l == L::fi ? w.fi : w.szer) = {e, e};
        autouzupelnianie(p.tab, p.n, c, false);
        break;
    case L::flow: w.flow = 0.0; break;
    case L::dlug: w.dlug = 0.0; break;
    case L::rad: w.rad = 0.0; break;
    case L::rad_h: w.rad_h = 0.0; break;
    case L::odl: w.odl = 0.0; break;
    case L::kat: w.kat = 0.0; break;
    case L::wsplx: w.wsplx = 0.0; break;
    case L::wsply: w.wsply = 0.0; break;
    case L::scale: w.scale = 0; break;
    default: break;
    }
}

} // namespace

namespace {

// The store of text T (not refused) of slot c into node n of profile tab; `pictured`, when
// given, the profiles pictured before it.
void commit_store(GridSlot c, LogicalColumn l, uint16_t tab, uint16_t n, const QString &T,
                  const std::vector<uint16_t> *pictured)
{
    dwie_wart V{0.0, 0.0};
    const bool text_slot = kolumny_tekstowe.contains(c);
    if (!T.isEmpty() && !text_slot && l != L::pipe)
        V = *pair_if_numbers(T);
    const CellPlace p = place_of(tab, n, pictured);
    if (text_slot || !T.isEmpty())
        store_value(c, l, p, V, T);
    else
        store_empty(c, l, p);
}

} // namespace

bool zatwierdz_komorke(GridSlot c, int N, const QString &T) { return zatwierdz_komorke(aktywny_profil, c, N, T); }

bool zatwierdz_komorke(uint16_t tab, GridSlot c, int N, const QString &T)
{
    const auto l = logical_in_slot(c);
    if (!l || tab >= odcinki.size() || N < 0 || std::size_t(N) >= odcinki[tab].wezly.size())
        return false;
    const uint16_t n = uint16_t(N);

    // A text that is no number, or a number beyond the measures of a network, is refused:
    // the node keeps its value and the grid shows it again.
    if (commit_refuses(c, T)) {
        platform::ui().error(number_format_error_text(T));
        project_notifier().notify(&ProjectNotifier::nodes_changed, tab, false);
        return false;
    }
    dwie_wart V{0.0, 0.0};
    if (!T.isEmpty() && !kolumny_tekstowe.contains(c) && *l != L::pipe)
        V = *pair_if_numbers(T);

    const QString old_name = odcinki[tab].wezly[n].wez;
    const bool renaming = *l == L::wez;
    // The nodes the store and the recomputation may write: those of the profile alone, where
    // no other profile holds a namesake, kept from the edit before.
    const QString new_name = renaming ? entered_node_name(T) : QString();
    // A plan point moved turns the branches whose first node joins beside it.
    const std::vector<uint16_t> joined =
        *l == L::wsplx || *l == L::wsply ? profiles_joined_beside(tab, {n}) : std::vector<uint16_t>{};
    const bool standing_picture =
        standing_picture_in_use() && joined.empty() && !namesakes_elsewhere(tab, old_name, new_name);
    std::vector<NodePicture> pictures =
        standing_picture ? take_standing_picture(tab) : picture_nodes(tab, -1, old_name, new_name);
    for (const uint16_t p : joined) {
        const std::vector<uint16_t> already = pictured_profiles(pictures);
        if (std::find(already.begin(), already.end(), p) == already.end()) {
            std::vector<NodePicture> more = picture_nodes(p, -1, QString(), QString());
            pictures.insert(pictures.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
    }
    const wezel before = copy_aside(odcinki[tab].wezly[n]);
    const std::optional<std::vector<mat_studzienka>> manholes_before =
        renaming ? std::optional(biezacy_projekt.studzienki) : std::nullopt;
    tundo *entry = undo(c, tab, V, T, n);

    // The node as the edit found it: whatever the grid took on entering the cell, the
    // recomputation compares the edited node with what it was a moment ago.
    zapamietaj_wezel(tab, before);
    const std::vector<uint16_t> pictured = pictured_profiles(pictures);
    commit_store(c, *l, tab, n, T, &pictured);
    recompute_listed_profiles(joined);

    przelicz_po_zmianie(tab, c, &pictures, renaming, n);
    std::vector<std::size_t> unlike;
    bool all_in_place = true;
    std::vector<tundo::NodeChange> changes =
        changed_nodes(pictures, {}, standing_picture ? &unlike : nullptr, &all_in_place);
    std::optional<std::size_t> fingerprint;
    if (standing_picture)
        fingerprint = give_back_standing_picture(tab, std::move(pictures), unlike, all_in_place);
    // An object typed in makes its entry under the name column, whose value it keeps: an
    // entry of the object column itself would never be taken back, and undo would skip it.
    if (!entry && !changes.empty())
        entry = undo_push(*l == L::obiekt ? pozycje_kolumn[L::wez] : c, tab, n, before);
    if (entry) {
        entry->zmiany = std::move(changes);
        if (fingerprint)
            entry->odcisk = fingerprint; // as note_left_value finds it
        else
            note_left_value(*entry);
        if (manholes_before) {
            entry->studzienki_przed = manholes_before;
            entry->studzienki_po = biezacy_projekt.studzienki;
        }
    }
    return entry != nullptr;
}

bool store_cell(GridSlot c, int N, const QString &T)
{
    const uint16_t tab = aktywny_profil;
    const auto l = logical_in_slot(c);
    if (!l || tab >= odcinki.size() || N < 0 || std::size_t(N) >= odcinki[tab].wezly.size() || commit_refuses(c, T))
        return false;
    commit_store(c, *l, tab, uint16_t(N), T, nullptr);
    return true;
}

CommitSeries::CommitSeries() { series_answer.emplace(); }
CommitSeries::~CommitSeries() { series_answer.reset(); }

std::optional<int32_t> node_scale_of(double v)
{
    const double rounded = platform::round_in_mode(v);
    if (!(std::abs(rounded) <= double(std::numeric_limits<int32_t>::max())))
        return std::nullopt;
    return int32_t(rounded);
}

bool column_refuses(LogicalColumn l, double v) { return beyond_measures(v) || (l == L::scale && !node_scale_of(v)); }

bool column_refuses(LogicalColumn l, const dwie_wart &v) { return column_refuses(l, v.s1) || column_refuses(l, v.s2); }

bool commit_refuses(GridSlot c, const QString &T)
{
    const auto l = logical_in_slot(c);
    if (!l || T.isEmpty() || kolumny_tekstowe.contains(c) || *l == L::pipe)
        return false;
    const std::optional<dwie_wart> pair = pair_if_numbers(T);
    return !pair || column_refuses(*l, *pair);
}

bool commit_may_stop(GridSlot c, int N, const QString &T) { return commit_may_stop(aktywny_profil, c, N, T); }

bool commit_may_stop(uint16_t tab, GridSlot c, int N, const QString &T)
{
    if (commit_refuses(c, T))
        return true;
    if (logical_in_slot(c) != L::wez || tab >= odcinki.size() || N < 0 || std::size_t(N) >= odcinki[tab].wezly.size())
        return false;
    // The name kept as it is asks too, when another node bears it: whether to copy that
    // node's data.
    const QString O = odcinki[tab].wezly[std::size_t(N)].wez;
    const auto named_elsewhere = [&](const QString &name) {
        return !name.isEmpty() && znajdz_wezel(name, true, tab, N, odcinki).x() >= 0;
    };
    // The name is looked up as the commit writes it ("K30*" is written "K30").
    return named_elsewhere(O) || named_elsewhere(entered_node_name(T));
}

namespace {
// Whether the nodes of profile `tab` where the outlets are placed hold what `before`
// pictured (the profile's nodes before an edit that wrote no other profile).
bool outlet_places_stand(uint16_t tab, const std::vector<NodePicture> *before)
{
    if (!before || before->empty())
        return false;
    for (const NodePicture &pic : *before)
        if (pic.tab != tab)
            return false;
    for (const uint16_t i : outlet_places(tab)) {
        const auto pic = std::find_if(before->begin(), before->end(), [i](const NodePicture &p) { return p.idx == i; });
        if (pic == before->end() || picture_differs(*pic))
            return false;
    }
    return true;
}
} // namespace

void przelicz_po_zmianie(GridSlot c, std::vector<NodePicture> *before, bool renaming, int edited_node)
{
    przelicz_po_zmianie(aktywny_profil, c, before, renaming, edited_node);
}

void przelicz_po_zmianie(uint16_t tab, GridSlot c, std::vector<NodePicture> *before, bool renaming,
                         int edited_node)
{
    if (tab >= odcinki.size())
        return;
    if (edited_node >= 0 && std::size_t(edited_node) < odcinki[tab].wezly.size())
        przelicz_cell(tab, false, c, uint16_t(edited_node));
    else
        przelicz(tab, false, c);
    // The other profiles the edit wrote (namesakes) are recomputed before the networks are
    // passed over: a branch recomputed after the pass would leave its outlet otherwise than
    // the next pass places it.
    if (before)
        settle_pictured_profiles(*before, tab, renaming);
    // A flow reaches every profile downstream of the node, a node's name joins profiles
    // into a network, and where the branches' outlets follow the pipes they join, an
    // invert or a terrain of the profile reaches its branches (and the profile's own
    // outlet goes back to the pipe it joins): the profile's networks are passed over again,
    // after its recomputation, so that no later look at another profile changes them.
    const std::optional<L> edited = logical_in_slot(c);
    // A name the recomputation gave a node left unnamed may join a branch as a name typed in
    // does.
    const bool sums = (edited == L::flow || edited == L::wez || (before && pictured_names_changed(*before))) &&
                      !odcinki[tab].wezly.empty();
    // The networks of every profile the edit wrote: a namesake's profile may be of another
    // network type.
    const auto written = [&] { return before ? written_profiles(*before, tab) : std::vector<uint16_t>{tab}; };
    if (sums) {
        przelicz_przeplywy_sieci(written());
        // The grid shows the sums just made.
        project_notifier().notify(&ProjectNotifier::nodes_changed, tab, false);
    } else if (NetworkJoins::outlets_placed() && !outlet_places_stand(tab, before)) {
        // No flow and no name changed: the sums stand, the outlets follow.
        place_network_outlets(written());
    } else {
        // The crossings linked to the profile's pipe follow the inverts just recomputed.
        odswiez_po_przejsciu_sieci();
    }
}

void init_odc()
{
    if (aktywny_profil >= odcinki.size())
        return;
    std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    if (nodes.empty()) {
        wstaw(true);
        return;
    }
    const int n = sg1.Row - sg1.FixedRows;
    if (n >= 0 && std::size_t(n) < nodes.size())
        zapamietaj_wezel(aktywny_profil, nodes[std::size_t(n)]);
}
