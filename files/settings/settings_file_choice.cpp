/*
 * Picks the settings file for a project being opened and tells the user when the bound one is
 * gone.
 */
#include "files/settings/settings_file_choice.h"

#include "core/helpers/lang_texts.h"
#include "core/state/folders.h"
#include "files/options/settings_file_check.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

QString project_settings_file(const QString &bound)
{
    // No binding is an ordinary case, so the default is taken without a warning.
    if (bound.isEmpty())
        return default_settings_file();
    if (QFileInfo(bound).isFile()) {
        // This check does not affect the choice: a damaged file is still the one returned.
        warn_if_settings_damaged(bound);
        return bound;
    }
    platform::ui().warning(read_lang_msg(QStringLiteral("msg_ProjectSettingsFileMissing"),
                                         QStringLiteral("Nie znaleziono pliku ustawień projektu:"))
                           + QLatin1Char('\n') + QDir::toNativeSeparators(bound) + QLatin1Char('\n')
                           + read_lang_msg(QStringLiteral("msg_DefaultSettingsFileTaken"),
                                           QStringLiteral("Przyjęto ustawienia z pliku trasomat.ini.")));
    return default_settings_file();
}
