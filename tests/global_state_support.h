#pragma once
#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "core/state/traport_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/open_save/project_open_state.h"
#include "mainwindow/startup/program_state.h"
#include "platform/locale.h"
#include "platform/rounding.h"

// Every global of the program's logic back to the state of a fresh start, with the test
// platform's defaults ("." as the decimal separator, upward rounding), so that no test sees
// what another left behind.
inline void reset_global_state()
{
    platform::set_decimal_separator('.');
    platform::set_euro_rounding(true);
    reset_program_state();
}
