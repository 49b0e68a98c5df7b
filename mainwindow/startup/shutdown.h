#pragma once
#include "files/options/exit_state_writer.h"

// Shutdown of the program's state.

// The close query (`FormCloseQuery`): the save question of the project, then that of the
// unsaved estimates; false (the program keeps running, nothing more changed) when one is
// answered Cancel or a save it asked for did not happen.
bool FormCloseQuery();

// The main window closes (`FormClose`): the window state, view switches, column layout,
// recent files and folders go into the settings file in use (failures are ignored; a file
// that is damaged only after the user's Yes, exit_settings_confirmed), and
// this program's autosave file and the one it was offered at start are deleted.
void FormClose(const ExitWindowState &state);
