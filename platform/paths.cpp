/*
 * Finds the program's folders, letting an override stand before the standard place. Look-ups go
 * through folder(), which reads one process-wide table; set_folder_override and
 * ScopedFolderOverride write that same table. An empty entry means no override, so no separate
 * flag is kept.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <array>

namespace platform {

namespace {
// Built at the first call, so it can be used while other static objects are still being set up.
// The index is the Folder value: a fourth folder needs a larger array.
std::array<QString, 3> &overrides()
{
    static std::array<QString, 3> store;
    return store;
}

QString &override_of(Folder which) { return overrides()[size_t(which)]; }

QString without_trailing_slash(QString path)
{
    path = QDir::cleanPath(path);
    while (path.size() > 1 && path.endsWith(QChar('/')))
        path.chop(1);
    return path;
}

QString standard_folder(Folder which)
{
    switch (which) {
    case Folder::UserConfig: {
        // The application's own configuration folder; a process that has not named itself
        // (a test program) still gets the program's folder name instead of the bare
        // configuration root.
        const QString location = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        return QCoreApplication::applicationName().isEmpty() ? location + QStringLiteral("/trasomat") : location;
    }
    case Folder::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Folder::Program:
        // applicationDirPath needs an application object; without one the current directory stands
        // in.
        return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    }
    return QString();
}
} // namespace

QString folder(Folder which)
{
    const QString &chosen = override_of(which);
    return without_trailing_slash(chosen.isEmpty() ? standard_folder(which) : chosen);
}

QString user_config_folder() { return folder(Folder::UserConfig); }
QString documents_folder() { return folder(Folder::Documents); }
QString program_folder() { return folder(Folder::Program); }

void set_folder_override(Folder which, const QString &path) { override_of(which) = path; }

// Keeps the raw override, empty when there was none; nested objects must end in reverse order of
// their making.
ScopedFolderOverride::ScopedFolderOverride(Folder which, const QString &path)
    : which_(which), previous_(override_of(which))
{
    override_of(which) = path;
}

ScopedFolderOverride::~ScopedFolderOverride() { override_of(which_) = previous_; }

} // namespace platform
