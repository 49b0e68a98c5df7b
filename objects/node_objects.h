#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Objects put into nodes through the main window's object menu "Wstaw &obiekt" and the
// object list of the node table's object column. The command writes the chosen kind into
// the current node (the node of the node table's current row in the active profile),
// keeping the node's previous kind in the browser's `Hint` (tObjectsWindow), and then runs
// the object routine `obiekty`, which completes the object:
// - a built-in tank model (a kind naming "epurbloc", "sl-fe" or "sl-sg") inserts an inlet
//   node before the current one, which becomes the outlet, and gives the inlet the tank's
//   run length and fall;
// - a tank-like kind opens the catalogue browser; the chosen object becomes the inlet
//   node's tank record (a new inlet node is inserted unless the node held a tank already),
//   and an object naming a next chamber adds a gap node and a chamber node for each further
//   chamber, at most five;
// - the groups "inne" and "armatura" open the browser on their group;
// - a manhole asks, when the project has more than one profile, whether to insert a new
//   manhole (the browser) or to join an existing one (the node paste and its node picker).
// Every cancelled step puts the previous kind back. The profile is recomputed after a
// tank is placed.

// What the routine asks of the windows.
struct ObjectRoutineWindows {
    // Shows the catalogue browser in pick mode with the kind filter; true when it closed
    // with OK (it then stored the chosen object for the current node).
    std::function<bool(const QString &kind_filter)> browse;
    // The node paste of the node table, which lets the user pick the node whose manhole
    // the current node joins.
    std::function<void()> node_paste;
};

// The object routine for `typ_ob`, the chosen item's text (a menu caption in lower case
// without "&", or an item of the object list). Returns the items the object list shows
// next: its top level (an empty item first), or, for an entry that opens a group (its
// text contains "..."), ".." and that group's items; `menu_position` is then the position
// of the group among the object menu's entries. "..", and a group entry, change no node.
QStringList obiekty(const QString &typ_ob, const ObjectRoutineWindows &windows, int menu_position = 0);

// The object menu's command for item `item_name` ("mi_SepticTank", "mi_GateValve", ...):
// the pre-edit step, the previous kind into the browser's `Hint`, the item's kind into the
// current node, then obiekty with the item's caption. An item that inserts nothing, or a
// project without profiles, changes nothing.
void mi_InspectionChamberClick(const QString &item_name, const ObjectRoutineWindows &windows);
