#pragma once
#include <QMetaMethod>
#include <QObject>
#include <QStringList>

#include <cstdint>
#include <utility>

// What the windows must learn about the project and the program, told upward by the logic
// (core, files and the main window's logic) as typed signals of one object. Any number of
// views connect, each with a context object so that a destroyed view disconnects itself.
// The logic never waits for an answer and never depends on a receiver: a headless run does
// all of its work. The logic tells through notify(), which also records a signal that
// nobody received, so that a test can find a command whose notice reaches no view.
class ProjectNotifier : public QObject {
    Q_OBJECT
public:
    // Emits `signal` with `args`; when no receiver is connected to it, its name is
    // recorded first.
    template <typename... Params, typename... Args>
    void notify(void (ProjectNotifier::*signal)(Params...), Args &&...args)
    {
        record_if_unreceived(QMetaMethod::fromSignal(signal));
        (this->*signal)(std::forward<Args>(args)...);
    }

    // The names of the signals told while no receiver was connected, each once, in the
    // order they were first told.
    const QStringList &unreceived() const { return unreceived_; }
    void clear_unreceived() { unreceived_.clear(); }

signals:
    // --- the project (core, files) ---

    // The nodes of profile `tab`, the active one, changed: recomputed (przelicz tells it
    // only for the active profile), read from a file or emptied by a new project. The node
    // grid shows them again; with `clear_last_row` the segment cells of the last node stay
    // blank.
    void nodes_changed(uint16_t tab, bool clear_last_row);
    // The nodes shown stand for no profile any more (a profile was inserted, the project
    // emptied): the node grid empties its texts until the next nodes_changed.
    void nodes_cleared();
    // The colours of the node grid's columns may have changed (`koloruj_kolumny`): they
    // are computed when a cell is drawn, so the grid repaints.
    void column_colours_changed();
    // Profiles were added, removed, reordered or emptied: the profile tabs are listed
    // again, the tab at position `active_tab` selected and its profile made the active one
    // (`tabs_odswiez`).
    void profiles_changed(uint16_t active_tab);
    // The name or the main-profile mark of a profile changed: the tab texts are made
    // again without a new list (`tabs_odswiez_nazwy`).
    void tab_names_changed();
    // Another project was put in force (opened, or started anew): the tabs are listed again
    // with the first one selected, which shows its profile, and a preview that shows is
    // made anew.
    void project_replaced();
    // The project put in force by an opening was brought to the state the program keeps a
    // project in (the opening's settling ended): a preview made anew for it is made now.
    void project_settled();
    // `plik_projektu` or the program's title changed: the main window's caption becomes
    // main_window_caption(title, plik_projektu).
    void caption_changed();
    // Form1's state that the frame shows changed (Save enabled, the recent-file menus):
    // the main window shows it again.
    void controls_changed();
    // The settings laid the node table's columns out anew and rebuilt the column maps: the
    // main window lays its grid and side panel out again (`przypisz_kolumny`).
    void column_layout_changed();
    // A project's settings put the sewage-treatment-plant page `page` (0 the drainage
    // field, 1 the sand filter) in force: that page's figures are due for a refresh.
    void treatment_plant_page_read(int page);
    // The error list became empty (false) or holds entries (true): the warnings action
    // "Ostrzeżenia i błędy" is enabled exactly then.
    void warnings_action_enabled(bool enabled);
    // Another language file is in force (texts, caption table, column captions): every
    // window is translated and the node grid lays its columns out with the new captions.
    void language_changed();
    // A long step starts (true) or ends (false): the hourglass cursor shows meanwhile.
    void busy_changed(bool busy);
    // The info table's boxes (pola_metryki) or the title list's switch changed: the
    // "Metryka" page shows them again.
    void info_table_changed();

    // --- the main window's logic state (mainwindow) ---

    // The node grid's texts `sg1_cells`, its size or its cursor `sg1` changed.
    void grid_changed();
    // The grid's columns and the side panel's rows were laid out again.
    void grid_layout_changed();
    // The side panel `p_Panel` changed: its title, node caption or values.
    void side_panel_changed();
    // The tab list `Form1.tab_profile` or the filter caption `Form1.gb_Filter` changed.
    void tab_bar_changed();
    // The profile panel's members of Form1 changed.
    void profile_panel_changed();

private:
    void record_if_unreceived(const QMetaMethod &signal);

    QStringList unreceived_;
};

// The one notifier, from the first use to exit.
ProjectNotifier &project_notifier();
