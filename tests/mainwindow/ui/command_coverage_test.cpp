#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// Notices that no part of the program receives yet, each with the reason; every other
// notice a command gives must reach a view.
const QStringList known_unreceived = {};

} // namespace

// Every command that the menus enable, run on the real main window (with its start-up
// wiring) over a small project: each notice of the logic must reach a receiver, so that
// no command does only half of its work because the view that should follow it is not
// connected.
class CommandCoverageTest : public QObject {
    Q_OBJECT

private:
    ProgramHome home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<StartupWiring> wiring;

    QString project() const { return home.project(); }

    // The project as it is on disk again, with the first tab shown, marked modified as
    // after an edit (Save is on, and leaving the project asks first); then every menu
    // opens once, as it sets its commands when it opens.
    void reopen()
    {
        QVERIFY(otworz(project()));
        zmiany_niezapisane = 1;
        Form1.a_ProjectSave.Enabled = true;
        form->sync_from_state();
        for (QMenu *menu : form->findChildren<QMenu *>())
            emit menu->aboutToShow();
    }

    // Runs `action` with the scripted user agreeing to every question, choosing `file` in
    // a file dialog and closing every dialog of the program's own at once.
    void run(QAction *action, const QString &file)
    {
        home.ui->fake.answers.assign(8, platform::Answer::Yes);
        home.ui->fake.file_choices = {file};
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(10);
        action->trigger();
        closer.stop();
    }

private slots:
    void init()
    {
        QVERIFY(home.enter());
        project_notifier().clear_unreceived();
        form = std::make_unique<TForm1>();
        form->open_url = [](const QUrl &) { return true; };
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
    }

    void cleanup()
    {
        wiring.reset();
        form.reset();
        home.leave();
    }

    void every_enabled_command_reaches_a_view_with_each_notice()
    {
        ProjectNotifier &notifier = project_notifier();
        QStringList unreceived;
        const auto note_unreceived = [&](const QString &step) {
            for (const QString &signal : notifier.unreceived())
                if (!known_unreceived.contains(signal))
                    unreceived << step + ": " + signal;
        };
        note_unreceived("start-up with the project of the command line");
        QStringList run_commands;
        for (const QString &name : built_commands()) {
            if (name == QLatin1String("a_Exit"))
                continue;
            reopen();
            QAction *action = name == QLatin1String("PM_rec") ? form->menu("PM_rec")->actions().value(0)
                                                              : form->action(name);
            QVERIFY2(action, qPrintable(name));
            if (!action->isEnabled() || !action->isVisible())
                continue;
            QString file = name == QLatin1String("mi_SaveAs") ? home.dir->filePath("docs/copy.trs") : project();
            // The sample's title block makes the template commands ask to save it first.
            if (name.startsWith(QLatin1String("a_it_Template")))
                file = home.dir->filePath("docs/copy.tsm");
            notifier.clear_unreceived();
            run(action, file);
            run_commands << name;
            note_unreceived(name);
        }
        QVERIFY2(unreceived.isEmpty(), qPrintable(unreceived.join('\n')));
        // The commands of a loaded project are all on.
        for (const char *name : {"a_NodeAdd", "a_NodeInsert", "a_ProfileNew", "a_ProfileDelete", "a_ProfileSplit",
                                 "a_ProfileChangeOrder", "a_ProjectOpen", "a_ProjectSave", "mi_SaveAs", "PM_rec"})
            QVERIFY2(run_commands.contains(name), name);
    }
};

QTEST_MAIN(CommandCoverageTest)
#include "command_coverage_test.moc"
