/*
 * Holds the open project's path and empties the project's file state.
 */
#include "files/open_save/project_open_state.h"

#include "files/project/project_file.h"

QString plik_projektu;

void reset_project_open_state()
{
    plik_projektu.clear();
    info_table_lines.clear();
    kept_lines = {};
}
