/*
 * Resets the core first, then the files, templates, objects, costs, main window and drawing state,
 * and installs the program's drawing writer at the end, once reset_drawing_writer_state has run.
 */
#include "mainwindow/startup/program_state.h"

#include "core/reset/core_state_reset.h"
#include "costs/costs_state_reset.h"
#include "drawing_model/aci_palette.h"
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "files/reset/files_state_reset.h"
#include "mainwindow/startup/mainwindow_state_reset.h"
#include "templates/tskojarzone_state.h"
#include "objects/objects_state_reset.h"

void reset_program_state()
{
    reset_core_state();
    reset_files_state();
    reset_templates_state();
    reset_objects_state();
    reset_costs_state();
    reset_mainwindow_state();
    reset_drawing_model_state();
    reset_drawing_writer_state();
    install_program_drawing_writer();
}
