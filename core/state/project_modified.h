#pragma once
#include <cstdint>

// The open project has changes that are not saved yet: `zmiany_niezapisane` is set and the
// Save command enabled (`Form1.a_ProjectSave`). The window that shows Form1 syncs after
// the command that called this.
void mark_project_modified();

// How many changes the open project has had in this run of the program: each one marked
// (mark_project_modified) and each step put on the undo list or taken back and forth by
// undo and redo counts. Work on a copy of the project sees by it whether the project
// changed meanwhile.
std::uint64_t project_changes();
void count_project_change();
