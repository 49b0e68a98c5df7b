#include "objects/node_objects.h"

#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/helpers/lang_texts.h"
#include "core/helpers/message_format.h"
#include "core/model/project_state.h"
#include "core/objects/node_lookup.h"
#include "core/objects/node_tanks.h"
#include "core/objects/object_kinds.h"
#include "core/objects/object_menu.h"
#include "core/objects/osadniki_katalog.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/state/sg1_state.h"
#include "objects/object_apply.h"
#include "objects/object_file.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "platform/ui.h"

namespace {

// A chain of chambers ends after this many further chambers, whatever the files name.
constexpr int max_further_chambers = 5;

bool tank_like(const QString &kind) { return jest_obiekt2(kind, QStringLiteral("osadnikopodobne")); }

std::vector<wezel> &nodes() { return odcinki[aktywny_profil].wezly; }

// The node at the current row; the row always holds a node where this is called.
wezel &at_row(int offset = 0) { return nodes()[std::size_t(sg1.current_node() + offset)]; }

bool has_row(int offset) { return sg1.current_node() + offset >= 0 && std::size_t(sg1.current_node() + offset) < nodes().size(); }

// Inserts a node at the current row; the node that was there becomes the next one.
bool insert_here() { return wstaw_wezel(false, false); }

// The same, keeping the length of the node before it: the node inserted after a tank or a
// gap takes nothing of their lengths.
bool insert_after_length()
{
    const int previous = sg1.current_node() - 1;
    const double kept = has_row(-1) ? nodes()[std::size_t(previous)].dlug : 0.0;
    if (!insert_here())
        return false;
    if (previous >= 0)
        nodes()[std::size_t(previous)].dlug = kept;
    return true;
}

void recompute() { przelicz(aktywny_profil, false, GridSlot::all()); }

// A built-in tank model: an inlet node before the current one takes its terrain, kind and
// name, and the model's run length and fall.
void place_built_in_model(const QString &model)
{
    if (!insert_here() || !has_row(1))
        return;
    mat_osadnik m;
    osadniki_sotra_dane(model, m);
    wezel &inlet = at_row();
    wezel &outlet = at_row(1);
    inlet.ter_ef = outlet.ter_ef;
    inlet.obiekt = outlet.obiekt;
    inlet.wez = outlet.wez;
    outlet.obiekt.clear();
    outlet.wez.clear();
    spadek_osadnika(inlet, m);
    recompute();
}

// The next node's terrain, invert, diameter and name go to the node at the current row;
// the next node keeps no kind and no name.
void take_from_next(bool with_kind)
{
    wezel &here = at_row();
    wezel &next = at_row(1);
    here.ter_ef = next.ter_ef;
    here.dno = next.dno;
    here.fi = next.fi;
    here.wez = next.wez;
    if (with_kind)
        here.obiekt = next.obiekt;
    // Its pipe system by its new diameter, as an opening links it.
    tPipeSystem.odswiez_idx_w_odc(int(aktywny_profil), sg1.current_node());
}

void clear_next()
{
    at_row(1).obiekt.clear();
    at_row(1).wez.clear();
}

// Further chambers after tank record `first`: for each, a gap node with the first object's
// distance and a chamber node with the record read from the previous chamber's next file.
void add_chambers(const mat_osadnik &first)
{
    auto &records = odcinki[aktywny_profil].osadniki;
    QString next_file = first.file_next;
    for (int pass = 0; pass < max_further_chambers && !next_file.isEmpty(); ++pass) {
        ++sg1.Row;
        if (!insert_after_length())
            return;
        const int gap = sg1.current_node();
        ++sg1.Row;
        if (!insert_after_length() || !has_row(1))
            return;
        nodes()[std::size_t(gap)].dlug = first.distance_to_next / 1000.0;
        ObjectFileProblems problems;
        mat_osadnik chamber = czytaj_dane_osadnik(next_file, &problems);
        report_object_problems(problems);
        wezel &node = at_row();
        take_from_next(false);
        node.obiekt = at_row(-2).obiekt;
        node.kom = chamber.dane_glowne.nazwa;
        chamber.dane_dodatkowe.nr = node.id;
        spadek_osadnika(node, chamber);
        clear_next();
        next_file = chamber.file_next;
        records.push_back(chamber);
    }
}

// A tank-like object from the catalogue for the current node.
void place_catalogue_tank(const QString &previous, const ObjectRoutineWindows &windows)
{
    // The mode is decided here and kept: the browser's OK resets the editor's mode as it
    // stores the record, and a node that held a tank already must not get a second inlet.
    const int mode = tank_like(previous) ? 1 : 0;
    tObjectProp.Tag = mode;
    if (mode == 1)
        at_row().obiekt = previous;
    if (!windows.browse || !windows.browse(at_row().obiekt)) {
        at_row().obiekt = previous;
        return;
    }
    if (nodes().empty())
        return;
    const int16_t d = znajdz_obiekt(aktywny_profil, uint16_t(sg1.current_node()), odcinki, biezacy_projekt);
    auto &records = odcinki[aktywny_profil].osadniki;
    if (d < 0 || std::size_t(d) >= records.size())
        return; // the browser stored no record for the node: nothing to place
    if (mode == 0) {
        if (!insert_here() || !has_row(1))
            return;
        take_from_next(true);
        records[std::size_t(d)].dane_dodatkowe.nr = at_row().id;
    }
    const mat_osadnik placed = records[std::size_t(d)];
    wezel &node = at_row();
    node.kom = placed.dane_glowne.nazwa;
    spadek_osadnika(node, placed);
    node.obiekt = placed.dane_dodatkowe.typ;
    if (mode == 0)
        clear_next();
    add_chambers(placed);
    recompute();
}

void place_manhole(const QString &previous, const ObjectRoutineWindows &windows)
{
    platform::Answer answer = platform::Answer::Yes;
    if (odcinki.size() > 1)
        answer = platform::ui().ask(
            fill_placeholders(read_lang_msg(QStringLiteral("msg_WhichSumpIsAddingQuestion"),
                                            QString::fromUtf8("Wstawić nową studzienkę? %sWybierz [Nie] jeżeli "
                                                              "chcesz podłączyć do już istniejącej.")),
                              {QStringLiteral("\r")}),
            platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::Cancel) {
        at_row().obiekt = previous;
    } else if (answer == platform::Answer::No) {
        schowek_wezla.id = 0;
        if (windows.node_paste)
            windows.node_paste();
    } else if (!windows.browse || !windows.browse(at_row().obiekt)) {
        if (has_row(0))
            at_row().obiekt = previous;
    }
}

} // namespace

QStringList obiekty(const QString &typ_ob, const ObjectRoutineWindows &windows, int menu_position)
{
    if (typ_ob.contains(QStringLiteral("...")))
        return object_list_sub_level(menu_position);
    const QStringList top = object_list_top_level();
    if (typ_ob == u"..")
        return top;
    if (aktywny_profil >= odcinki.size() || !has_row(0))
        return top;
    const QString previous = tObjectsWindow.Hint;
    const QString lower = typ_ob.toLower();
    for (const char *code : {"osadn", "zloze", "separ"})
        if (lower.contains(blok_obiektu(QString::fromLatin1(code)))) {
            place_built_in_model(lower);
            break;
        }
    if (has_row(0) && tank_like(at_row().obiekt) && at_row().id != 0)
        place_catalogue_tank(previous, windows);
    if (has_row(0) && (at_row().obiekt == u"inne" || at_row().obiekt == u"armatura")) {
        if (!windows.browse || !windows.browse(at_row().obiekt))
            if (has_row(0))
                at_row().obiekt = previous;
    }
    if (has_row(0) && nazwa2obiekt(typ_ob).toLower() == u"sump" && at_row().obiekt.toLower() == u"sump" &&
        at_row().id != 0)
        place_manhole(previous, windows);
    return top;
}

void mi_InspectionChamberClick(const QString &item_name, const ObjectRoutineWindows &windows)
{
    const ObjectMenuItem *item = object_menu_item(item_name);
    if (!item || !item->handler || item->submenu || aktywny_profil >= odcinki.size())
        return;
    init_odc();
    wezel *node = current_table_node();
    if (!node)
        return;
    tObjectsWindow.Hint = node->obiekt;
    node->obiekt = item->kind;
    obiekty(object_menu_text(object_menu_caption(item_name)), windows);
}
