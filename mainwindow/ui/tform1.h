#pragma once
#include "core/state/form1_state.h"
#include "mainwindow/ui/main_window_commands.h"
#include "mainwindow/ui/preview_panning.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class FrameCommands;
class MainStatusBar;
class NodeGridPane;
class ProfilePanelWidget;
class ProfileTabBar;
class ProfileTabBarFilter;
class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QUrl;

namespace platform {
class Progress;
}

// The main window: menus, tool bars and the action list of every command, the page
// control with its four pages, and the status bar with its hint and progress bar. It
// shows and edits the control state `Form1` and keeps the main window's logic state in
// step with the project (connect_state_mirrors); the parts of the program that own the
// pages and commands fill the pages, connect to the commands' `triggered` signals and set
// the callbacks below. When the window translation has passed over it, it redoes the texts it
// makes from the caption table (object kind names, the grid's cells, the filter caption).
struct ObjectRoutineWindows;

class TForm1 : public QMainWindow, public MainWindowCommands {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The commands, the hint, the state put onto the window (MainWindowCommands).
    QAction *action(const QString &name) const override;
    QMenu *menu(const QString &name) const override;
    QToolBar *toolbar(const QString &name) const override;
    QWidget *toolbar_widget(const QString &name) const override;
    void set_action_enabled(const QString &name, bool enabled) override;
    void show_hint(const QString &text) override;
    void sync_from_state() override;
    QWidget &main_window() override { return *this; }
    bool stays_on_top() const override;

    // The pages (`ts_Data`, ...), each an empty widget that its owner lays out.
    QWidget *page(Form1State::Page page) const;
    QTabWidget *page_control() const { return PageControl1; }
    // The data page: the area that holds the node grid (empty until the grid lays itself
    // into its layout), the profile tabs under it with their filter bar, and the profile
    // panel beside it.
    QWidget *node_grid_area() const { return sg1_area_; }
    ProfileTabBar *profile_tab_bar() const { return tab_profile_; }
    ProfileTabBarFilter *tab_filter() const { return gb_Filter_; }
    ProfilePanelWidget *profile_panel() const { return profile_panel_; }
    // The node grid, the side panel beside it and their context menu.
    NodeGridPane *node_table() const { return node_table_; }

    // Shows the page and records it in Form1, without the page change handler (as when
    // the program itself switches pages).
    void set_active_page(Form1State::Page page);
    // The page change: marks the project modified, enables Save, and shows or enables
    // the tool bars and menus of the page shown.
    void PageControl1Change();
    // The window's part of the page change (also run once after the first show): Save as
    // Form1 has it, the tool bars and menus of the page shown, the preview's focus and
    // the side panel's layout.
    void show_page_frame();
    // The keys go to the node grid, at its cursor, unless a control of the data page already
    // takes them (with the data page shown).
    void keys_to_data_page();
    // The side panel (with the profile panel) stands on page `shown` when it is the data
    // page or the preview page, with the group of that page; other pages leave it.
    void place_side_panel(Form1State::Page shown);

    void set_hint_interval(int milliseconds);
    MainStatusBar *status() const { return Bar; }

    // The progress bar over the status bar; the program installs it as platform::progress().
    platform::Progress &progress_bar();
    void progress_start(int maximum);
    void progress_step(int steps = 1);
    void progress_finish();

    // "___title___" or "___title___ - file name" with the application's display name.
    void set_caption(const QString &project_file);

    // Toggles "Zawsze na wierzchu" and the window's topmost state with it.
    void mi_StayOnTopClick();

    void setVisible(bool visible) override;

    // The preview's panning by keys.
    PreviewPanning panning;

    // Callbacks set by the parts of the window that own them; each may stay empty.
    std::function<bool()> close_query;         // false keeps the window open (the save prompt)
    std::function<void()> on_close;            // after the close is accepted
    std::function<void()> on_first_show;       // once, just before the window is first shown
    std::function<void()> panel_page_handler;  // `a_Panel` without a sender: lays the side
                                               // panel onto the data or preview page
    // The options dialog on its page of value lists, with list `value_list` chosen.
    std::function<void(int value_list)> customise_value_list;
    // The windows the object routine asks for (objects/node_objects.h).
    std::function<ObjectRoutineWindows()> object_routine_windows;
    std::function<bool(const QUrl &)> open_url;  // opens a web page; the desktop's by default

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    QMenu *createPopupMenu() override;

private:
    void hide_own_windows();
    void create_pages();
    void create_data_page();
    void connect_node_table();
    void connect_data_page_views();
    void connect_commands();
    void bind_tool_buttons();
    void apply_page_frame();
    void show_treatment_page(bool visible);
    void make_treatment_page();
    void sync_recent_menu(const QString &menu_name, const Form1State::RecentMenu &menu);
    void a_UpgradesExecute();
    void SpeedButton6Click();
    void a_SewageTreatmentPlantExecute(bool checked);
    void texts_translated();
    void PageControl1_changed(int index);

    std::unique_ptr<FrameCommands> commands_;
    QTabWidget *PageControl1 = nullptr;
    MainStatusBar *Bar = nullptr;
    QWidget *sg1_area_ = nullptr;
    ProfileTabBar *tab_profile_ = nullptr;
    ProfileTabBarFilter *gb_Filter_ = nullptr;
    ProfilePanelWidget *profile_panel_ = nullptr;
    NodeGridPane *node_table_ = nullptr;
    bool shown_once_ = false;
    bool switching_page_ = false;
};
