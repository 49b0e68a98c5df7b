#pragma once
#include "core/state/form1_state.h"

#include <QHash>
#include <QList>
#include <QString>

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
    QHash<QString, QWidget *> widgets_;
};
