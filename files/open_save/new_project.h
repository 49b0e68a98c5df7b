#pragma once

// The New action (`sb_nowy_projektClick`): after the save question (Cancel ends it and
// gives false) the project becomes untitled and not modified, with one empty profile
// "profil1" drawn left to right, no main profile, no undo or redo, empty particulars, no
// info table but the default template, no cost estimate, the default settings file
// (trasomat.ini) in force instead of a project's own, and the profile view in the start
// fields.
bool sb_nowy_projektClick();

// The same without the question (start-up, tests).
void nowy_projekt();
