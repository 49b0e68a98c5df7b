#include "mainwindow/startup/mainwindow_state_reset.h"

#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/printing/print_settings_state.h"

void reset_mainwindow_state()
{
    reset_column_layout_state();
    reset_side_panel_state();
    reset_sg1_cells();
    reset_print_settings_state();
}
