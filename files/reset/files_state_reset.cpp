/*
 * Returns the files layer to its starting state by calling the reset of each module in turn; the
 * caption table and the DXF import state are reset here directly. The user rules' reset also
 * refills the rule grid in the options window's state.
 */
#include "files/reset/files_state_reset.h"

#include "files/dxf_import/dxf_import.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/open_save/project_open_state.h"
#include "files/options/settings_project.h"
#include "files/options/window_choices.h"
#include "files/particulars/tdane_state.h"
#include "files/settings/settings_reader.h"
#include "files/rules/user_rules.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/text_import/timport_state.h"

void reset_files_state()
{
    reset_project_open_state();
    reset_wersja_pliku();
    reset_language_state();
    reset_project_settings_language();
    caption_table.clear();
    reset_definicje_linii();
    reset_wiersze_pod_profilem();
    reset_user_rules();
    reset_tdane_state();
    reset_window_choices();
    reset_timport_state();
    // Assigning a fresh value resets every member at once.
    tDXFImport = {};
}
