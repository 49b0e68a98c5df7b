#pragma once
#include "core/columns/column_ids.h"

#include <cstdint>
#include <functional>
#include <utility>

// What node and profile creation asks of the parts of the program that own the node grid,
// the recomputation, the profile tabs, undo and the particulars dialog. Those parts
// install their handlers at start-up; a handler left empty does nothing, so creation runs
// headless (tests, imports) with the project records alone.
struct CreationHooks {
    // Commits the cell being edited in the node grid (the grid's end-of-edit commit).
    std::function<void()> finish_cell_edit;
    // Empties the cells of the node grid (`czysc_dane`).
    std::function<void()> czysc_dane;
    // Recomputes profile `tab`, `kol_` being the edited slot or all, and refreshes the
    // grid when it shows that profile (`przelicz`).
    std::function<void(uint16_t tab, bool clear_last_row, GridSlot kol_)> przelicz;
    // Repaints the grid columns that the recomputation fills (`koloruj_kolumny`).
    std::function<void()> koloruj_kolumny;
    // Rebuilds the profile tabs, selects the tab at `active_tab` and makes its profile the
    // active one (`tabs_odswiez`).
    std::function<void(uint16_t active_tab)> tabs_odswiez;
    // Takes the snapshot of the grid's current node, or adds a first node to an empty
    // active profile (`init_odc`).
    std::function<void()> init_odc;
    // Releases the undo and redo entries and empties both lists.
    std::function<void()> clear_undo_redo;
    // Shows the project particulars in the particulars dialog (`odswiez_dane_proj`, "all").
    std::function<void()> odswiez_dane_proj;
    // Empties the designer table of the particulars dialog (`czysc_parametry_projektu_kadra`).
    std::function<void()> czysc_parametry_projektu_kadra;
};

// The installed handlers, from start-up to exit.
CreationHooks &creation_hooks();
// Removes every handler (tests).
void reset_creation_hooks();

// Runs a handler when one is installed.
template <typename Hook, typename... Args>
void run_hook(const Hook &hook, Args &&...args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}
