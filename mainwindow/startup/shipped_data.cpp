/*
 * Copies the shipped settings, cost files and templates into the user's configuration folder,
 * leaving files already there untouched, so it can run repeatedly. A failed copy does not stop the
 * others; it only makes the result false.
 */
#include "mainwindow/startup/shipped_data.h"

#include "core/helpers/file_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies `from` to `to` unless `to` exists; the copy is the user's to change.
bool copy_when_missing(const QString &from, const QString &to)
{
    if (QFileInfo::exists(to))
        return true;
    if (!QFile::copy(from, to))
        return false;
    // QFile::copy carries the permissions over, so a read-only shipped file would otherwise give
    // the user a copy that cannot be changed.
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
    return true;
}

bool install_templates(const QString &shipped, const QString &templates)
{
    const QDir target(templates);
    // One entry of whatever kind, even hidden, counts as the user's own set, so a single deleted
    // template is not brought back.
    if (target.exists() && !target.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        return true;
    const QDir source(shipped);
    if (!source.exists())
        return true;
    if (!QDir().mkpath(templates))
        return false;
    bool all = true;
    // The copy stands before `&& all`; the other way round, the first failure would skip the
    // remaining files.
    for (const QFileInfo &file :
         source.entryInfoList({QStringLiteral("*.wzr"), QStringLiteral("*.tsm")}, QDir::Files, QDir::Name))
        all = copy_when_missing(file.filePath(), target.filePath(file.fileName())) && all;
    return all;
}

} // namespace

QString shipped_data_folder(const QString &program_folder)
{
    return shipped_folder(program_folder, QStringLiteral("data"), QStringLiteral("data"));
}

QStringList shipped_cost_files()
{
    return {QStringLiteral("calculation_scheme.ini"), QStringLiteral("knrw.ini"), QStringLiteral("catalog.rms")};
}

QString shipped_settings_file() { return QStringLiteral("trasomat.ini"); }

bool install_shipped_data(const QString &shipped_folder, const QString &configuration_folder)
{
    const QDir shipped(shipped_folder);
    const QDir config(configuration_folder);
    // Having no shipped folder counts as success, with nothing to install; failing to create the
    // configuration folder does not.
    if (!shipped.exists() || !QDir().mkpath(configuration_folder))
        return !shipped.exists();
    bool all = true;
    QStringList files = shipped_cost_files();
    files << shipped_settings_file();
    // A file absent from the shipped folder is passed over without counting as a failure.
    for (const QString &name : files)
        if (QFileInfo::exists(shipped.filePath(name)))
            all = copy_when_missing(shipped.filePath(name), config.filePath(name)) && all;
    // The templates are installed even when a file above failed, since `all` is tested last.
    return install_templates(shipped.filePath(QStringLiteral("templates")), config.filePath(QStringLiteral("templates"))) &&
           all;
}
