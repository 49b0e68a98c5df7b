/*
 * Edits a profile's nodes as whole records: removes them by range or when blank, moves one through
 * a clipboard, copies single column values between nodes and appends blanks. Nodes are addressed
 * by index here, but the records attached to them hold ids, so detach_node has to run before an
 * erase, while the id can still be read from the list. The functions share the global profiles in
 * odcinki, the project's manholes and the grid state sg1, where a row minus FixedRows gives the
 * node index. Changes end in przelicz, except that deletions outside the active profile skip it.
 */
#include "core/editing/node_operations.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/editing/diameter_change.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/objects/object_kinds.h"
#include "core/recompute/przelicz.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"

#include <algorithm>

namespace {

using L = LogicalColumn;

// Zeroes the link and keeps the record, so id 0 has to stay reserved for "at no node"; wklej_wezel
// relies on the same rule to tell an empty clipboard.
template <typename Records>
void unplace(Records &records, uint16_t id)
{
    for (auto &r : records)
        if (r.wezel_id == id)
            r.wezel_id = 0;
}

template <typename Records>
bool any_placed(const Records &records, uint16_t id)
{
    return std::any_of(records.begin(), records.end(), [id](const auto &r) { return r.wezel_id == id; });
}

// The inlet list without the key of (idp, id); the other keys keep their order.
QString without_key(const QString &inlets, uint16_t idp, uint16_t id)
{
    const QString key = inlet_key(idp, id);
    QStringList kept;
    // Stored lists end with a separator, which would otherwise yield an empty last part here.
    for (const QString &k : inlets.split(QChar(inlet_separator), Qt::SkipEmptyParts))
        if (k.trimmed() != key)
            kept << k;
    // With keys A, B and C and B removed, the result is A, separator, C, separator. When nothing
    // is left the result is an empty string without a lone separator.
    return kept.isEmpty() ? QString() : kept.join(QChar(inlet_separator)) + QChar(inlet_separator);
}

// Lets go of everything attached to node n of profile p by its id.
void detach_node(uint16_t p, uint16_t n)
{
    odcinek &o = odcinki[p];
    const wezel &w = o.wezly[n];
    const uint16_t id = w.id;
    unplace(o.kolizje, id);
    unplace(o.oslonowe, id);
    unplace(o.przekroje, id);
    unplace(o.opisy_terenu, id);
    unplace(o.granice, id);
    unplace(o.rzedne, id);
    // A link is matched on profile idp and node id together, because the node id alone does not
    // say which profile is meant. The loop passes over profile p itself as well.
    for (odcinek &other : odcinki)
        for (kolizja &k : other.kolizje)
            if (k.pol_odcinek_id == o.idp && k.pol_wezel_id == id) {
                k.pol_odcinek_id = 0;
                k.pol_wezel_id = 0;
            }
    // The manhole is addressed by node index, so the node must still be in its place. This runs
    // before the loop below takes the node's key out of the inlet lists that remain.
    if (!biezacy_projekt.studzienki.empty() && is_sump(w.obiekt))
        usun_studzienke(p, n, true, -1); // the deletion of the node was asked for already
    for (mat_studzienka &s : biezacy_projekt.studzienki)
        if (inlets_hold(s.inlets, o.idp, id))
            s.inlets = without_key(s.inlets, o.idp, id);
    std::erase_if(o.osadniki, [id](const mat_osadnik &t) { return t.dane_dodatkowe.nr == id; });
    o.opisy_schematu.forget(id);
    error_forget_node(o.idp, id);
}

// Either part may be empty in either way: a pair of 0.0 and opcja_zero counts as empty too.
bool empty_pair(const dwie_wart &v) { return (v.s1 == 0.0 || v.s1 == opcja_zero) && (v.s2 == 0.0 || v.s2 == opcja_zero); }

} // namespace

int usun_wezly(uint16_t p, int first, int last)
{
    if (p >= odcinki.size() || odcinki[p].wezly.empty())
        return 0;
    const int count = int(odcinki[p].wezly.size());
    // For five nodes, a request for -2 .. 10 becomes 0 .. 4 and the function returns 5.
    first = std::max(first, 0);
    last = std::min(last, count - 1);
    if (last < first)
        return 0;
    // The whole range is detached before anything is erased, so the indices stay valid throughout
    // the loop.
    for (int i = first; i <= last; ++i)
        detach_node(p, uint16_t(i));
    std::vector<wezel> &nodes = odcinki[p].wezly;
    nodes.erase(nodes.begin() + first, nodes.begin() + last + 1);
    if (p == aktywny_profil) {
        // The grid keeps one data row even when the last node is gone, and the current row is
        // pulled back into range before the recomputation.
        sg1.RowCount = sg1.FixedRows + std::max<int>(int(nodes.size()), 1);
        sg1.Row = std::clamp(sg1.Row, sg1.FixedRows, sg1.RowCount - 1);
        przelicz(p, false, GridSlot::all());
    }
    return last - first + 1;
}

// Both indices must be valid, as they are not checked here. The inputs that count depend on stala:
// 0 looks at dno, 1 at zag, 3 at both, so with stala 0 a nonzero zag still leaves the node empty.
// Values such as mat, fi, szer and spad are not looked at and do not keep a node.
bool wezel_pusty(uint16_t p, uint16_t n)
{
    const odcinek &o = odcinki[p];
    const wezel &w = o.wezly[n];
    const bool texts = w.wez.isEmpty() && w.obiekt.isEmpty() && w.kom.isEmpty() && w.var.isEmpty() && w.var2.isEmpty();
    const bool entered = empty_pair(w.ter) && w.ter_ef.s1 == 0.0 && w.ter_ef.s2 == 0.0 && empty_pair(w.terp) && empty_pair(w.lin) &&
                         empty_pair(w.lin2);
    const bool numbers = w.dlug == 0.0 && w.wspl.none() && w.flow == 0.0 && w.kat == 0.0 &&
                         w.rad == 0.0 && w.rad_h == 0.0 && w.scale == 0;
    // An invert or a depth is the user's only where the profile keeps it as entered.
    const bool kept = ((o.stala != 0 && o.stala != 3) || empty_pair(w.dno)) && ((o.stala != 1 && o.stala != 3) || empty_pair(w.zag));
    const uint16_t id = w.id;
    const bool attached = any_placed(o.kolizje, id) || any_placed(o.oslonowe, id) || any_placed(o.przekroje, id) ||
                          any_placed(o.opisy_terenu, id) || any_placed(o.granice, id) || any_placed(o.rzedne, id) ||
                          std::any_of(o.osadniki.begin(), o.osadniki.end(),
                                      [id](const mat_osadnik &t) { return t.dane_dodatkowe.nr == id; }) ||
                          std::any_of(biezacy_projekt.studzienki.begin(), biezacy_projekt.studzienki.end(),
                                      [&o, id](const mat_studzienka &s) { return inlets_hold(s.inlets, o.idp, id); });
    return texts && entered && numbers && kept && !attached;
}

void kasowanie_pustych()
{
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        if (odcinki[p].wezly.size() < 2)
            continue;
        bool deleted = false;
        // Going backwards, an erase shifts only nodes already visited. With nodes 0 to 4 where 1
        // and 3 are blank, 3 goes first and then 1, leaving the former 0, 2 and 4.
        for (int i = int(odcinki[p].wezly.size()) - 1; i >= 0; --i) {
            std::vector<wezel> &nodes = odcinki[p].wezly;
            // The size is read afresh at each pass, but the last node is skipped first and so
            // stays last, whatever is erased before it.
            if (std::size_t(i) + 1 == nodes.size() || !wezel_pusty(uint16_t(p), uint16_t(i)))
                continue;
            detach_node(uint16_t(p), uint16_t(i));
            nodes.erase(nodes.begin() + i);
            deleted = true;
        }
        // One recomputation after the loop serves all deletions in the profile.
        if (deleted && p == aktywny_profil) {
            sg1.RowCount = sg1.FixedRows + std::max<int>(int(odcinki[p].wezly.size()), 1);
            sg1.Row = std::clamp(sg1.Row, sg1.FixedRows, sg1.RowCount - 1);
            przelicz(uint16_t(p), false, GridSlot::all());
        }
    }
}

void kopiuj_wezel(uint16_t p, int R)
{
    const int n = R - sg1.FixedRows;
    if (p >= odcinki.size() || n < 0 || std::size_t(n) >= odcinki[p].wezly.size())
        return;
    const odcinek &o = odcinki[p];
    // The copy includes the id, whose nonzero value later marks the clipboard as filled. A row
    // without a node returns earlier and leaves the previous clipboard content.
    schowek_wezla = o.wezly[std::size_t(n)];
    const opis_wezla_schematu *scheme = o.opisy_schematu.find(schowek_wezla.id);
    // Holds the values themselves and not the pointer into the profile, so later edits there do
    // not affect the clipboard. An empty optional also clears what an earlier copy left.
    schowek_opisu_schematu = scheme ? std::optional(*scheme) : std::nullopt;
}

bool wklej_wezel()
{
    if (schowek_wezla.id == 0 || aktywny_profil >= odcinki.size())
        return false;
    // Must come before the row and the node count are checked, since it may give an empty profile
    // its first node.
    init_odc();
    std::vector<wezel> &nodes = odcinki[aktywny_profil].wezly;
    const int n = sg1.Row - sg1.FixedRows;
    if (n < 0 || std::size_t(n) >= nodes.size())
        return false;
    wezel pasted = schowek_wezla;
    // The id is replaced before the node is stored; otherwise two nodes could share one id and the
    // target's attached records would lose their node.
    pasted.id = nodes[std::size_t(n)].id;
    nodes[std::size_t(n)] = pasted;
    odcinki[aktywny_profil].opisy_schematu.put(pasted.id, schowek_opisu_schematu ? &*schowek_opisu_schematu : nullptr);
    // What the checks found at the node was about the data the paste replaced.
    error_forget_node(odcinki[aktywny_profil].idp, pasted.id);
    przelicz(aktywny_profil, false, GridSlot::all());
    return true;
}

// The two nodes need not be adjacent: any two valid indices of the profile will do.
bool kopiuj_do_sasiada(uint16_t tab, int from, int to, LogicalColumn l)
{
    if (tab >= odcinki.size())
        return false;
    std::vector<wezel> &nodes = odcinki[tab].wezly;
    if (from < 0 || to < 0 || std::size_t(from) >= nodes.size() || std::size_t(to) >= nodes.size())
        return false;
    const wezel &a = nodes[std::size_t(from)];
    wezel &b = nodes[std::size_t(to)];
    switch (l) {
    case L::ter: b.ter = a.ter; break;
    case L::terp: b.terp = a.terp; break;
    case L::lin: b.lin = a.lin; break;
    case L::lin2: b.lin2 = a.lin2; break;
    case L::dno: b.dno = a.dno; break;
    case L::zag: b.zag = a.zag; break;
    // The diameter goes through store_diameter instead of a plain assignment, so a change here has
    // to keep that route.
    case L::fi: store_diameter(tab, uint16_t(to), a.fi); break;
    case L::szer: b.szer = a.szer; break;
    case L::dlug: b.dlug = a.dlug; break;
    case L::rad: b.rad = a.rad; break;
    case L::rad_h: b.rad_h = a.rad_h; break;
    case L::spad: b.spad = a.spad; break;
    case L::odl: b.odl = a.odl; break;
    case L::kat: b.kat = a.kat; break;
    case L::flow: b.flow = a.flow; break;
    case L::wsplx: b.wspl = b.wspl.with(PlanAxis::x, a.wspl.x()); break;
    case L::wsply: b.wspl = b.wspl.with(PlanAxis::y, a.wspl.y()); break;
    case L::scale: b.scale = a.scale; break;
    case L::mat: b.mat = a.mat; break;
    case L::obiekt: b.obiekt = a.obiekt; break;
    case L::kom: b.kom = a.kom; break;
    case L::wez: b.wez = a.wez; break;
    // These columns report success but change nothing, so the recomputation is skipped.
    default: return true; // pipe, kol, osl, sflow, user1
    }
    przelicz(tab, false, pozycje_kolumn[l]);
    return true;
}

std::size_t dodaj_puste_wezly(std::size_t count)
{
    const std::size_t added = dopisz_wezly(count);
    // A profile that has just received its first node is not recomputed here, though the node
    // still counts in the result.
    if (added > 0 && aktywny_profil < odcinki.size() && odcinki[aktywny_profil].wezly.size() > 1)
        przelicz(aktywny_profil, false, pozycje_kolumn[L::ter]);
    return added;
}
