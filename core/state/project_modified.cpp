#include "core/state/project_modified.h"

#include "core/model/project_state.h"
#include "core/state/form1_state.h"

void mark_project_modified()
{
    zmiany_niezapisane = 1;
    Form1.a_ProjectSave.Enabled = true;
}
