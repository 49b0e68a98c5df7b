#pragma once
#include "files/settings/format/settings_block.h"

// The settings block of the drawing switches; it travels only with the settings file.
// install_settings_blocks() registers it.

SettingsBlock rysunek_block(); // rysunek: drawing switches
