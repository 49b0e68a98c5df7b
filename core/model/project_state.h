#pragma once
#include "core/model/odcinek.h"
#include "core/model/projekt.h"
#include "core/model/wezel.h"

#include <cstdint>
#include <optional>
#include <vector>

// The open project. Every subsystem reads and writes these directly on the GUI thread.
// The error list `lista_bledow` lives with the error-list code (core/error_list.h).

// The profiles; never empty.
extern std::vector<odcinek> odcinki;
// The project record.
extern projekt biezacy_projekt;
// Index of the profile shown in the node grid.
extern uint16_t aktywny_profil;
// Node clipboard; an empty node after start-up.
extern wezel schowek_wezla;
// The scheme's values of the node in the clipboard, which the profile keeps beside its
// nodes: they go with the node into the node it is pasted into. None after start-up.
extern std::optional<opis_wezla_schematu> schowek_opisu_schematu;
// Copy of the current node taken when the grid cursor enters it, before an edit.
extern wezel poprzedni_wezel;
// The profile whose next recomputation compares its node with the snapshot; -1 none. The
// recomputation that follows the edit uses the snapshot up: a later one (a look, another
// command) compares every node with itself, whichever profile the grid shows.
extern int poprzedni_wezel_profil;
// Takes the snapshot of node w of profile tab for the recomputation that follows an edit.
void zapamietaj_wezel(uint16_t tab, const wezel &w);
// Project modified since the last save.
extern uint8_t zmiany_niezapisane;

// Most profiles a project holds; adding one more is refused.
inline constexpr int max_profiles = 250;

// Puts the project globals into the state of a freshly started program: one empty profile
// "profil1" with `idp` 1 that belongs to the project, an empty project record, profile 0
// active, empty node clipboard and snapshot, nothing modified.
void reset_project_state();
