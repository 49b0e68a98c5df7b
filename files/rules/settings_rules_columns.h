#pragma once
#include "files/settings/format/settings_block.h"

// The settings block of the column captions, section Columns_<lang> (nazwy_kolumn).
// Read in modes "opcje" and "lang" (never from a project file), from the settings file's
// section, else the language file's section of that name; written whole in mode "opcje"
// and key by key in mode "opcje". install_settings_blocks() registers it.
SettingsBlock column_captions_block();
