#pragma once

class QAction;
class QMenu;
class QString;
class QToolBar;
class QWidget;

// What a command handler uses of the main window: its commands, menus and tool bars by
// control name, the status bar's hint, the state of Form1 put back onto the window after a
// command, and the window itself as the parent of the dialogs the handler opens. The main
// window (TForm1) implements it; the parts that connect to its commands take this, and
// what else they need of the window (a page, a child widget, a callback) is handed to them
// where the window is wired.
class MainWindowCommands {
public:
    // Commands, by control name ("a_ProjectSave", "mi_StayOnTop", "tb_PreviewScheme"); a
    // menu's name gives the menu's own action. nullptr for an unknown name.
    virtual QAction *action(const QString &name) const = 0;
    virtual QMenu *menu(const QString &name) const = 0;
    virtual QToolBar *toolbar(const QString &name) const = 0;
    // The controls of the preview tool bar that are no commands: "cb_CrossSections", "e_xy".
    virtual QWidget *toolbar_widget(const QString &name) const = 0;
    // Enables or disables a command or menu; a command that is not built stays disabled.
    virtual void set_action_enabled(const QString &name, bool enabled) = 0;

    // A result or notice in the status bar, highlighted for 4 seconds.
    virtual void show_hint(const QString &text) = 0;

    // Puts the state of Form1 onto the window: Save enabled, the treatment-plant page,
    // the preview and info-table buttons, the active page and the recent-files menus.
    virtual void sync_from_state() = 0;

    // The main window: the parent of the dialogs and windows the handlers make.
    virtual QWidget &main_window() = 0;
    // Whether the window stays on top ("Zawsze na wierzchu"); the dialogs opened over it
    // follow it.
    virtual bool stays_on_top() const = 0;

protected:
    ~MainWindowCommands() = default;
};
