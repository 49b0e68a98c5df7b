#pragma once
#include <QString>

// The open project's file: its full path, empty while the project is untitled. Only a
// file that was read or written in full is ever named here, so a save never writes over
// a file whose reading failed.
extern QString plik_projektu;

// An untitled project again (tests).
void reset_project_open_state();
