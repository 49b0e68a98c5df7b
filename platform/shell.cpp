/*
 * Hands files, folders and help pages to desktop programs through the installed Shell, or the
 * desktop one by default. Files and folders go through QDesktopServices, while help runs xdg-open
 * as a QProcess whose signals report a failure later. Each such process sits in a shared set from
 * before its start until it ends, and its end is noticed through the event loop.
 */
#include "platform/shell.h"

#include "platform/default_program.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <set>

namespace platform {

namespace {
Shell *installed_shell = nullptr;

bool open_url(const QUrl &url)
{
    // The cast gives null both when no application object exists and when it is a plain
    // QCoreApplication without a GUI.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

// The openers still running. They are never destroyed while they run (that would end the
// browser they started), not even at exit; each one that ends is deleted.
std::set<QProcess *> &running_openers()
{
    // The set holds bare pointers, so its own destruction at exit runs no QProcess destructor,
    // which would kill the child.
    static std::set<QProcess *> running;
    return running;
}

// Starts the desktop's opener on `url` and returns at once; `failed` follows when it could
// not be started or ended with an error. False when there is no opener to start.
bool start_opener(const QUrl &url, std::function<void()> failed)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    auto *process = new QProcess;
    // Registered before start(), so that an early failure signal finds the entry it has to erase.
    running_openers().insert(process);
    // Output that nobody reads would otherwise pile up in the QProcess buffers.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const auto ended = [process, failed](bool ok) {
        running_openers().erase(process);
        // This runs inside a signal of the process itself, so deletion has to wait for the event
        // loop; deleting here would destroy the sender while it is still emitting.
        process->deleteLater();
        if (!ok && failed)
            failed();
    };
    // Only a failed start is handled here, because no finished signal follows it. A crash raises
    // both signals, and acting on both would run `ended` twice.
    QObject::connect(process, &QProcess::errorOccurred, process, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            ended(false);
    });
    QObject::connect(process, &QProcess::finished, process, [ended](int code, QProcess::ExitStatus status) {
        ended(status == QProcess::NormalExit && code == 0);
    });
    process->start(opener, {url.toString()});
    return true;
}
} // namespace

Shell &shell()
{
    static DesktopShell desktop;
    return installed_shell ? *installed_shell : desktop;
}

void set_shell(Shell *implementation) { installed_shell = implementation; }

bool opener_running() { return !running_openers().empty(); }

bool DesktopShell::open_file(const QString &path) { return open_url(QUrl::fromLocalFile(path)); }

bool DesktopShell::open_folder(const QString &path) { return open_url(QUrl::fromLocalFile(path)); }

bool DesktopShell::open_help(const QString &help_file, const QString &topic, std::function<void()> failed)
{
    QUrl url = QUrl::fromLocalFile(help_file);
    // The topic becomes the URL fragment: "print" on help.html gives help.html#print.
    if (!topic.isEmpty())
        url.setFragment(topic);
    return start_opener(url, std::move(failed));
}

bool DesktopShell::edit_text(const QString &path)
{
    const QString editor = program_of_command(default_programs().open_command(QStringLiteral(".txt")));
    // Both an unknown ".txt" program and one that fails to start fall through to open_file.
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

bool FakeShell::open_help(const QString &help_file, const QString &topic, std::function<void()> failed)
{
    requests << QStringLiteral("help:") + help_file + (topic.isEmpty() ? QString() : QChar('#') + topic);
    // Unlike the desktop shell's event-driven report, the callback runs before this call returns,
    // so callers see `failed` before the true result.
    if (result && help_fails_later && failed)
        failed();
    return result;
}

} // namespace platform
