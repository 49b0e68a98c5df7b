#pragma once
#include "files/settings/format/settings_block.h"

#include <vector>

// The blocks the settings reader and writers know, in registration order.
//
// The registry holds the list of every block of the program: install_settings_blocks()
// registers them one line each, in the reader's order. A part of the program that keeps
// settings writes a function returning its block (or blocks) in its own file and adds one
// line calling register_settings_block() to that list:
//
//   SettingsBlock rysunek_block()
//   {
//       std::vector<SettingsKey> keys{
//           settings_switch("distance", topcje.l_Distance, true),
//           settings_integer("draw_axis_from", opcja_draw_axis_from, 0),
//       };
//       return SettingsBlock::table("rysunek drawing switches", "rysunek", std::move(keys))
//           .reads(ReadStage::remaining, {SettingsMode::opcje})
//           .writes(WriteGroup::options, {SettingsMode::opcje})
//           .updates({SettingsMode::opcje});
//   }
//
// A section that holds a whole list takes SettingsBlock::custom() with its own reader
// (SettingsReadContext) and writer, which opens its section with begin_list_section().

void register_settings_block(SettingsBlock block);
void clear_settings_blocks();
const std::vector<SettingsBlock> &settings_blocks();

// Registers every block of the program, after clearing the list.
void install_settings_blocks();
// install_settings_blocks() when nothing is registered yet (the reader and writers call it).
void ensure_settings_blocks();

// The blocks czytaj_opcje reads in `mode`, by stage, then registration order.
std::vector<const SettingsBlock *> settings_blocks_read_in(SettingsMode mode);
// The blocks a writer writes in `mode`: by group, then registration order.
std::vector<const SettingsBlock *> settings_blocks_written_in(SettingsMode mode, SettingsTarget target);
// The blocks a project file keeps that its reading does not take back, while a reading of
// the settings file sets them (the sheet titles): the project file shows them as they were
// in force when it was saved, and an opening must not replace them with the settings
// file's.
std::vector<const SettingsBlock *> settings_blocks_the_project_shows_unread();
