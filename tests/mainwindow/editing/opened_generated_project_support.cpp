/*
 * Turns a generated network into an opened project: the network is built in the program's global
 * state, saved, reset and read back, after which the grid is laid out and bound to the records.
 */
#include "mainwindow/editing/opened_generated_project_support.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/state/folders.h"
#include "core/state/topcje_state.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/startup/program_state.h"
#include "mainwindow/startup/state_mirrors.h"

bool open_generated_project(int nodes, int profiles_per_type, const QString &types, const QString &folder,
                            QObject &mirrors)
{
    ProjectShape shape;
    shape.nodes = nodes;
    shape.profiles_per_type = profiles_per_type;
    shape.network_types = types;
    generate_project(shape);
    const QString path = folder + QStringLiteral("/generated.trs");
    if (!write_project_file(path).ok)
        return false;
    // Only after the file is written, since write_project_file is given just a path and takes the
    // project from the global state.
    reset_program_state();
    katalog_konfiguracji = folder + u'/';
    topcje.cb_AutoBackup = false;
    if (!otworz(path))
        return false;
    po_otwarciu_projektu();
    reset_column_layout();
    przypisz_kolumny(false, false);
    connect_state_mirrors(mirrors);
    // Set before the refresh, which works on the active profile.
    aktywny_profil = 0;
    odswiez_dane_aktywnego();
    clear_undo_lists();
    return true;
}
