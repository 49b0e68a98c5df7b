/*
 * Puts the main window's globals back to their starting values by calling the reset function of
 * one part after another, and assigns a fresh TtWarningsState to tWarnings directly. A new global
 * of the main window needs its reset added to this list.
 */
#include "mainwindow/startup/mainwindow_state_reset.h"

#include "mainwindow/editing/bulk_change.h"
#include "mainwindow/editing/column_exchange.h"
#include "mainwindow/editing/warnings_window.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/drawing_model_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/grid/value_list_popup.h"
#include "mainwindow/search/project_search.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/tabs/profile_insert.h"
#include "mainwindow/treatment/treatment_plant.h"
#include "mainwindow/printing/print_settings_state.h"

void reset_mainwindow_state()
{
    reset_column_layout_state();
    reset_side_panel_state();
    reset_lb_listy_state();
    reset_tnewvalue_state();
    reset_tcols_state();
    reset_sg1_cells();
    // Replaces the whole tSearch, so the search text kept between showings and Tag go as well.
    reset_project_search();
    reset_twstaw_tab_state();
    reset_treatment_plant_state();
    reset_print_settings_state();
    reset_form1_drawing_state();
    reset_drawing_run_state();
    reset_statistics_window_state();
    tWarnings = TtWarningsState{};
}
