#pragma once
#include <cstdint>

// Operations on whole profiles of `odcinki`: duplicate, delete, move and the main-profile
// mark. Every change of profile indices keeps `glowny_profil` of `biezacy_projekt` on the
// profile it designates; deleting the main profile clears the mark. Reversal is in
// core/profile_ops/profile_reverse.h, split in core/profile_ops/profile_split_join.h,
// join in core/profile_ops/profile_split_join_append.h.

// Inserts a copy of profile `j` right after it and returns the copy's index: a new `idp`,
// the name next_profile_name() ("profil" + the smallest free number), the drawing, level,
// scale, kept-value, pipe-ordinate, flow-direction, network-type, pipe-system and hatching
// settings of `j`, and copies of its nodes (same ids) with their scheme values, tanks and
// annotations. Links held by other profiles and the manholes keep naming profile `j`,
// which still holds every node. With `odswiez_tabs` the tabs are rebuilt at the current
// tab position. Returns -1 and changes nothing for an index outside the project or when
// the project is full (`max_profiles`).
int32_t profil_duplikuj(uint16_t j, bool odswiez_tabs);

// Deletes profile `tab_idx_`. The last profile of a project is never deleted: the user is
// told so ("msg_LastProfileDeleteError"). Unless `bez_pytania`, the user is asked first
// ("msg_ProfileDeleteQuestion") and any answer but Yes keeps the profile. With
// `odswiez_tabs` the tabs are rebuilt at the current tab position, which makes that tab's
// profile the active one; otherwise `aktywny_profil` stays, brought back inside the
// project when it pointed past the new end. Returns true when the profile was deleted.
bool profile_delete(uint16_t tab_idx_, bool bez_pytania, bool odswiez_tabs);

// Moves profile `fromIndex` to index `toindex`; the profiles between move one place
// towards `fromIndex`. The contents of no profile change and `aktywny_profil` stays; the
// caller refreshes the tabs. Indices outside the project do nothing.
void profil_przenies(uint16_t fromIndex, uint16_t toindex);

// The command "Oznacz jako główny" for the profile of the selected tab: marks it as the
// main profile, or removes the mark when it is the main profile already; then the tab
// captions are refreshed.
void oznacz_jako_glowny(uint16_t selected);

// What the menu "Profil" shows when it opens.
struct ProfileMenuState {
    bool mark_as_main_enabled = false; // more than one profile
    bool mark_as_main_checked = false; // the active profile is the main one
    bool split_enabled = false;        // the active profile has more than one node
};
ProfileMenuState profile_menu_state();

// The tab position the tab rebuilds of these operations select: the selected tab, or the
// active profile when no tab is selected, kept inside the project.
uint16_t current_tab_position();
