/*
 * Fills, shows and applies the pop-up list through one shared state, `lb_listy`. Showing it builds
 * the items for the slot's column and selects the first match. Arrow keys then move the selection,
 * and a choice is either stored in the node here or handed back to the window as a `ListApply`.
 * Later steps read meaning from an item's place: an empty first item marks the top level of the
 * object list, and the last item of the material, comment and pipe lists is the customise entry. A
 * change to the item order in `list_items` must therefore be matched in the click and choice code.
 */
#include "mainwindow/grid/value_list_popup.h"

#include "core/columns/column_model.h"
#include "core/editing/cell_commit.h"
#include "core/editing/undo_step.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/objects/object_menu.h"
#include "core/objects/object_kinds.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "files/language/option_copy_links.h"
#include "files/options/value_lists.h"
#include "objects/node_objects.h"
#include "objects/tobjects_state.h"

LbListyState lb_listy;

void reset_lb_listy_state() { lb_listy = LbListyState(); }

namespace {

using L = LogicalColumn;

// Null when the active profile or the node is out of range; `n < 0` is tested before the cast,
// which would turn it into a huge index. The pointer goes into the profile's vector, so inserting
// nodes can invalidate it.
wezel *node_of(int n)
{
    if (aktywny_profil >= odcinki.size() || n < 0 || std::size_t(n) >= odcinki[aktywny_profil].wezly.size())
        return nullptr;
    return &odcinki[aktywny_profil].wezly[std::size_t(n)];
}

// Puts the blank choice at the top unless one is already there, so it never stands twice.
QStringList with_empty_first(QStringList items)
{
    if (items.isEmpty() || !items.first().isEmpty())
        items.prepend(QString());
    return items;
}

bool has_customise_item(ListColumn c) { return c == ListColumn::mat || c == ListColumn::kom || c == ListColumn::pipe; }

} // namespace

std::optional<ListColumn> list_column(GridSlot slot)
{
    const auto l = logical_in_slot(slot);
    if (!l)
        return std::nullopt;
    switch (*l) {
    case L::mat: return ListColumn::mat;
    case L::kom: return ListColumn::kom;
    case L::pipe: return ListColumn::pipe;
    case L::fi: return ListColumn::fi;
    case L::obiekt: return ListColumn::obiekt;
    default: return std::nullopt;
    }
}

QString customise_item_text()
{
    return language_file_text(QStringLiteral("MostUsedValues"), QStringLiteral("muv_CustomizeList"),
                              QString::fromUtf8("            dostosuj listę..."));
}

QStringList list_items(ListColumn c, int n)
{
    QStringList items;
    switch (c) {
    case ListColumn::mat: items = with_empty_first(najczestsze_wartosci_items(0)); break;
    case ListColumn::kom: items = with_empty_first(najczestsze_wartosci_items(1)); break;
    case ListColumn::obiekt: items = with_empty_first(object_list_top_level()); break;
    case ListColumn::pipe:
        items << language_file_text(QStringLiteral("MostUsedValues"), QStringLiteral("muv_Default"),
                                    QString::fromUtf8("Domyślny"));
        // Item i stands for `typoszeregi[i - 1]`, because the default entry takes place 0;
        // `store_pipe_system` relies on this offset.
        for (const mat_rura_typosz &system : biezacy_projekt.typoszeregi)
            items << system.dane_glowne.nazwa;
        break;
    case ListColumn::fi: {
        const wezel *w = node_of(n);
        // `typosz_idx` is a position in the project's list, unlike the `tidx` that
        // `store_pipe_system` writes. Out of range, the items stay empty and the list does not
        // open.
        if (w && w->typosz_idx >= 0 && std::size_t(w->typosz_idx) < biezacy_projekt.typoszeregi.size())
            items = biezacy_projekt.typoszeregi[std::size_t(w->typosz_idx)].srednice;
        break;
    }
    }
    if (has_customise_item(c))
        items << customise_item_text();
    return items;
}

bool lb_listy_show(const QString &grid, GridSlot slot, int n, const QString &cell_text)
{
    const auto c = list_column(slot);
    if (!c || !node_of(n)) {
        lb_listy_hide();
        return false;
    }
    const QStringList items = list_items(*c, n);
    if (items.isEmpty()) {
        lb_listy_hide();
        return false;
    }
    const QString typed = cell_text.toLower();
    int found = -1;
    // Case is ignored and the first hit ends the search: for the items "", "PVC", "PE" the text
    // "pe" finds 2, while an empty text finds 0.
    for (int i = 0; i < items.size() && found < 0; ++i)
        if (typed.isEmpty() || *c == ListColumn::pipe || items[i].toLower().startsWith(typed))
            found = i;
    if (found < 0) {
        lb_listy_hide();
        return false;
    }
    // The pipe list always starts at its first item, whatever is typed.
    const QString chosen = *c == ListColumn::pipe ? items.first() : items[found];
    lb_listy.Items = items;
    lb_listy.ItemIndex = std::max<int>(0, int(items.indexOf(chosen)));
    // Scrolls so that the item above the selection stays in view: selection 2 gives top 1,
    // selection 0 gives top 0.
    lb_listy.TopIndex = std::max(0, lb_listy.ItemIndex - 1);
    lb_listy.Hint = grid;
    lb_listy.position = slot;
    lb_listy.column = *c;
    lb_listy.obj_top = 0;
    lb_listy.obj_sub = 0;
    lb_listy.Visible = true;
    return true;
}

// Only the visibility changes; the items and the selection stay, and `store_object` still reads
// them after the list is hidden.
void lb_listy_hide() { lb_listy.Visible = false; }

void lb_listy_step(int delta)
{
    const int count = int(lb_listy.Items.size());
    if (count == 0)
        return;
    // The added `count` keeps the remainder from being negative: with 5 items, Up from 0 gives (-1
    // + 5) % 5 = 4, and Down from 4 gives 0.
    lb_listy.ItemIndex = ((lb_listy.ItemIndex + delta) % count + count) % count;
    if (lb_listy.column == ListColumn::obiekt)
        lb_listyClick();
}

void lb_listyClick()
{
    const int count = int(lb_listy.Items.size());
    if (count == 0)
        return;
    // In a group's list the first item is "..", so `obj_top` keeps the group chosen before. At the
    // top level, places 3 and 4 become 9 and 10, the numbers `kind_of` takes for the two groups.
    if (lb_listy.Items.first().isEmpty())
        lb_listy.obj_top = lb_listy.ItemIndex == 3 ? 9 : lb_listy.ItemIndex == 4 ? 10 : lb_listy.ItemIndex;
    // Counts from the item after the first, and the first wraps to the end: of 5 items, place 2
    // gives 1 and place 0 gives 3.
    lb_listy.obj_sub = lb_listy.ItemIndex == 0 ? count - 2 : lb_listy.ItemIndex - 1;
}

namespace {

// The node's pipe system (item i of the list: 0 the profile's own, then the project's
// systems in order), linked again from the node on, and the profile recomputed.
void store_pipe_system(int n, int item)
{
    wezel *w = node_of(n);
    if (!w)
        return;
    const GridSlot slot = pozycje_kolumn[L::pipe];
    UndoStep step(slot, aktywny_profil, uint16_t(n));
    // The node keeps the system's own `indeks`, not its place in the list: item 2 stores the
    // `indeks` of `typoszeregi[1]`, and -1 stands for the profile's own system.
    w->tidx = item == 0 ? int16_t(-1) : int16_t(biezacy_projekt.typoszeregi[std::size_t(item - 1)].dane_glowne.indeks);
    for (std::size_t i = std::size_t(n); i < odcinki[aktywny_profil].wezly.size(); ++i)
        tPipeSystem.odswiez_idx_w_odc(aktywny_profil, int(i));
    przelicz_po_zmianie(slot);
    step.record();
}

// The kind of the object list's item at `position` of the top level: the manhole, the
// tank and the two groups by their place, whatever their captions; any other item by its
// name.
QString kind_of(const QString &item, int position)
{
    switch (position) {
    case 1: return QStringLiteral("sump");
    case 2: return QStringLiteral("osadnik");
    case 9: return QStringLiteral("inne");
    case 10: return QStringLiteral("armatura");
    default: return item.isEmpty() ? QString() : nazwa2obiekt(item);
    }
}

// The kind into the node, then the object routine completes the object (a tank placed, a
// manhole joined, a group chosen in the browser). One undo step, unless the routine
// inserted nodes (its own changes of the profile's structure are not undone).
ListApply store_object(int n, const QString &item, const ObjectRoutineWindows &windows)
{
    ListApply out;
    wezel *w = node_of(n);
    if (!w)
        return out;
    const std::size_t nodes = odcinki[aktywny_profil].wezly.size();
    UndoStep step(pozycje_kolumn[L::obiekt], aktywny_profil, uint16_t(n));
    const bool top_level = lb_listy.Items.value(0).isEmpty();
    // Inside a group 0 is passed, so the kind comes from the item's name and not from the group's
    // number left in `obj_top`.
    const QString kind = kind_of(item, top_level ? lb_listy.obj_top : 0);
    // The previous kind has to be saved here, before the next line overwrites it.
    tObjectsWindow.Hint = w->obiekt;
    w->obiekt = kind;
    if (kind.isEmpty())
        w->var.clear();
    const QStringList next = obiekty(item, windows, lb_listy.obj_top);
    przelicz(aktywny_profil, false, pozycje_kolumn[L::obiekt]);
    if (odcinki[aktywny_profil].wezly.size() == nodes)
        step.record();
    out.kind = ListApply::Kind::object_chosen;
    // The node is looked up again because the object routine may have inserted nodes, which can
    // leave `w` dangling.
    out.text = node_of(n) ? node_of(n)->obiekt : QString();
    if (next.value(0) == QLatin1String("..")) {
        // A group's items: the list stays with them.
        lb_listy.Items = next;
        lb_listy.ItemIndex = 0;
        lb_listy.TopIndex = 0;
        // `lb_listyDblClick` hid the list before calling here, so it has to be shown again for the
        // next level.
        lb_listy.Visible = true;
        out.kind = ListApply::Kind::open_level;
    }
    return out;
}

} // namespace

ListApply lb_listyDblClick(int n, const ObjectRoutineWindows &windows)
{
    ListApply out;
    const int count = int(lb_listy.Items.size());
    const int i = lb_listy.ItemIndex;
    lb_listy_hide();
    if (i < 0 || i >= count)
        return out;
    // A copy, since `store_object` may replace `lb_listy.Items` while it still holds a reference
    // to the text.
    const QString item = lb_listy.Items[i];
    const bool last = i == count - 1;
    switch (lb_listy.column) {
    case ListColumn::mat:
    case ListColumn::kom:
        if (last) {
            out.kind = ListApply::Kind::customise_lists;
            out.list_index = lb_listy.column == ListColumn::mat ? 0 : 1;
        } else {
            out.kind = ListApply::Kind::write_cell;
            out.text = item;
        }
        return out;
    // This list has no customise entry, so its last item is an ordinary diameter.
    case ListColumn::fi:
        out.kind = ListApply::Kind::write_cell;
        out.text = item;
        return out;
    case ListColumn::pipe:
        if (last) {
            out.kind = ListApply::Kind::customise_pipes;
            return out;
        }
        store_pipe_system(n, i);
        out.kind = ListApply::Kind::committed;
        return out;
    case ListColumn::obiekt:
        // An item with ".." anywhere in its text stores nothing: the node stays as it was and the
        // list stays hidden.
        if (item.contains(QStringLiteral("..")))
            return out;
        lb_listyClick(); // the place of the item chosen, by the keys or the mouse
        return store_object(n, item, windows);
    }
    return out;
}
