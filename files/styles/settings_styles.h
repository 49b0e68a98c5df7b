#pragma once
#include "files/settings/format/settings_block.h"

// The settings blocks of the drawing style. install_settings_blocks() registers them.
// warstwy, linie, lines and the text classes of font travel with the settings file and
// with every project file; the font face, its folder, the description switches and
// rysunek only with the settings file.

SettingsBlock warstwy_block();      // warstwy: the layer table (topcje.sag_Layers)
SettingsBlock linie_block();        // linie: the fifteen fixed line classes of definicje_linii
SettingsBlock lines_block();        // lines: the user line classes appended to them
SettingsBlock font_classes_block(); // font: every key written; the text classes read
SettingsBlock font_face_block();    // font: face, folder and description switches read
SettingsBlock rysunek_block();      // rysunek: drawing switches
