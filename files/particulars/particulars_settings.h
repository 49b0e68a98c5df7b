#pragma once
#include "files/settings/format/settings_block.h"

// Section `dane_proj` of a project file: the project particulars and the designer table,
// read and written with the project-scoped settings (mode "plik").
SettingsBlock dane_proj_block();
