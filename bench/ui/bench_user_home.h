#pragma once
#include "mainwindow/startup/startup_folders.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A window benchmark's user, as the window tests have one: the configuration, documents
// and program folders in a temporary folder of their own, which the registry names; the
// messages go to a scripted user interface and the shell to a fake one.
class BenchUserHome {
public:
    BenchUserHome()
    {
        for (const char *folder : {"config", "docs", "program"})
            QDir(dir_.path()).mkpath(QString::fromLatin1(folder));
        registry_.fake.write_string(registry_key, "userconfig_dir_v2", path("config"));
        registry_.fake.write_string(registry_key, "userdocs_dir_v2", path("docs"));
    }
    // A path below the temporary folder ("docs/project.trs").
    QString path(const char *relative) const { return dir_.filePath(QString::fromLatin1(relative)); }

private:
    QTemporaryDir dir_;
    platform::ScopedFakeRegistry registry_;
    platform::ScopedScriptedUi ui_;
    platform::ScopedFakeShell shell_;
    platform::ScopedFolderOverride program_{platform::Folder::Program, path("program")};
};

// Runs the window's events until `done`, at most `limit_ms`; whether it came.
inline bool run_events_until(const std::function<bool()> &done, int limit_ms)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < limit_ms)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Notes the paints of one widget.
class Paints : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
