#pragma once
#include "core/columns/column_ids.h"
#include "core/model/odcinek.h"
#include "core/model/wezel.h"
#include "core/records/dwie_wart.h"
#include "core/records/mat_studzienka.h"

#include <QString>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

// One undo or redo entry: one cell edit of the node table. It names the edited column by
// its logical number (a column move does not change it) and the node by the stable ids of
// its profile and of itself (inserting, deleting or moving nodes and profiles does not
// re-target it); an entry whose ids no longer resolve is dropped when it comes up.
// `numb_` / `text_` hold the value of the edited field that the next undo or redo puts
// back. The edit may also have changed other nodes (the pipe reference kept when the
// diameter changes, values handed to same-named nodes of other profiles, a rename across
// profiles, a recomputation); `zmiany` holds each changed value of such a node before and
// after, so that undo puts back everything the edit changed.
struct tundo {
    // One field of a node: its number in the field table of core/editing/node_changes,
    // with its value before and after the edit (a number as the left half of a pair).
    struct FieldChange {
        uint8_t pole = 0;
        dwie_wart przed;
        dwie_wart po;
        QString tekst_przed;
        QString tekst_po;
    };
    struct NodeChange {
        uint16_t idp = 0;
        uint16_t id = 0;
        std::vector<FieldChange> pola;
    };

    dwie_wart numb_;
    QString text_;
    LogicalColumn kolumna = LogicalColumn::ter;
    uint16_t odc_id_ = 0; // `idp` of the profile
    uint16_t wez_id_ = 0; // `id` of the node
    std::vector<NodeChange> zmiany;
    // The project's manholes before and after, when the edit renamed one or the command
    // changed them.
    std::optional<std::vector<mat_studzienka>> studzienki_przed;
    std::optional<std::vector<mat_studzienka>> studzienki_po;
    // A command that changed whole profiles (nodes deleted, an object put into a node):
    // the profiles as the next undo or redo puts them back, found by their `idp`. Such an
    // entry puts back no single value (numb_ and text_ are unused).
    std::vector<odcinek> profile;
    // A command that added a profile (an import into a new profile). While the step is
    // done the profile `idp` stands in the project and the step takes it out, making the
    // profile `aktywny_przed` (an `idp`) the active one again; while it is undone the
    // profile waits in `dodany` to go back to its place `miejsce`, with its main-profile
    // mark. Such an entry puts back no single value either.
    struct AddedProfile {
        uint16_t idp = 0;
        uint16_t aktywny_przed = 0;
        uint16_t miejsce = 0;
        bool glowny = false;
        std::optional<odcinek> dodany;
    };
    std::optional<AddedProfile> dodany_profil;
};

// An item of an undo or redo list: the text describing the value at the push
// ("slot=old text" or "slot=left/right"), only shown, and the entry.
struct UndoItem {
    QString tekst;
    tundo entry;
};

// Item 0 (front) is the newest. The undo list holds at most `max_undo_entries` items after
// a push; the redo list has no limit, and a push empties it when it holds an entry of whole
// or added profiles (those would be put back over the new change).
extern std::deque<UndoItem> lista_cofnij;
extern std::deque<UndoItem> lista_ponow;
inline constexpr std::size_t max_undo_entries = 100;

// Empties both lists (new or opened project, start-up).
void clear_undo_lists();
