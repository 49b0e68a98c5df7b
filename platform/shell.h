#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Opening files and folders with the programs the desktop associates with them.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file with its program (a drawing in the CAD program, a generated document,
    // a text in the text editor); false when nothing could be started.
    virtual bool open_file(const QString &path) = 0;
    virtual bool open_folder(const QString &path) = 0;
    // Opens the help file, at a topic when given (an anchor in the help document). False
    // when nothing could be started; `failed` is called later when the program that was
    // started could not show it (no browser, an opener ending with an error).
    virtual bool open_help(const QString &help_file, const QString &topic, std::function<void()> failed) = 0;
    // Opens a text file (a document template) in the desktop's text editor, whatever
    // program its extension is associated with.
    virtual bool edit_text(const QString &path) = 0;
};

// The shell in force: the installed one, else the desktop shell (which starts nothing
// while no QGuiApplication exists).
Shell &shell();
// Installs an implementation (not owned); nullptr restores the default.
void set_shell(Shell *implementation);
// Whether an opener the desktop shell started is still running.
bool opener_running();

// QDesktopServices::openUrl on local files. The help goes to the desktop's opener
// (`xdg-open` on the PATH), started without waiting for it, so that a slow start never
// holds the window; its failure to start or an exit with an error calls `failed`.
class DesktopShell : public Shell {
public:
    bool open_file(const QString &path) override;
    bool open_folder(const QString &path) override;
    bool open_help(const QString &help_file, const QString &topic, std::function<void()> failed) override;
    // The program registered for ".txt", started with the path; else the file's own program.
    bool edit_text(const QString &path) override;
};

// Test double: records every request ("file:", "folder:", "help:", "edit:" and the path, with
// "#topic" for help) and answers `result`; a help request started with `help_fails_later`
// set calls its `failed` at once.
class FakeShell : public Shell {
public:
    QStringList requests;
    bool result = true;
    bool help_fails_later = false;
    bool open_file(const QString &path) override;
    bool open_folder(const QString &path) override;
    bool open_help(const QString &help_file, const QString &topic, std::function<void()> failed) override;
    bool edit_text(const QString &path) override;
};

class ScopedFakeShell {
public:
    ScopedFakeShell() { set_shell(&fake); }
    ~ScopedFakeShell() { set_shell(nullptr); }
    FakeShell fake;
};

} // namespace platform
