#pragma once
#include <QString>

// The open project's file: its full path, empty while the project is untitled. Only a
// file that was read or written in full is ever named here, so a save never writes over
// a file whose reading failed.
extern QString plik_projektu;

// The open project's state in the files layer back to that of an untitled project: no
// file name, no info-table lines and no kept lines (project_file.h). A new project and reset_files_state()
// use it.
void reset_project_open_state();
