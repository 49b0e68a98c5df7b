/*
 * Keeps a running count of project changes that nothing here resets; marking the project modified
 * also enables Save.
 */
#include "core/state/project_modified.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"

namespace {
std::uint64_t changes = 0;
} // namespace

std::uint64_t project_changes() { return changes; }

void count_project_change() { ++changes; }

void mark_project_modified()
{
    count_project_change();
    zmiany_niezapisane = 1;
    Form1.a_ProjectSave.Enabled = true;
}
