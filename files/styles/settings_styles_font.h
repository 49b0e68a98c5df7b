#pragma once
#include "files/settings/format/settings_block.h"

// The settings blocks of section font. The text classes travel with the settings file
// and with every project file; the font face, its folder and the description switches
// only with the settings file. install_settings_blocks() registers them.

SettingsBlock font_classes_block(); // font: every key written; the text classes read
SettingsBlock font_face_block();    // font: face, folder and description switches read
