#pragma once
// The sample project "samples/osiedle.trs" opened into the main window's logic without the
// window (the grid's texts, the tabs and the panels follow the project through the state
// mirrors), with a scripted user interface and a fake clipboard. Header only: the logic
// tests and the window tests both include it.
#include "global_state_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "files/open_save/project_open.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/startup/state_mirrors.h"
#include "platform/clipboard.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>

namespace sample_test {

inline QString sample_file() { return QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs"; }

// Opens a copy of the sample in `dir`; false when it could not be copied or opened.
// `active_first`: the active profile shown before the others are brought in, as the window
// opens the project of its command line; `decimal_separator`: the system's, in force from
// the opening on.
inline bool open_sample(const QTemporaryDir &dir, QObject &mirrors, bool active_first = false,
                        char decimal_separator = '.')
{
    reset_global_state();
    platform::set_decimal_separator(decimal_separator);
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    const QString copy = dir.filePath("osiedle.trs");
    if (!QFile::exists(copy) && !QFile::copy(sample_file(), copy))
        return false;
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    connect_state_mirrors(mirrors);
    if (!otworz(copy, false, active_first))
        return false;
    przypisz_kolumny(false, false);
    odswiez_dane(aktywny_profil, aktywny_profil, true);
    return true;
}

} // namespace sample_test
