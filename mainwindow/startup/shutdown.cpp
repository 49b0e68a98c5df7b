/*
 * Asks the save questions before the program ends, then stores the window state and clears the
 * autosave file.
 */
#include "mainwindow/startup/shutdown.h"

#include "costs/tkosztorys_state.h"
#include "costs/tkosztorysoptions_state.h"
#include "files/open_save/autosave.h"
#include "files/open_save/save_prompt.h"
#include "files/options/settings_file_check.h"
#include "templates/open_project/file_name_pattern.h"

bool FormCloseQuery()
{
    // A Cancel to the project's question ends the chain, so the estimates are not asked about.
    return czy_zapis(proposed_project_file_name()) != platform::Answer::Cancel &&
           tKosztorys.exit_query() != platform::Answer::Cancel;
}

void FormClose(const ExitWindowState &state)
{
    if (exit_settings_confirmed(exit_settings_file()))
        write_exit_settings(state);
    tKosztorysOptions.zapisz_zignorowane();
    delete_autosave_file();
}
