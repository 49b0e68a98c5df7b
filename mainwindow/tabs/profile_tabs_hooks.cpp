/*
 * Holds the one set of handlers that all callers share.
 */
#include "mainwindow/tabs/profile_tabs_hooks.h"

ProfileTabsHooks &profile_tabs_hooks()
{
    static ProfileTabsHooks hooks;
    return hooks;
}

void reset_profile_tabs_hooks() { profile_tabs_hooks() = ProfileTabsHooks{}; }
