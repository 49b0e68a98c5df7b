#pragma once
#include "files/settings/format/settings_block.h"

// The general options of section inne for the drawing's labels and symbols.
// install_settings_blocks() registers them.

SettingsBlock inne_labels_block();  // inne: labels of the drawing, grid font size, slope labels
SettingsBlock inne_symbols_block(); // inne: symbol size; the language written
