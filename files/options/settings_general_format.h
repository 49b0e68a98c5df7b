#pragma once
#include "files/settings/format/settings_block.h"

// The general options of sections format, uklad and autouzup: units, scales and
// decimals, drawing offsets, the treatment plant's vent, the values given to new nodes.
// install_settings_blocks() registers them.

SettingsBlock format_general_block();  // format: units, scales, decimals, slope sign
SettingsBlock format_offsets_block();  // format: drawing offsets (read with the project)
SettingsBlock uklad_vent_block();      // uklad: vent of the treatment plant
SettingsBlock autouzup_style_block();  // autouzup: design terrain and node name of new nodes
SettingsBlock autouzup_fill_block();   // autouzup: the other values given to new nodes, units
