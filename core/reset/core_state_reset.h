#pragma once

// Every global of the core layer back to its state at the program's start: the project
// (reset_project_state), the error list, the estimates, the pipe systems, the object-kind
// captions, the column layout, the options, the control states of the main, options,
// grid and statistics windows, the folders and the language texts.
void reset_core_state();
