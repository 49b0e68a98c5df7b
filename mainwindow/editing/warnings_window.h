#pragma once
#include "core/records/error_entry.h"
#include "costs/tkosztorys_state.h"

#include <QString>
#include <QStringList>

#include <optional>

// The warnings window `TtWarnings` as logic reads and changes it: the items of its list
// ("index=title | text", one per entry of the project error list), going to the place an
// entry names, the remedies of a position missing from the library, the clipboard and
// "error.log".
class TtWarningsState {
public:
    QStringList lb_err; // the list's item texts
    int ItemIndex = -1; // the selected item

    // Opening: the missing values checked again (err_lok), the list filled from the error
    // list and its first item selected.
    void FormShow();
    // The entry of the error list an item stands for (the number before "="); nullopt for
    // an item that names none.
    std::optional<int> entry_of(int item) const;
    // The error-list entry of the selected item, or nullptr.
    const error_spec *selected() const;

    // Going to the selected entry's place in the main window (`pokaz_kom`): selects the
    // profile tab and the grid cell. For a profile with one node on `dbl` a node is to be
    // appended (the main window's command, after which select_profile_end() runs). For a
    // position missing from the library, or one without a price, it gives the estimate tree
    // node to select, when the estimate window shows (`estimate_shown`).
    struct Jump {
        bool main_window = false; // the tab or the grid's cell changed
        bool append_node = false;
        std::optional<KosztorysNode> estimate_node;
    };
    Jump pokaz_kom(bool dbl, bool estimate_shown);
    // The last grid row, in the terrain column when the grid shows it.
    static void select_profile_end();

    // Whether the selected entry is a position missing from the library (the remedies act
    // on it).
    bool missing_position_selected() const;
    // "Dodaj pozycję do katalogu...": the position editor's working copy opened as a new
    // library position under the selected entry's key. False when no such entry is
    // selected.
    bool a_AddPositionToRMS();
    // "Dodaj do ignorowanych pozycji": the selected entry's key onto the ignored list.
    bool mi_AddToIgnored();
    // The alias of the selected entry was written: its item leaves the list (the error
    // list keeps the entry until the generation runs again).
    void alias_written();
    // The item texts joined by CR LF, to the clipboard.
    void mi_Copy2Clipboard() const;
    // Closing: a non-empty list is written to "error.log" in the configuration folder
    // (Windows-1250, CR LF). A failed write is reported and gives false.
    bool FormClose() const;

    static QString error_log_file();
};

extern TtWarningsState tWarnings;
