/*
 * Finds the catalogue folder that comes with the program and fills an empty or new library folder
 * from it.
 */
#include "objects/default_catalogue.h"

#include "core/helpers/file_helpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

QString shipped_catalogue_folder(const QString &program_folder)
{
    return shipped_folder(program_folder, QStringLiteral("objects"), QStringLiteral("data/objects"));
}

bool install_default_catalogue(const QString &shipped_folder, const QString &library_folder)
{
    const QDir library(library_folder);
    // Hidden and system entries count as content, so a folder holding just one hidden file is left
    // alone.
    if (library.exists() && !library.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return true;
    if (!QDir().mkpath(library_folder))
        return false;
    const QDir shipped(shipped_folder);
    if (!shipped.exists())
        return true;
    bool all = true;
    QDirIterator it(shipped_folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = library.filePath(shipped.relativeFilePath(from));
        // `all` stands last on purpose: placed first, one failure would short-circuit the copying
        // of the files after it.
        all = QDir().mkpath(QFileInfo(to).absolutePath()) && !QFileInfo::exists(to) && QFile::copy(from, to) && all;
        // QFile::copy() takes over the source's permissions; a read-only shipped file would
        // otherwise stay read-only in the user's library.
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    }
    return all;
}
