#pragma once
#include "files/settings_block.h"

// The blocks of the general options: sections format, uklad, autouzup, inne, program and
// firma. install_settings_blocks() registers them.

SettingsBlock format_general_block();  // format: units, scales, decimals, slope sign
SettingsBlock format_offsets_block();  // format: drawing offsets (read with the project)
SettingsBlock uklad_vent_block();      // uklad: vent of the treatment plant
