#pragma once

// Every global of the main window's logic back to its state at the program's start: the
// column layout of the grid and the side panel, the side panel, the node grid's texts and the print settings.
void reset_mainwindow_state();
