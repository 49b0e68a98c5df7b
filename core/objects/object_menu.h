#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The main window's object menu "Wstaw &obiekt" as a table: which items it holds, where
// they hang, which kind each writes into the current node, and which of them make the top
// level of the object list that pops up in the node table's object column. Captions come
// from the caption table (core/objects/object_kind_captions.h), so a translation shows in
// the menu and in the list alike.

struct ObjectMenuItem {
    QString name;         // control name: "mi_Sump", "mi_GateValve", ...; "-" a separator
    QString parent;       // "mi_ObjectInsert", "mi_Fittings" or "mi_Other"
    QString kind;         // kind written into the node (a fixed text, whatever the caption)
    bool handler = true;  // false: the item inserts nothing when clicked
    bool submenu = false; // the item opens a submenu ("mi_Fittings", "mi_Other")
    bool hidden = false;
    int help_context = 0; // 1: listed at the top level of the object list
};

// Every item, each menu's items in menu order, the top menu first.
const std::vector<ObjectMenuItem> &object_menu_items();
// The item of that name; nullptr for a name the menu does not hold.
const ObjectMenuItem *object_menu_item(const QString &name);
// The entries of a menu ("mi_ObjectInsert", "mi_Fittings", "mi_Other") in order, with "-"
// for a separator.
QStringList object_menu_entries(const QString &menu);
// The caption of an item: the blank item's is empty, the others' come from the caption
// table.
QString object_menu_caption(const QString &name);
// A caption as the object routine is handed it: lower case, without "&".
QString object_menu_text(const QString &caption);

// The top level of the object list: an empty item, then every item of the top menu after
// the first whose help context is 1, hidden or not, as object_menu_text of its caption; a
// submenu item gets "..." appended (an entry that opens its submenu). With the built-in
// captions: "", "studzienka", "zbiornik", "inne", "armatura".
QStringList object_list_top_level();
// The sub level: ".." first, then the texts of the visible items of the submenu that
// stands at `index` among the top menu's entries (separators counted); only ".." for an
// index that holds no submenu.
QStringList object_list_sub_level(int index);
