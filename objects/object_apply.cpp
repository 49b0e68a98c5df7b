/*
 * Stores what the object editor holds in its working records into the project when OK is pressed.
 * b_OKClick chooses one destination: the pipe system list, the manhole list, or the node at the
 * table's current row in the active profile. Each apply step copies the whole working record first
 * and then lays the separately edited main and additional data over it, so that order matters.
 * Only the node route ends with a recompute; the two list routes return earlier.
 */
#include "objects/object_apply.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/helpers/lang_texts.h"
#include "core/model/project_state.h"
#include "core/objects/manholes.h"
#include "core/objects/node_lookup.h"
#include "core/objects/node_tanks.h"
#include "core/objects/object_kinds.h"
#include "core/objects/pipe_systems.h"
#include "core/profile_ops/shared_node_values.h"
#include "core/recompute/przelicz.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/project_modified.h"
#include "core/state/sg1_state.h"
#include "objects/pipe_system_actions.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "objects/variable_lists.h"
#include "platform/ui.h"

// The slot is searched for because it depends on the current column layout; when no slot shows the
// object column, the result stands for all slots.
GridSlot object_column_slot()
{
    for (uint8_t s = 0; s < column_count; ++s)
        if (logical_in_slot(GridSlot(s)) == LogicalColumn::obiekt)
            return GridSlot(s);
    return GridSlot::all();
}

// Gives null without an active profile or when the row lies outside its nodes. The pointer leads
// into the node vector, so fetch it again after nodes are inserted or removed.
wezel *current_table_node()
{
    if (aktywny_profil >= odcinki.size())
        return nullptr;
    auto &wezly = odcinki[aktywny_profil].wezly;
    const int node = sg1.current_node();
    return node >= 0 && size_t(node) < wezly.size() ? &wezly[size_t(node)] : nullptr;
}

namespace {

// Tag 1 overwrites the selected system, and does nothing without a valid selection; any other tag
// appends one unless the list is full.
void apply_pipe_system(int tag)
{
    auto &list = biezacy_projekt.typoszeregi;
    size_t target = 0;
    if (tag == 1) {
        const int i = tPipeSystem.lb_System.ItemIndex;
        if (i < 0 || size_t(i) >= list.size())
            return;
        target = size_t(i);
    } else {
        if (list.size() >= size_t(max_pipe_systems)) {
            platform::ui().error(pipe_systems_limit_text());
            return;
        }
        list.emplace_back();
        target = list.size() - 1;
        // The new index goes into the working main data, which is copied over the record below;
        // set on the list entry itself, it would be overwritten.
        tObjectProp.robocze_dane_glowne.indeks = biezacy_projekt.next_typosz_id++;
    }
    list[target] = tObjectProp.robocza_typosz;
    list[target].dane_glowne = tObjectProp.robocze_dane_glowne;
    list[target].dane_dodatkowe = tObjectProp.robocze_dane_dodatkowe;
    tPipeSystem.odswiez();
    relink_every_profile(true);
}

// The tank of the node: the profile's tank whose item number is the node's id, or a new one.
void apply_tank(odcinek &odc, wezel *w, uint16_t node_id, int tag)
{
    mat_osadnik *target = nullptr;
    for (auto &tank : odc.osadniki)
        if (tank.dane_dodatkowe.nr == node_id) {
            target = &tank;
            break;
        }
    if (!target) {
        odc.osadniki.emplace_back();
        target = &odc.osadniki.back();
    }
    *target = tObjectProp.robocza_osadnik;
    target->dane_glowne = tObjectProp.robocze_dane_glowne;
    target->dane_dodatkowe = tObjectProp.robocze_dane_dodatkowe;
    // Must follow the copy of the additional data, which brings the working record's own number;
    // later lookups match a tank to its node by this one.
    target->dane_dodatkowe.nr = node_id;
    // Without tag 1 the node stays untouched here: place_catalogue_tank inserts the inlet node
    // afterwards, moves the number to it and sets its fall and kind.
    if (tag != 1 || !w)
        return;
    spadek_osadnika(*w, *target);
    w->obiekt = tObjectProp.robocze_dane_dodatkowe.typ;
}

void apply_manhole(odcinek &odc, wezel &w, uint16_t node)
{
    auto &manholes = biezacy_projekt.studzienki;
    int target = -1;
    if (!manholes.empty())
        target = znajdz_obiekt(aktywny_profil, node, odcinki, biezacy_projekt);
    // A negative result means the node has no manhole yet, so one is appended; the reference to
    // the entry is taken only afterwards, as growing the vector may move its elements.
    if (target < 0) {
        manholes.emplace_back();
        target = int(manholes.size()) - 1;
    }
    mat_studzienka &working = tObjectProp.robocza_studzienka;
    // A whole key is looked for, so that node 1|2 is not taken as listed in 11|23.
    if (!inlets_hold(working.inlets, odc.idp, w.id))
        working.inlets += inlet_key(odc.idp, w.id) + QChar(inlet_separator);
    mat_studzienka &m = manholes[size_t(target)];
    m = working;
    m.dane_glowne = tObjectProp.robocze_dane_glowne;
    m.dane_dodatkowe = tObjectProp.robocze_dane_dodatkowe;
    // A text already in the node is kept; only an empty one takes the manhole's name.
    if (w.kom.isEmpty())
        w.kom = m.dane_glowne.nazwa;
    if (m.kind == u'r') {
        const bool sand_filter = Form1.PageControl2.ActivePageIndex == 1;
        w.dlug = sand_filter ? Form1.tb_SandFilterLength : Form1.tb_DrainageTrenchLength;
        w.spad = znak_spadku;
        w.mat = QStringLiteral("Drenaż PCV");
    }
    m.dane_dodatkowe.nazwa_wezla = w.wez;
    zmien_wartosc_wezla_1par(object_column_slot(), w.obiekt, w.wez, node);
}

// The manhole list's apply: the browser's choice is appended to the list, an edit goes to
// the manhole of the list's selected line. No node changes: attaching is the list's own
// command.
void apply_listed_manhole()
{
    auto &manholes = biezacy_projekt.studzienki;
    int target = tObjectsWindow.Visible ? -1 : lista_studzienek_wybrana;
    if (target < 0 || size_t(target) >= manholes.size()) {
        manholes.emplace_back();
        target = int(manholes.size()) - 1;
    }
    mat_studzienka &m = manholes[size_t(target)];
    m = tObjectProp.robocza_studzienka;
    m.dane_glowne = tObjectProp.robocze_dane_glowne;
    m.dane_dodatkowe = tObjectProp.robocze_dane_dodatkowe;
}

// Rows from 9 on are the kind's variables, and the last s of them form the second part. With 15
// rows and s = 2, last is 14: rows 9 to 12 go to var, 13 and 14 to var2. With s = 0 var2 is
// emptied.
void apply_variables(wezel &w, const TtObjectPropState &editor)
{
    const int s = second_part_size(editor.l_ObjectKind);
    const int last = editor.RowCount() - 1;
    w.var = editor.make_vars(9, last - s);
    w.var2 = s > 0 ? editor.make_vars(last - s + 1, last) : QString();
}

} // namespace

void TtObjectPropState::b_OKClick()
{
    if (tPipeSystem.Visible) {
        apply_pipe_system(Tag);
        mark_project_modified();
        return;
    }
    if (lista_studzienek_widoczna && l_ObjectKind.toLower() == u"sump") {
        apply_listed_manhole();
        mark_project_modified();
        return;
    }
    if (aktywny_profil >= odcinki.size())
        return;
    odcinek &odc = odcinki[aktywny_profil];
    // An empty profile gets a node first, and the node pointer is fetched only after that.
    if (odc.wezly.empty())
        wstaw(true);
    const int node = sg1.current_node();
    wezel *w = current_table_node();
    const uint16_t node_id = w ? w->id : 0;
    // A copy, since apply_tank may change the node's kind; the variable check below still sees the
    // kind from before.
    const QString kind = w ? w->obiekt : QString();
    if (jest_obiekt2(kind, QStringLiteral("osadnikopodobne")))
        apply_tank(odc, w, node_id, Tag);
    else if (w && kind.toLower() == u"sump")
        apply_manhole(odc, *w, uint16_t(node));
    if (w && is_variable_kind(l_ObjectKind) && is_variable_kind(kind))
        apply_variables(*w, *this);
    mark_project_modified();
    przelicz(aktywny_profil, false, object_column_slot());
}
