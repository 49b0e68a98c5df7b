#pragma once
#include "files/settings/format/settings_block.h"

// The settings block of the user rules, section Rules_<lang> (reguly_uzytkownika).
// Read in modes "opcje" and "lang" (never from a project file), from the settings file's
// section, else the language file's section of that name; written whole in mode "opcje"
// and key by key in mode "opcje". install_settings_blocks() registers it.
SettingsBlock user_rules_block();
