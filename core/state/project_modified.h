#pragma once

// The open project has changes that are not saved yet: `zmiany_niezapisane` is set and the
// Save command enabled (`Form1.a_ProjectSave`). The window that shows Form1 syncs after
// the command that called this.
void mark_project_modified();
