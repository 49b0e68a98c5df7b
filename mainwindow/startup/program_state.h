#pragma once

// The whole state of the program's logic as at its start: reset_core_state(),
// reset_files_state() and reset_mainwindow_state(), in this order. The program runs it
// before it builds its main window; tests and benchmarks run it to start afresh. The
// decimal separator and the rounding mode (platform/) stay as they are.
void reset_program_state();
