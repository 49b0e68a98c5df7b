#pragma once
#include <cstdint>
#include <functional>

// What the profile tabs and the profile panel ask of the other parts of the main window:
// the node grid and its side panel, the project's manholes, the preview, and the widgets
// that show the tabs and the panel. Each part installs its handlers at start-up; a handler
// left empty does nothing, so the tab and panel logic runs headless (tests).
struct ProfileTabsHooks {
    // Shows node `wez` of the active profile in the side panel (`odcinek_2_panel`).
    std::function<void(int wez)> odcinek_2_panel;
    // The node grid's cell-selection handler for (`col`, `row`), may-select preset (`sg1SelectCell`).
    std::function<void(int col, int row)> sg1SelectCell;
    // Resets and recomputes the manhole of node `wez` of profile `tab` (`odswiez_studzienke`
    // with no manhole index and `najpierw_zeruj`).
    std::function<void(uint16_t tab, uint16_t wez)> odswiez_studzienke;
    // Gives the node grid the keyboard focus when the data page shows.
    std::function<void()> focus_grid;
    // Remakes the preview as its profile button does (`tb_PreviewProfile` clicked).
    std::function<void()> tb_PreviewProfileClick;
    // The tab list of Form1 (`tab_profile`, `gb_Filter`) changed: the tab bar shows it again.
    std::function<void()> tabs_changed;
    // The panel fields of Form1 changed: the panels show them again.
    std::function<void()> panel_changed;
};

// The installed handlers, from start-up to exit.
ProfileTabsHooks &profile_tabs_hooks();
// Removes every handler (tests).
void reset_profile_tabs_hooks();
