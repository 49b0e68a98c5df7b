#pragma once
#include "files/settings/format/settings_block.h"

#include <functional>

// The sewage-treatment-plant page that a project file carries in its settings block (mode
// "plik"). install_settings_blocks() registers the block.

SettingsBlock uklad_project_block(); // uklad: the sewage-treatment-plant page

// Refreshes the figures of a page of the sewage-treatment-plant page after a project
// was read: 0 the drainage field (aktual), 1 the sand filter (aktual_filtr). The main
// window installs it; null: none.
void set_treatment_plant_listener(std::function<void(int page)> listener);
