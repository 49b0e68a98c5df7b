/*
 * Brings the global state of the core layer back to its start values, mostly by calling the reset
 * function of each part, and directly for the manhole list settings and the object list. A global
 * added to the layer needs its reset here too, or its value outlives the call.
 */
#include "core/reset/core_state_reset.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/object_kind_captions.h"
#include "core/objects/manholes.h"
#include "core/objects/object_library_list.h"
#include "core/objects/pipe_systems.h"
#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/schowek_kolizji.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "core/state/traport_state.h"
#include "core/state/info_table_state.h"

void reset_core_state()
{
    reset_project_state();
    reset_lista_bledow();
    reset_kosztorysy_projektu();
    reset_tpipesystem_state();
    lista_studzienek_widoczna = false;
    lista_studzienek_wybrana = -1;
    reset_object_kind_captions();
    lista_obiektow.clear();
    reset_column_layout();
    reset_option_globals();
    reset_topcje_state();
    reset_form1_state();
    reset_sg1_state();
    reset_traport_state();
    reset_schowek_kolizji();
    // This leaves the folders empty, so init_folders() has to run again before a path is built
    // from them.
    reset_folders();
    reset_info_table_state();
    clear_teksty_jezyka();
}
