#pragma once
#include <QMap>
#include <QString>

namespace platform {

// The program the desktop opens a kind of file with.
class DefaultPrograms {
public:
    virtual ~DefaultPrograms() = default;
    // The command line that opens files of the extension (".dxf"), as the desktop keeps
    // it; empty when no program is registered for it.
    virtual QString open_command(const QString &extension) = 0;
};

// The lookup in force: the installed one, else the desktop's.
DefaultPrograms &default_programs();
// Installs an implementation (not owned); nullptr restores the default.
void set_default_programs(DefaultPrograms *implementation);

// The freedesktop association: the first desktop entry that mimeapps.list (user, then
// system folders) names as default for the extension's media types, and its Exec line
// with the program's full path in quotes in front, as a command line is registered
// elsewhere: "\"/usr/bin/librecad\" %F".
class DesktopDefaultPrograms : public DefaultPrograms {
public:
    QString open_command(const QString &extension) override;
};

// Test double: commands by extension.
class FakeDefaultPrograms : public DefaultPrograms {
public:
    QMap<QString, QString> commands;
    QString open_command(const QString &extension) override { return commands.value(extension); }
};

class ScopedFakeDefaultPrograms {
public:
    ScopedFakeDefaultPrograms() { set_default_programs(&fake); }
    ~ScopedFakeDefaultPrograms() { set_default_programs(nullptr); }
    FakeDefaultPrograms fake;
};

// The program of a command line: the text between the first pair of double quotes when
// it starts with one, else its first word.
QString program_of_command(const QString &command);

} // namespace platform
