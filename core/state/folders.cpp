/*
 * Keeps the folder paths and file encodings as globals and works out which settings file applies.
 * init_folders() has to run before the paths are used; it leaves the project and estimate folders
 * alone, while reset_folders() empties them as well. A settings file bound to the current project
 * goes before the default one.
 */
#include "core/state/folders.h"

#include "core/model/project_state.h"
#include "platform/ini_file.h"
#include "platform/paths.h"

#include <QDir>

QString katalog_programu;
QString katalog_dokumentow;
QString katalog_konfiguracji;
QString katalog_projektow;
QString katalog_kosztorysow;

platform::TextEncoding kodowanie_plikow = platform::TextEncoding::Utf8;
platform::TextEncoding kodowanie_ustawien = platform::TextEncoding::Utf8;

namespace {
// default_settings_file() joins folder and name with no separator of its own, so the slash must
// already be there. An empty folder becomes "/".
QString with_slash(const QString &folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + '/'; }
} // namespace

void init_folders()
{
    katalog_programu = with_slash(platform::program_folder());
    katalog_dokumentow = with_slash(platform::documents_folder());
    katalog_konfiguracji = with_slash(platform::user_config_folder());
    kodowanie_plikow = platform::TextEncoding::Utf8;
    kodowanie_ustawien = platform::TextEncoding::Utf8;
}

void reset_folders()
{
    for (QString *folder : {&katalog_programu, &katalog_dokumentow, &katalog_konfiguracji, &katalog_projektow,
                            &katalog_kosztorysow})
        folder->clear();
    kodowanie_plikow = platform::TextEncoding::Utf8;
    kodowanie_ustawien = platform::TextEncoding::Utf8;
}

// Before init_folders() the folder is empty and the result is the bare file name, a relative path.
QString default_settings_file() { return katalog_konfiguracji + QStringLiteral("trasomat.ini"); }

QString program_path_folder(const QString &configuration_folder, const QString &documents_folder)
{
    // Built from the argument and not from the global folder, so it does not depend on
    // init_folders(). filePath adds a missing separator, so the folder may come with or without
    // its last slash.
    const QString settings = QDir(configuration_folder).filePath(QStringLiteral("trasomat.ini"));
    return platform::read_ini_file(settings).document.value(QStringLiteral("program"), QStringLiteral("path"),
                                                            documents_folder);
}

QString current_settings_file()
{
    return biezacy_projekt.plik_ustawien.isEmpty() ? default_settings_file() : biezacy_projekt.plik_ustawien;
}
