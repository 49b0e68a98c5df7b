#pragma once
#include "global_state_support.h"
#include "trasomat_paths.h"
#include "window_waits_support.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/startup/startup_folders.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>

#include <memory>
#include <optional>

// The home of a window test of the whole program: a temporary folder that the registry
// names as the configuration and documents folders, a program folder without language
// files (they come from the source tree), the sample project copied into the documents
// folder, a trasomat.ini that chooses Polish, a scripted user interface and a shell that
// records what it is asked to open. enter()
// makes it with a fresh program state (false when a file could not be written) and
// leave() removes it, around each test.
class ProgramHome {
public:
    bool enter()
    {
        QApplication::setApplicationDisplayName("Trasomat");
        reset_global_state();
        dir.emplace();
        for (const char *folder : {"config", "docs", "program"})
            QDir(dir->path()).mkpath(folder);
        registry.emplace();
        registry->fake.write_string(registry_key, "userconfig_dir_v2", dir->filePath("config"));
        registry->fake.write_string(registry_key, "userdocs_dir_v2", dir->filePath("docs"));
        ui.emplace();
        shell.emplace();
        program.emplace(platform::Folder::Program, dir->filePath("program"));
        const QString sample = QStringLiteral(TRASOMAT_TEST_DATA) + "/../../samples/osiedle.trs";
        if (!QFile::copy(sample, project()))
            return false;
        QFile::setPermissions(project(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return platform::write_text_file(config("trasomat.ini"), "[inne]\r\nlang=1\r\n", platform::TextEncoding::Utf8,
                                         true);
    }

    void leave()
    {
        program.reset();
        shell.reset();
        ui.reset();
        registry.reset();
        dir.reset();
        reset_global_state();
    }

    QString config(const QString &name) const { return dir->filePath("config/" + name); }
    QString project() const { return dir->filePath("docs/osiedle.trs"); }

    std::optional<QTemporaryDir> dir;
    std::optional<platform::ScopedFakeRegistry> registry;
    std::optional<platform::ScopedScriptedUi> ui;
    std::optional<platform::ScopedFakeShell> shell; // files, folders and help opened
    std::optional<platform::ScopedFolderOverride> program;
};

// The main window started as the program starts it (start-up wiring, language setup at
// the first show), on the command line `arguments`, in a ProgramHome; enter() makes the
// home and starts the window, leave() ends both.
class RunningProgram {
public:
    bool enter(const QStringList &arguments)
    {
        if (!home.enter())
            return false;
        return start(arguments);
    }

    // Starts the window in the home as it stands (after the test changed its files).
    bool start(const QStringList &arguments)
    {
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, arguments);
        wiring->show_window();
        if (!QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms))
            return false;
        // The project of the command line is settled once the window has painted it.
        return QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms);
    }

    void leave()
    {
        wiring.reset();
        form.reset();
        home.leave();
    }

    // Project → Export... as a CSV table into the documents folder, as a user chooses it:
    // the file's text, empty when nothing could be read.
    QString exported_table()
    {
        const QString csv = home.dir->filePath("docs/table.csv");
        home.ui->fake.file_choices = {csv};
        home.ui->fake.filter_choices = {3};
        form->action("mi_Export")->trigger();
        QFile file(csv);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // A picture of the window for a look when TRASOMAT_SCREENSHOTS names a folder.
    void keep_picture(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty() && form)
            form->grab().save(folder + "/" + name + ".png");
    }

    ProgramHome home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<StartupWiring> wiring;
};

// The button of `command` on the preview's tool bar.
inline QToolButton *preview_tool_button(const TForm1 &form, const QString &command)
{
    return qobject_cast<QToolButton *>(form.toolbar("tb_podglad1")->widgetForAction(form.action(command)));
}

// Runs `open`, which shows a modal dialog; once it shows, however long that takes, `step`
// runs on it when it is a `Dialog` and the dialog is accepted or rejected (another dialog
// is rejected at once). Whether the `Dialog` was seen.
template <typename Dialog, typename Step>
bool on_modal_dialog(const std::function<void()> &open, Step step, bool accept)
{
    Dialog *dialog = nullptr;
    const auto ready = [&dialog] {
        QWidget *modal = QApplication::activeModalWidget();
        dialog = qobject_cast<Dialog *>(modal);
        if (!dialog)
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
        return dialog != nullptr;
    };
    return window_waits::when_ready(open, ready, [&] {
        step(*dialog);
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}
