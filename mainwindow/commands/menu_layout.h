#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// Where the main window's commands (mainwindow/action_table.h) are shown.

// A menu: a menu of the menu bar (no parent), a submenu, or a pop-up menu that only tool
// buttons and other menus open. Its entries are command names, submenu names and "-"
// (a separator). A recent-files menu holds four items `item_prefix`1 .. 4 instead, whose
// hints are file paths; they are made and shown at run time.
struct MenuEntry {
    QString name;
    QString caption;
    QString parent;           // the menu it hangs in; empty = the menu bar or a pop-up only
    bool in_menu_bar = false; // a top-level menu of the menu bar
    QStringList entries;
    QString item_prefix;      // recent-files menu: the name stem of its four items
    QString menu_command;     // a command bound to the menu itself (enables it as a whole)
};

// One entry of a tool bar.
struct ToolbarItem {
    enum class Kind { Command, Separator, Widget };
    Kind kind = Kind::Command;
    QString name;   // command name, or the control name of a widget
    QString button; // control name of the tool button; empty = the command's own name
    QString popup;  // drop-down menu of the button; empty = none
};

struct ToolbarEntry {
    QString name;
    QString caption;
    std::vector<ToolbarItem> items;
};

// The menus in creation order: every parent before its submenus.
const std::vector<MenuEntry> &main_window_menus();
const MenuEntry *find_main_window_menu(const QString &name);
// The tool bars, top to bottom.
const std::vector<ToolbarEntry> &main_window_toolbars();
