#pragma once
#include <cstdint>
#include <functional>

// What the recomputation asks of the node grid. The main window installs the handler at
// start-up; left empty it does nothing, so the recomputation runs headless (tests, imports,
// benchmarks) on the project records alone.
struct RecomputeHooks {
    // Writes profiles from_tab .. to_tab into the node grid (`odswiez_dane`); with
    // clear_last_row the segment cells of the last row are blanked.
    std::function<void(uint16_t from_tab, uint16_t to_tab, bool clear_last_row)> odswiez_dane;
};

// The installed handlers, from start-up to exit.
RecomputeHooks &recompute_hooks();
// Removes every handler (tests).
void reset_recompute_hooks();

// Makes node and profile creation recompute through przelicz (its `przelicz` hook of
// core/creation_hooks.h). Start-up calls it once; tests of creation leave it out.
void install_przelicz_hook();
