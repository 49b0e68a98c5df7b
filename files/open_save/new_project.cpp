#include "files/open_save/new_project.h"

#include "core/creation/creation_hooks.h"
#include "core/creation/profile_creation.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open_hooks.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/save_prompt.h"
#include "files/particulars/tdane_actions.h"
#include "files/settings/settings_reader.h"

void nowy_projekt()
{
    const ProjectWindowHooks &hooks = project_window_hooks();
    reset_project_open_state();
    run_hook(hooks.caption_changed);
    biezacy_projekt.glowny_profil = -1;
    biezacy_projekt.plik_ustawien.clear();
    odcinki.front().nazwa.clear();
    // The settings no longer set the flow direction: a new project starts left to right.
    odcinki.front().pl2r_wart = 1;
    Form1.rb_FlowDirectionLR = true;
    Form1.rb_FlowDirectionRL = false;
    kasowanie_profili(true);
    nowy_dane_proj();
    run_hook(hooks.czysc_tabele);
    run_hook(hooks.odcinek_2_panel, 0);
    run_hook(hooks.load_default_info_table);
    czytaj_opcje(default_settings_file(), QStringLiteral("opcje"));
    zmiany_niezapisane = 0;
    Form1.a_ProjectSave.Enabled = false;
    Form1.CR = 1;
    run_hook(hooks.remake_preview);
    run_hook(hooks.koszt_nowy);
    Form1.sb_LockTabShifting.Enabled = odcinki.size() > 1;
    run_hook(creation_hooks().init_odc);
    run_hook(hooks.controls_changed);
}

bool sb_nowy_projektClick()
{
    if (czy_zapis() == platform::Answer::Cancel)
        return false;
    nowy_projekt();
    return true;
}
