#pragma once
#include "costs/tkosztorys_state.h"

#include <QDialog>

class QAction;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class TtKosztorys;
class TtKosztorysAlias;

// The warnings window `TtWarnings` over `tWarnings` (mainwindow/editing/warnings_window.h):
// the project's error list, each entry's title in a box of its colour; a click goes to the
// place the entry names, a double click or "Przejdź do węzła" goes there and closes. Its
// pop-up menu mends a position missing from the library (a new library position, an alias
// of an existing one, the ignored list) while the estimate window shows, and copies the
// list. Closing writes the list to "error.log".
class TtWarnings : public QDialog {
    Q_OBJECT
public:
    explicit TtWarnings(QWidget *parent = nullptr);

    // The estimate window whose tree, position editor and library the remedies use.
    void set_estimate_window(TtKosztorys *window) { estimate_ = window; }

    // Fills the list and shows the window modally.
    void run();

    QListWidget *lb_err;
    QToolButton *sb_GoToNode;
    QPushButton *b_OK;
    QMenu *pm_Warnings;
    QAction *a_AddPositionToRMS;
    QAction *mi_UseExistingItem;
    QAction *mi_Separator;
    QAction *mi_AddToIgnored;
    QAction *mi_Copy2Clipboard;
    TtKosztorysAlias *tKosztorysAlias;

signals:
    // Before the window shows: the main window shows its page "Dane" with the node grid
    // focused.
    void data_page_requested();
    // The main window's state changed (a profile tab, the grid's cell).
    void main_window_changed();
    // A node is to be appended to the active profile, as the main window's command does.
    void node_append_requested();

protected:
    void done(int result) override;

private:
    void fill();
    void pokaz_kom(bool dbl);
    bool estimate_shown() const;
    TtKosztorys *estimate_ = nullptr;
    bool filling_ = false;
};
