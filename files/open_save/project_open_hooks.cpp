/*
 * Keeps one set of window handlers, shared by all its callers.
 */
#include "files/open_save/project_open_hooks.h"

ProjectWindowHooks &project_window_hooks()
{
    static ProjectWindowHooks hooks;
    return hooks;
}

void reset_project_window_hooks() { project_window_hooks() = ProjectWindowHooks{}; }
