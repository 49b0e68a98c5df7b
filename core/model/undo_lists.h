#pragma once
#include "core/columns/column_ids.h"
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/wezel.h"
#include "core/records/dwie_wart.h"
#include "core/records/mat_rura_typosz.h"
#include "core/records/mat_studzienka.h"
#include "core/records/projekt_dane.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The parts of the project record that a command may change and undo puts back: the
// particulars, the pipe systems with the id of the next one, the main profile (by its
// `idp`, -1 none) and the drawing offsets of the profile and cross-section views.
struct ProjectRecordPart {
    projekt_dane dane_proj;
    std::vector<mat_rura_typosz> typoszeregi;
    uint16_t next_typosz_id = 0;
    int32_t glowny_idp = -1;
    std::array<double, 4> offsets{}; // offx_profil, offy_profil, offx_przekroj, offy_przekroj
};

// A value of the settings the project file keeps beside its profiles (the treatment-plant
// page, the scheme's labels, the drawing styles...), as the file writes it: one key of a
// settings block (`klucz`, its section line and key line), or the lines of a block written
// as a whole (`klucz` empty). The block is named by its settings-block name.
struct SettingsValue {
    QString blok;
    QString klucz;
    QStringList linie;
    bool operator==(const SettingsValue &) const = default;
};

// Puts settings values back and gives back the values they replaced. The files layer,
// which knows the settings blocks, sets it; while none is set, a settings value changes
// nothing when put back.
using SettingsPutBack = std::function<std::vector<SettingsValue>(const std::vector<SettingsValue> &)>;
void set_settings_put_back(SettingsPutBack put_back);
std::vector<SettingsValue> put_back_settings(const std::vector<SettingsValue> &values);

// The drawing offsets of the project record, in the order of ProjectRecordPart::offsets.
std::array<double, 4> drawing_offsets(const projekt &p);
void set_drawing_offsets(projekt &p, const std::array<double, 4> &offsets);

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
    // with its value before and after the edit (a number as the left half of a pair, a
    // text field's texts apart). A step over a long profile changes numbers of every node
    // and texts seldom: the texts take no room in a change of a number.
    struct FieldChange {
        uint8_t pole = 0;
        dwie_wart przed;
        dwie_wart po;

        FieldChange() = default;
        FieldChange(uint8_t field, const dwie_wart &before, const dwie_wart &after)
            : pole(field), przed(before), po(after)
        {
        }
        FieldChange(uint8_t field, const QString &before, const QString &after)
            : pole(field), texts_(std::make_unique<Texts>(Texts{before, after}))
        {
        }
        FieldChange(const FieldChange &o) : pole(o.pole), przed(o.przed), po(o.po), texts_(copy(o.texts_)) {}
        FieldChange(FieldChange &&) noexcept = default;
        FieldChange &operator=(const FieldChange &o)
        {
            if (this != &o)
                *this = FieldChange(o);
            return *this;
        }
        FieldChange &operator=(FieldChange &&) noexcept = default;

        // The texts before and after; empty for a number.
        const QString &tekst_przed() const { return texts_ ? texts_->przed : no_text(); }
        const QString &tekst_po() const { return texts_ ? texts_->po : no_text(); }
        // The values before and after exchanged.
        void swap_sides()
        {
            std::swap(przed, po);
            if (texts_)
                std::swap(texts_->przed, texts_->po);
        }

    private:
        struct Texts {
            QString przed;
            QString po;
        };
        static std::unique_ptr<Texts> copy(const std::unique_ptr<Texts> &t)
        {
            return t ? std::make_unique<Texts>(*t) : nullptr;
        }
        static const QString &no_text()
        {
            static const QString none;
            return none;
        }
        std::unique_ptr<Texts> texts_;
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
    // A fingerprint of the edited profile's nodes as the step that made or last moved the
    // entry left them: an entry whose profile has changed since is taken back over later
    // edits. None for an entry that puts back no single value.
    std::optional<std::size_t> odcisk;
    // The project's manholes before and after, when the edit renamed one or the command
    // changed them.
    std::optional<std::vector<mat_studzienka>> studzienki_przed;
    std::optional<std::vector<mat_studzienka>> studzienki_po;
    // A command that changed whole profiles (nodes deleted, an object put into a node):
    // the profiles as the next undo or redo puts them back, found by their `idp`. Such an
    // entry puts back no single value (numb_ and text_ are unused).
    std::vector<odcinek> profile;
    // A command that may have changed the project's set or order of profiles or its record
    // (profiles added, deleted, moved or renamed, the main profile, the particulars, the
    // pipe systems): the `idp` of every profile in the order the next undo or redo leaves
    // them, and that record part. `profile` then holds only the profiles that differ from
    // the project at hand; the others stay as they are.
    std::vector<uint16_t> kolejnosc;
    std::optional<ProjectRecordPart> projekt;
    // A step that changed settings the project file keeps: their values as the next undo
    // or redo puts them back. An entry with settings alone (no `projekt`, no `profile`)
    // puts back nothing else.
    std::vector<SettingsValue> ustawienia;
    // What the step did, as the status bar names it when it is undone or redone (the
    // command's caption); empty for the edit of a cell, named by its column and node.
    QString opis;
    // Steps of one typing in a field of the profile panel share this key: a step whose key
    // equals the newest entry's is already held by it (it puts back what stood before the
    // typing began).
    QString scalanie;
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
