#include "platform/shell.h"

#include "platform/default_program.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
Shell *installed_shell = nullptr;

bool open_url(const QUrl &url)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}
} // namespace

Shell &shell()
{
    static DesktopShell desktop;
    return installed_shell ? *installed_shell : desktop;
}

void set_shell(Shell *implementation) { installed_shell = implementation; }

bool DesktopShell::open_file(const QString &path) { return open_url(QUrl::fromLocalFile(path)); }

bool DesktopShell::open_folder(const QString &path) { return open_url(QUrl::fromLocalFile(path)); }

bool DesktopShell::open_help(const QString &help_file, const QString &topic)
{
    QUrl url = QUrl::fromLocalFile(help_file);
    if (!topic.isEmpty())
        url.setFragment(topic);
    return open_url(url);
}

bool DesktopShell::edit_text(const QString &path)
{
    const QString editor = program_of_command(default_programs().open_command(QStringLiteral(".txt")));
    if (!editor.isEmpty() && QProcess::startDetached(editor, {path}))
        return true;
    return open_file(path);
}

bool FakeShell::edit_text(const QString &path)
{
    requests << QStringLiteral("edit:") + path;
    return result;
}

bool FakeShell::open_file(const QString &path)
{
    requests << QStringLiteral("file:") + path;
    return result;
}

bool FakeShell::open_folder(const QString &path)
{
    requests << QStringLiteral("folder:") + path;
    return result;
}

bool FakeShell::open_help(const QString &help_file, const QString &topic)
{
    requests << QStringLiteral("help:") + help_file + (topic.isEmpty() ? QString() : QChar('#') + topic);
    return result;
}

} // namespace platform
