#pragma once
#include "core/state/form1_state.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;
class QWidget;

// The main window's commands, menus and tool bars, made from the tables of
// mainwindow/action_table.h and mainwindow/menu_layout.h. Every command is an action of
// the window itself, so its shortcut works whichever tool bar is shown. A command that
// is not built (mainwindow/built_commands.h) stays disabled.
class FrameCommands {
public:
    explicit FrameCommands(QMainWindow &window);

    // A command by its name, or the action of a menu by the menu's name; nullptr if none.
    QAction *action(const QString &name) const;
    QMenu *menu(const QString &name) const;
    QToolBar *toolbar(const QString &name) const;
    // A control of a tool bar that is no command ("cb_CrossSections", "e_xy").
    QWidget *toolbar_widget(const QString &name) const;
    // The four items of a recent-files menu, in order.
    QList<QAction *> recent_items(const QString &menu_name) const;

    // Enables the command or menu; a command that is not built stays disabled.
    void set_enabled(const QString &name, bool enabled);
    // Gives every command the shortcut it has on that page.
    void apply_shortcuts(Form1State::Page page);
    // The second row of tool bars holds the page's own (shown or hidden by the caller):
    // it keeps one height on every page, also on a page without a tool bar, so that the
    // page tabs and what lies under them stay in place when the page changes.
    void keep_page_row();

private:
    void create_actions();
    void create_menus();
    void fill_menu(QMenu *menu, const QStringList &entries);
    void create_recent_items(QMenu *menu, const QString &prefix);
    void create_toolbars();
    void add_toolbar_command(QToolBar *bar, const QString &name, const QString &button,
                             const QString &popup);
    void add_toolbar_widget(QToolBar *bar, const QString &name);
    void update_submenus();

    QMainWindow &window_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QMenu *> menus_;
    QHash<QString, QToolBar *> toolbars_;
    std::vector<QToolBar *> page_bars_; // the second row's tool bars
    QToolBar *page_row_ = nullptr;      // the second row's stand-in on a page without one
    QHash<QString, QWidget *> widgets_;
};
