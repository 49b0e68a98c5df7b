/*
 * Settles where the program keeps its files and gives the configuration folder what start-up
 * expects there. resolve_folders has to run first, because the other two functions build their
 * paths from katalog_programu and katalog_konfiguracji.
 */
#include "mainwindow/startup/startup_folders.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "files/language/language.h"
#include "mainwindow/startup/shipped_data.h"
#include "objects/default_catalogue.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString with_slash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString registry_value(const QString &name)
{
    return platform::registry().read_string(registry_key, name).value_or(QString());
}

// The registry's folder when it exists, else the user's standard folder (created).
QString chosen_folder(const QString &registry_name, const QString &standard)
{
    const QString named = registry_value(registry_name);
    // A name that is no existing folder falls through to the standard one. Separators are
    // converted before the slash is added: on Windows "D:\dane\" becomes "D:/dane/" and gets no
    // second slash.
    if (!named.isEmpty() && QFileInfo(named).isDir())
        return with_slash(QDir::fromNativeSeparators(named));
    QDir().mkpath(standard);
    return with_slash(standard);
}

} // namespace

void resolve_folders()
{
    katalog_programu = with_slash(platform::program_folder());
    katalog_dokumentow = chosen_folder(QStringLiteral("userdocs_dir_v2"), platform::documents_folder());
    katalog_konfiguracji = chosen_folder(QStringLiteral("userconfig_dir_v2"), platform::user_config_folder());
    nazwa_programu = registry_value(QStringLiteral("name"));
}

bool migrate_program_folder_settings()
{
    const QString beside_program = katalog_programu + QStringLiteral("trasomat.ini");
    const QString settings = default_settings_file();
    // Anything named trasomat.ini in the configuration folder stops the copy, so settings already
    // in use are not replaced.
    if (QFileInfo(settings).exists() || !QFileInfo(beside_program).isFile())
        return false;
    return QFile::copy(beside_program, settings);
}

bool prepare_configuration_folder()
{
    const QString objects = katalog_konfiguracji + QStringLiteral("objects");
    install_default_catalogue(shipped_catalogue_folder(katalog_programu), objects);
    install_shipped_data(shipped_data_folder(katalog_programu), katalog_konfiguracji);
    // Only the folder "objects" decides the result; what the two installs return is not looked at.
    // mkpath is tried only when the catalogue left no such folder.
    if (QFileInfo(objects).isDir() || QDir().mkpath(objects))
        return true;
    platform::ui().notice(with_line_breaks(read_lang_msg(
        QStringLiteral("msg_ConfigFolderNotFound"),
        QStringLiteral("Katalog zawierający m.in. definicje obiektów oraz szablony wydruków nie został "
                       "odnaleziony.%sPomóc może ponowne zainstalowanie programu."))));
    return false;
}
