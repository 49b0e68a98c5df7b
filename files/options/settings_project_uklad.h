#pragma once
#include "files/settings/format/settings_block.h"

// The sewage-treatment-plant page that a project file carries in its settings block (mode
// "plik"). install_settings_blocks() registers the block.

// uklad: the sewage-treatment-plant page; once read, the views are told which page's
// figures to refresh (ProjectNotifier::treatment_plant_page_read).
SettingsBlock uklad_project_block();
