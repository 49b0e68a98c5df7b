#pragma once
#include "files/settings/format/settings_block.h"

#include <QString>

#include <cstdint>

// The project-scoped keys that a project file carries in its settings block (mode
// "plik"): the file's version, the scheme's start and descriptions, the bound settings
// file, the main profile and the pipe-system counter (the sewage-treatment-plant page:
// files/options/settings_project_uklad.h). install_settings_blocks() registers the blocks.

// Version of the project file being read, from [format] wersja; 0 when it has none.
// Files below 213 get the compatibility fixes of the project reader.
extern uint16_t wersja_pliku;
// wersja_pliku back to 0.
void reset_wersja_pliku();
// The version this program writes.
inline const QString program_file_version = QStringLiteral("2026.08");

SettingsBlock typosz_counter_block(); // inne: next_typosz_id, read with the computation switches
SettingsBlock format_project_block(); // format: version, scheme start and descriptions, settings file
SettingsBlock inne_project_block();   // inne: comparison level, X scale, main profile, pipe-system counter

// The version number of a wersja text: "0" followed by the text's digits as an integer,
// kept in 16 bits ("2026.08" gives 202608, that is 6000).
uint16_t project_file_version(const QString &text);

// The first item of a most-used value list: the text before the first "¤", the whole
// text when it has none.
QString first_list_item(const QString &list);
