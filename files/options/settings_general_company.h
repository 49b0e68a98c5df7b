#pragma once
#include "files/settings/format/settings_block.h"

// The general options of sections firma and program. install_settings_blocks()
// registers them.

SettingsBlock firma_block();   // firma: the designer's company and design team
SettingsBlock program_block(); // program: the folder of the project open dialog
