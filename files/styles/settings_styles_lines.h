#pragma once
#include "files/settings/format/settings_block.h"

// The settings blocks of the drawing's line classes; they travel with the settings file
// and with every project file. install_settings_blocks() registers them.

SettingsBlock linie_block(); // linie: the fifteen fixed line classes of definicje_linii
SettingsBlock lines_block(); // lines: the user line classes appended to them
