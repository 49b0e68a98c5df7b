/*
 * Finds the command line that the desktop associates with a file extension by reading its key
 * files directly. The lookup turns the extension into media types, the types into desktop entries
 * and an entry into its Exec line, whose program must resolve to an executable. Callers go through
 * a replaceable process-wide pointer, with a built-in instance used while it is null.
 */
#include "platform/default_program.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace platform {

namespace {

DefaultPrograms *installed_default_programs = nullptr;

// The media types a drawing exchange file goes by.
QStringList media_types(const QString &extension)
{
    if (extension.compare(QLatin1String(".dxf"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("image/vnd.dxf"), QStringLiteral("image/x-dxf"), QStringLiteral("application/dxf")};
    // No types means that open_command has nothing to loop over and returns empty.
    return {};
}

// The value of `key` in section `section` of a desktop-style key file; empty when missing.
QString key_file_value(const QString &path, const QString &section, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    // Stays empty until the first header, so keys above it belong to no named section.
    QString current;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the first equals sign splits the line, so "Exec=env A=1 cad" yields "env A=1 cad".
        // The first match wins.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (current == section && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString desktop_entry_path(const QString &entry)
{
    return QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry);
}

} // namespace

DefaultPrograms &default_programs()
{
    static DesktopDefaultPrograms desktop;
    // Chosen anew on each call, so a reference kept from earlier doesn't follow a later
    // installation.
    return installed_default_programs ? *installed_default_programs : desktop;
}

void set_default_programs(DefaultPrograms *implementation) { installed_default_programs = implementation; }

QString DesktopDefaultPrograms::open_command(const QString &extension)
{
    QStringList lists;
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/defaults.list");
    // Type is the outer loop: a hit for the first type in the last list beats one for the second
    // type in the first list.
    for (const QString &type : media_types(extension)) {
        for (const QString &list : lists) {
            QString entries = key_file_value(list, QStringLiteral("Default Applications"), type);
            if (entries.isEmpty())
                entries = key_file_value(list, QStringLiteral("Added Associations"), type);
            for (const QString &entry : entries.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QString path = desktop_entry_path(entry);
                const QString exec = path.isEmpty() ? QString() : key_file_value(path, QStringLiteral("Desktop Entry"), QStringLiteral("Exec"));
                const QString program = program_of_command(exec);
                const QString full = program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
                // An entry whose file or program isn't found is passed over for the next one. With
                // Exec "cad %F" and cad found in /usr/bin, the result is "/usr/bin/cad" in quotes,
                // then %F.
                if (!full.isEmpty())
                    return QLatin1Char('"') + QDir::toNativeSeparators(full) + QStringLiteral("\" ")
                           + exec.mid(exec.indexOf(program) + program.size()).trimmed();
            }
        }
    }
    return {};
}

QString program_of_command(const QString &command)
{
    const QString text = command.trimmed();
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
        // For "/opt/a b/cad" in quotes the closing quote is at 13, giving 12 characters; without a
        // closing quote the rest is taken.
        return end < 0 ? text.mid(1) : text.mid(1, end - 1);
    }
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

} // namespace platform
