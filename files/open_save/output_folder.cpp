/*
 * Derives the folders afresh on each call from shared path globals, output_folder falling back on
 * projects_folder.
 */
#include "files/open_save/output_folder.h"

#include "core/state/folders.h"
#include "files/open_save/project_open_state.h"

#include <QDir>
#include <QFileInfo>

QString projects_folder()
{
    QString folder = katalog_projektow;
    // The documents folder must already end with "/", since "projects/" is appended directly.
    if (folder.isEmpty())
        folder = katalog_dokumentow.isEmpty() ? katalog_konfiguracji : katalog_dokumentow + QStringLiteral("projects/");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QDir().mkpath(folder);
    return folder;
}

QString output_folder()
{
    if (!plik_projektu.isEmpty()) {
        const QFileInfo project(plik_projektu);
        // The project's folder may be gone, for example deleted since opening.
        if (project.dir().exists())
            return project.absolutePath() + QLatin1Char('/');
    }
    return projects_folder();
}
