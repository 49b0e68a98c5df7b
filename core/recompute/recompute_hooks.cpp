/*
 * Holds the one set of recomputation handlers that the program shares, and lets node and profile
 * creation run przelicz through its own hook.
 */
#include "core/recompute/recompute_hooks.h"

#include "core/creation/creation_hooks.h"
#include "core/recompute/przelicz.h"

namespace {
RecomputeHooks installed;
}

RecomputeHooks &recompute_hooks() { return installed; }

void reset_recompute_hooks() { installed = RecomputeHooks(); }

void install_przelicz_hook()
{
    creation_hooks().przelicz = [](uint16_t tab, bool clear_last_row, GridSlot kol_) {
        przelicz(tab, clear_last_row, kol_);
    };
}
