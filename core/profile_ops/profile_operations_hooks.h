#pragma once
#include <cstdint>
#include <functional>

// What the profile operations (reverse, duplicate, delete, split, join, move, main-profile
// mark) ask of the windows that show the project. The main window and the annotation
// editors install these at start-up; a handler left empty does nothing, so the operations
// run headless (tests, imports) on the project records alone. The tab rebuild, the grid
// recolouring and the recomputation's grid refresh are the hooks of core/creation_hooks.h
// and core/recompute_hooks.h.
struct ProfileOperationHooks {
    // Rebuilds the crossings editor's table for profile `tab` and recomputes the crossings'
    // computed values (`Ttkolizje.odswiez_kolizje`).
    std::function<void(uint16_t tab)> odswiez_kolizje;
    // Rewrites the captions of the profile tabs without rebuilding them (`tabs_odswiez_nazwy`).
    std::function<void()> tabs_odswiez_nazwy;
    // Redraws the drawing preview (the show handler of `ts_DrawingPreview`); called only
    // while that page is showing.
    std::function<void()> odswiez_podglad;
    // Shows (true) or restores (false) the busy cursor around a long operation.
    std::function<void(bool busy)> busy_cursor;
};

// The installed handlers, from start-up to exit.
ProfileOperationHooks &profile_operation_hooks();
// Removes every handler (tests).
void reset_profile_operation_hooks();
