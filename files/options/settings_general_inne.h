#pragma once
#include "files/settings/format/settings_block.h"

// The general options of section inne: computation switches, trench, language-bound
// keys, drawing and display. install_settings_blocks() registers them.

SettingsBlock inne_computation_block(); // inne: computation switches
SettingsBlock inne_trench_block();      // inne: interpolation, spacing, trench and bedding
SettingsBlock inne_language_block();    // inne: default info table and file name pattern
SettingsBlock inne_drawing_block();     // inne: drawing, crossings, autosave, view switches
SettingsBlock inne_display_block();     // inne: cell colours, colours, kept values
