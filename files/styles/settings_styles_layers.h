#pragma once
#include "files/settings/format/settings_block.h"

// The settings block of the drawing's layer table; it travels with the settings file and
// with every project file. install_settings_blocks() registers it.

SettingsBlock warstwy_block(); // warstwy: the layer table (topcje.sag_Layers)
