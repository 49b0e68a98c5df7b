#pragma once
#include "files/settings/format/settings_key.h"
#include "files/settings/format/settings_mode.h"
#include "files/settings/format/settings_read_context.h"
#include "files/settings/format/settings_write_context.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The reader's order of blocks. Blocks of one stage are read in registration order.
enum class ReadStage : uint8_t {
    flags = 0,           // before every block (switches that decide which blocks apply)
    cost_files = 1,      // calc: cost files and printing
    cost_parameters = 2, // calc: cost parameters
    computation = 3,     // inne: computation switches
    general_style = 4,   // format, uklad, autouzup, inne, drawing styles, bands
    language_lists = 5,  // language-bound lists and the column layout
    remaining = 6,       // the remaining options
    project = 7,         // project-scoped keys
};

// The whole-file writer's order of groups. Blocks of one group are written in
// registration order.
enum class WriteGroup : uint8_t {
    cost_files = 1,      // calc: cost files and printing
    cost_parameters = 2, // calc and its summary sections
    general_style = 3,   // uklad, inne, format, autouzup, drawing styles
    options = 4,         // column captions, company, remaining options, lists
    bands = 5,           // table_content_<lang>
    project = 6,         // project-scoped keys
};

// A unit of the settings reader and writers: a table of keys of one section, or a custom
// reader and writer (list sections, keys spread over several sections). Each block says
// where it stands in the reader's and the whole-file writer's order and in which modes it
// is read, written whole and updated key by key.
struct SettingsBlock {
    QString name; // unique; names the block in tests

    ReadStage read_stage = ReadStage::remaining;
    ModeSet read_modes; // modes of czytaj_opcje; empty: never read
    WriteGroup write_group = WriteGroup::options;
    ModeSet write_modes;  // modes of the whole-file writer zapisz_opcje_ll; empty: never
    ModeSet update_modes; // modes of the key-by-key update zapisz_opcje; empty: never
    // A further condition checked with the mode on every use (e.g. a flag of the project);
    // null: none.
    std::function<bool(SettingsMode)> when;

    // Table form: the keys of one section (the name may hold "<lang>").
    QString section;
    std::vector<SettingsKey> keys;

    // Custom form, used in place of the table when set.
    std::function<void(SettingsReadContext &)> read;
    std::function<void(SettingsWriteContext &)> write;

    // A table block: the keys of one section, neither read nor written until placed.
    static SettingsBlock table(const QString &name, const QString &section, std::vector<SettingsKey> keys);
    // A custom block (either function may be null).
    static SettingsBlock custom(const QString &name, std::function<void(SettingsReadContext &)> read,
                                std::function<void(SettingsWriteContext &)> write);
    // Placement: the reader's stage and modes, the whole-file writer's group and modes, the
    // key-by-key update's modes, and a further condition.
    SettingsBlock &reads(ReadStage stage, ModeSet modes);
    SettingsBlock &writes(WriteGroup group, ModeSet modes);
    SettingsBlock &updates(ModeSet modes);
    SettingsBlock &only_when(std::function<bool(SettingsMode)> condition);

    bool read_in(SettingsMode mode) const;
    bool written_in(SettingsMode mode, SettingsTarget target) const;
};

// Reads one block: its custom reader, or every readable key of its table in order.
void read_settings_block(const SettingsBlock &block, SettingsReadContext &context);
// Writes one block: its custom writer, or its section and every key its table writes
// for the context's target.
void write_settings_block(const SettingsBlock &block, SettingsWriteContext &context);
