#pragma once

// Every global of the files layer back to its state at the program's start: the open
// project's file and info table (reset_project_open_state), the file version read last,
// the language file and the caption table, the drawing line classes, the bands under the
// profile, the user rules and the project particulars. Run after reset_core_state(): the
// user rules' grid lives in the options window's state. The registered settings blocks
// stay as they are.
void reset_files_state();
