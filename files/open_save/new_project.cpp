#include "files/open_save/new_project.h"

#include "core/creation/profile_creation.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/info_table_file.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/save_prompt.h"
#include "files/particulars/tdane_actions.h"
#include "files/settings/settings_reader.h"

void clear_project(bool odswiez_tabs)
{
    kasowanie_profili(odswiez_tabs);
    odswiez_dane_proj(biezacy_projekt.dane_proj, QStringLiteral("all"), false);
    czysc_parametry_projektu_kadra();
}

void nowy_projekt()
{
    ProjectNotifier &notifier = project_notifier();
    reset_project_open_state();
    notifier.notify(&ProjectNotifier::caption_changed);
    biezacy_projekt.glowny_profil = -1;
    biezacy_projekt.plik_ustawien.clear();
    odcinki.front().nazwa.clear();
    // The settings no longer set the flow direction: a new project starts left to right.
    odcinki.front().pl2r_wart = 1;
    Form1.rb_FlowDirectionLR = true;
    Form1.rb_FlowDirectionRL = false;
    clear_project(true);
    nowy_dane_proj();
    notifier.notify(&ProjectNotifier::nodes_changed, aktywny_profil, false);
    czytaj_opcje(default_settings_file(), QStringLiteral("opcje"));
    otworz_domyslna_metryke();
    zmiany_niezapisane = 0;
    Form1.a_ProjectSave.Enabled = false;
    Form1.CR = 1;
    Form1.sb_LockTabShifting.Enabled = odcinki.size() > 1;
    notifier.notify(&ProjectNotifier::controls_changed);
    // Another project is in force, as after an opening: what shows the project before
    // (the preview) shows the new one.
    notifier.notify(&ProjectNotifier::project_replaced);
}

bool sb_nowy_projektClick(const QString &proposed_name)
{
    if (czy_zapis(proposed_name) == platform::Answer::Cancel)
        return false;
    nowy_projekt();
    return true;
}
