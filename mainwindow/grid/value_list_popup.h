#pragma once
#include "core/columns/column_ids.h"

#include <QString>
#include <QStringList>

#include <optional>

struct ObjectRoutineWindows;

// The list of most-used values `lb_listy` that pops up next to a cell being edited in the
// node grid `sg1` or the side panel: materials and comments the user keeps entering (the
// value lists of the settings), the project's pipe systems, the diameters of the node's
// pipe system and the object kinds. The window shows this state; the list narrows to the
// first item that begins with the text typed so far, and choosing an item commits it as a
// typed value would.

enum class ListColumn { mat, kom, pipe, fi, obiekt };

// The grids that open the list, as its hint names them.
inline const QString popup_grid_sg1 = QStringLiteral("sg1");
inline const QString popup_grid_panel = QStringLiteral("sag_Panel");

struct LbListyState {
    bool Visible = false;
    QStringList Items;
    int ItemIndex = -1;
    int TopIndex = 0;
    QString Hint;           // the grid that opened the list
    GridSlot position;      // the slot of the edited cell
    ListColumn column = ListColumn::mat;
    // The object list's levels: the top-level and the sub-level item last chosen.
    int obj_top = 0;
    int obj_sub = 0;
};
extern LbListyState lb_listy;
void reset_lb_listy_state();

// The list column shown in a slot; none for the other columns.
std::optional<ListColumn> list_column(GridSlot slot);

// The last item of the material, comment and pipe lists, which opens their customisation.
QString customise_item_text();

// The items of column c for node n of the active profile (see the list's description).
QStringList list_items(ListColumn c, int n);

// A key was released in the editor of `slot` in `grid` (not Up or Down) with `cell_text`
// typed, for node n of the active profile: fills the list and shows it at the first item
// that matches, or hides it. True when the list shows.
bool lb_listy_show(const QString &grid, GridSlot slot, int n, const QString &cell_text);
void lb_listy_hide();
// Up (-1) and Down (+1): the selection moves, wrapping round at the ends.
void lb_listy_step(int delta);
// The selection was made (a click or an arrow key): the object list's levels are recorded.
void lb_listyClick();

// What choosing the selected item asks of the window.
struct ListApply {
    enum class Kind {
        nothing,          // the list only hides
        write_cell,       // write `text` into the grid's cell and commit it as typed
        committed,        // stored and committed here (a pipe system)
        object_chosen,    // the node's object kind was set (`text`)
        open_level,       // the object list shows another level; the list keeps the focus
        customise_lists,  // open the options on the value lists at `list_index`
        customise_pipes,  // open the project's pipe-system list
    };
    Kind kind = Kind::nothing;
    QString text;
    int list_index = 0;
};
// Choosing the selected item (`lb_listyDblClick`) for node n of the active profile. An
// object kind runs the object routine (objects/node_objects.h) with `windows`.
ListApply lb_listyDblClick(int n, const ObjectRoutineWindows &windows);
