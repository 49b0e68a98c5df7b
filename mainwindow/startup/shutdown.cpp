#include "mainwindow/startup/shutdown.h"

#include "files/open_save/save_prompt.h"

bool FormCloseQuery() { return czy_zapis() != platform::Answer::Cancel; }

void FormClose(const ExitWindowState &state)
{
    write_exit_settings(state);
    delete_autosave_file();
}
