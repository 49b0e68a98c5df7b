#pragma once
#include <QString>

// The New action (`sb_nowy_projektClick`): after the save question (Cancel ends it and
// gives false) the project becomes untitled and not modified, with one empty profile
// first_profile_name() ("profil1") drawn left to right, no main profile, empty particulars, the default settings
// file (trasomat.ini) in force instead of a project's own, the info table of the default
// template those settings name, and the profile view in the start fields.
// `proposed_name`: as for the save question (czy_zapis).
bool sb_nowy_projektClick(const QString &proposed_name);

// The same without the question (start-up, tests).
void nowy_projekt();

// Empties the project to one profile (kasowanie_profili, `odswiez_tabs` as its `odswiez`)
// and the particulars dialog with it: its grid shows the emptied particulars and its
// designer table is emptied.
void clear_project(bool odswiez_tabs);
