#pragma once
#include "core/column_model.h"
#include "core/creation_hooks.h"
#include "core/error_list.h"
#include "core/form1_state.h"
#include "core/lang_texts.h"
#include "core/option_globals.h"
#include "core/pipe_systems.h"
#include "core/profile_operations_hooks.h"
#include "core/project_state.h"
#include "core/recompute_hooks.h"
#include "core/sg1_state.h"
#include "core/terrain_lines.h"
#include "core/topcje_state.h"
#include "core/traport_state.h"
#include "files/caption_table.h"
#include "files/language.h"
#include "files/project_open_hooks.h"
#include "files/project_open_state.h"
#include "mainwindow/profile_tabs_hooks.h"
#include "platform/locale.h"
#include "platform/rounding.h"

// Every global of the program's logic back to the state of a fresh start ("." as the
// decimal separator, upward rounding), so that no test sees what another left behind.
inline void reset_global_state()
{
    platform::set_decimal_separator('.');
    platform::set_euro_rounding(true);
    reset_project_state();
    reset_lista_bledow();
    reset_option_globals();
    reset_topcje_state();
    reset_form1_state();
    reset_sg1_state();
    reset_traport_state();
    reset_column_layout();
    reset_creation_hooks();
    reset_recompute_hooks();
    reset_profile_operation_hooks();
    reset_profile_tabs_hooks();
    reset_teren_roboczy();
    reset_tpipesystem_state();
    reset_project_open_state();
    reset_project_window_hooks();
    reset_language_state();
    clear_teksty_jezyka();
    caption_table.clear();
}
