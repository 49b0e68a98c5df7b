/*
 * Fills the node picker and writes the chosen node into a crossing, a manhole or another node.
 * FormShow sets the mode and the first selection, lb_ProfileListChange keeps the node list in step
 * with the profile, and ok turns the selection into a change of the project. List items serve
 * directly as indexes into odcinki and wezly, so each list must have one line per profile or node,
 * in project order. Links of crossings are kept as ids instead, and FormShow translates them back
 * into list positions. The crossing itself is looked up through the cursor row of tkolizje_edytor
 * each time.
 */
#include "annotations/node_picker.h"

#include "annotations/crossings_editor.h"
#include "core/creation/node_creation.h"
#include "core/editing/node_operations.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/helpers/number_helpers.h"
#include "core/model/project_state.h"
#include "core/model/value_pair_codec.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/queries/node_naming.h"
#include "core/records/sentinels.h"
#include "platform/number_format.h"
#include "platform/ui.h"

#include <algorithm>

Ttcopy tcopy;

namespace {

QStringList lines(const QString &text)
{
    // Just the empty piece after the final line break is dropped. Empty names inside the text
    // stay, because removing one would shift the items after it away from their indexes.
    QStringList out = text.split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// The crossing of the crossings editor's cursor row.
kolizja *editor_crossing()
{
    return tkolizje_edytor.row_entry(tkolizje_edytor.sag.Row);
}

int profile_of_idp(uint16_t idp)
{
    for (std::size_t p = 0; p < odcinki.size(); ++p)
        if (odcinki[p].idp == idp)
            return int(p);
    return -1;
}

void crossing_ok(uint16_t P, const wezel &n, double s)
{
    kolizja *k = editor_crossing();
    if (!k)
        return;
    const uint16_t own = aktywny_profil;
    // In the crossing's own profile the choice moves the crossing itself. In another profile it
    // fills the pol_ fields, and the crossing's own node and distance stay as they were.
    if (P == own) {
        k->wezel_id = n.id;
        k->odleglosc = s;
    } else {
        k->pol_odcinek_id = odcinki[P].idp;
        k->pol_wezel_id = n.id;
        k->pol_odleglosc = s;
    }
    // The row refresh derives and stores the values that depend on the new place or link. The
    // crossing is then fetched again rather than used through the earlier pointer.
    if (const auto i = tkolizje_edytor.entry_of_row(tkolizje_edytor.sag.Row))
        tkolizje_edytor.odswiez_1(*i, tkolizje_edytor.sag.Row, own);
    k = editor_crossing();
    if (!k || P == own)
        return;
    const auto &twins = odcinki[P].kolizje;
    // A twin is recognised by place alone, with an exact distance: for a link to a node at 2.5, a
    // crossing of that node at 2.5 counts and one at 2.4 does not.
    const bool twin = std::any_of(twins.begin(), twins.end(), [&](const kolizja &t) {
        return t.wezel_id == k->pol_wezel_id && t.odleglosc == k->pol_odleglosc;
    });
    if (twin)
        return;
    const QString q = fill_placeholders(
        read_lang_msg(QStringLiteral("msg_LinkCrossingDuplicate"),
                      QStringLiteral("Czy dodać połączoną kolizję również w profilu: \"%s\"?")),
        {odcinki[P].nazwa});
    if (platform::ui().ask(q, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    // The twin mirrors the link: its own place is the crossing's link target, and its link leads
    // back to the crossing's place. Medium and dimensions get mere fillers, since a linked
    // crossing takes them from the other profile.
    kolizja t;
    t.medium = QStringLiteral(" ");
    t.h_pionowe = 0.0;
    t.h_netto = 0.0;
    t.kat = 0.0;
    t.wezel_id = k->pol_wezel_id;
    t.odleglosc = k->pol_odleglosc;
    t.pol_odcinek_id = odcinki[own].idp;
    t.pol_wezel_id = k->wezel_id;
    t.pol_odleglosc = k->odleglosc;
    odcinki[P].kolizje.push_back(t);
}

void manhole_ok(uint16_t P, uint16_t ni, int manhole)
{
    auto &list = biezacy_projekt.studzienki;
    if (manhole < 0 || std::size_t(manhole) >= list.size())
        return;
    wezel &n = odcinki[P].wezly[ni];
    // A node without an object becomes a sump. A node with some other object keeps it, and then
    // both the search for a present manhole and the recomputation at the end are skipped.
    if (n.obiekt.isEmpty())
        n.obiekt = QStringLiteral("sump");
    const int16_t old = is_sump(n.obiekt) ? znajdz_obiekt(P, ni, odcinki, biezacy_projekt) : int16_t(-1);
    if (old >= 0) {
        // The question comes before the old manhole is detached, so a refusal leaves both manholes
        // as they were.
        if (platform::ui().ask(read_lang_msg(QStringLiteral("msg_SumpExchange"),
                                             QStringLiteral("Wybrany węzeł ma już przypisaną studzienkę. Odłączyć ją i "
                                                            "dołączyć bieżącą?")),
                               platform::Buttons::OkCancel) != platform::Answer::Ok)
            return;
        odlacz_studzienke(old);
    }
    // The manhole's earlier node name and inlets are replaced, not extended. Its bottom goes back
    // to the sentinel, because the old value belonged to the former place.
    mat_studzienka &M = list[std::size_t(manhole)];
    M.dane_dodatkowe.nazwa_wezla = n.wez;
    // the one key, ended by the separator as every key of an inlet list
    M.inlets = inlet_key(odcinki[P].idp, n.id) + QChar(inlet_separator);
    M.rzedna_dna = manhole_bottom_not_computed;
    if (is_sump(n.obiekt))
        odswiez_studzienke(P, ni, -1, false);
}

} // namespace

void Ttcopy::FormShow(Mode m, int shown_profile)
{
    mode = m;
    lb_ProfileList = lines(tworz_liste_profili(false));
    profile = shown_profile >= 0 && shown_profile < lb_ProfileList.size() ? shown_profile : -1;
    lb_ProfileListChange(profile);
    if (mode != Mode::crossing) {
        e_DistanceToCrossing = QStringLiteral("0");
        return;
    }
    const kolizja *k = editor_crossing();
    // A pol_odcinek_id of 0 means the crossing has no link.
    if (!k || k->pol_odcinek_id == 0) {
        e_DistanceToCrossing = QStringLiteral("0");
        return;
    }
    const int p = profile_of_idp(k->pol_odcinek_id);
    // When no profile has the linked id, the shown profile stays selected and the distance keeps
    // its earlier text.
    if (p < 0)
        return;
    profile = p;
    // This call selects the first node, so the linked node has to be set after it.
    lb_ProfileListChange(p);
    const auto &nodes = odcinki[std::size_t(p)].wezly;
    const auto n = std::find_if(nodes.begin(), nodes.end(), [&](const wezel &w) { return w.id == k->pol_wezel_id; });
    if (n == nodes.end())
        return;
    node = int(n - nodes.begin());
    e_DistanceToCrossing = platform::format_general(k->pol_odleglosc);
}

void Ttcopy::lb_ProfileListChange(int p)
{
    profile = p;
    // With no profile selected the nodes of profile 0 are listed. ok falls back in the same way,
    // so the node seen is the node used.
    const int of = p >= 0 ? p : 0;
    lb_NodeList = of < int(odcinki.size()) ? lines(tworz_liste_wezlow(uint16_t(of))) : QStringList();
    node = lb_NodeList.isEmpty() ? -1 : 0;
}

bool Ttcopy::ok()
{
    if (lb_NodeList.isEmpty())
        return true;
    const auto P = uint16_t(profile >= 0 ? profile : 0);
    // A selection that no longer fits the project closes the dialog without a change.
    if (P >= odcinki.size() || node < 0 || std::size_t(node) >= odcinki[P].wezly.size())
        return true;
    const auto ni = uint16_t(node);
    switch (mode) {
    case Mode::crossing: {
        if (e_DistanceToCrossing.trimmed().isEmpty())
            e_DistanceToCrossing = QStringLiteral("0");
        double s = 0.0;
        // the distance is checked before anything is written
        if (!parse_number_any_separator(e_DistanceToCrossing, &s) || beyond_measures(s)) {
            platform::ui().error(number_format_error_text(e_DistanceToCrossing));
            return false;
        }
        crossing_ok(P, odcinki[P].wezly[ni], s);
        return true;
    }
    case Mode::manhole: manhole_ok(P, ni, manhole); return true;
    case Mode::copy:
        // The node goes in two higher than its index, so item 0 is passed as 2. A new node is
        // inserted before the paste, so that the data land in it and not in the node that was
        // current.
        kopiuj_wezel(P, ni + 2);
        if (cb_Copy2NewNode)
            wstaw(false);
        wklej_wezel();
        return true;
    }
    return true;
}
