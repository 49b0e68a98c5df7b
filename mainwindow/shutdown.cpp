/*
 * A cancelled save prompt vetoes closing; closing writes the exit settings before deleting the
 * autosave file.
 */
#include "mainwindow/shutdown.h"

#include "files/save_prompt.h"

bool FormCloseQuery() { return czy_zapis() != platform::Answer::Cancel; }

void FormClose(const ExitWindowState &state)
{
    write_exit_settings(state);
    delete_autosave_file();
}
