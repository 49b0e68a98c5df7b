#pragma once
#include "files/settings/format/settings_block.h"

// The blocks of the general options: sections format, uklad, autouzup, inne, program and
// firma. install_settings_blocks() registers them.

SettingsBlock format_general_block();  // format: units, scales, decimals, slope sign
SettingsBlock format_offsets_block();  // format: drawing offsets (read with the project)
SettingsBlock uklad_vent_block();      // uklad: vent of the treatment plant
SettingsBlock autouzup_style_block();  // autouzup: design terrain and node name of new nodes
SettingsBlock autouzup_fill_block();   // autouzup: the other values given to new nodes, units

SettingsBlock inne_computation_block(); // inne: computation switches
SettingsBlock inne_trench_block();      // inne: interpolation, spacing, trench and bedding
SettingsBlock inne_language_block();    // inne: default info table and file name pattern
SettingsBlock inne_drawing_block();     // inne: drawing, crossings, autosave, view switches
SettingsBlock inne_display_block();     // inne: cell colours, colours, kept values
SettingsBlock inne_labels_block();      // inne: labels of the drawing, grid font size, slope labels
SettingsBlock inne_symbols_block();     // inne: symbol size; the language written

SettingsBlock firma_block();   // firma: the designer's company and design team
SettingsBlock program_block(); // program: the folder of the project open dialog
