#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/open_save/autosave.h"
#include "files/open_save/project_open_state.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// The program's real start-up and shutdown on the main window, offscreen, with the sample
// project named on the command line, in a temporary home named by the registry.
class StartupTest : public QObject {
    Q_OBJECT

private:
    ProgramHome home;
    std::optional<QTemporaryDir> &dir = home.dir;
    std::optional<platform::ScopedScriptedUi> &ui = home.ui;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<StartupWiring> wiring;

    QString config(const QString &name) const { return home.config(name); }
    QString project() const { return home.project(); }
    QStringList shown(const QString &kind) const { return ui->fake.texts(kind); }

    void start()
    {
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void init() { QVERIFY(home.enter()); }

    void cleanup()
    {
        wiring.reset();
        form.reset();
        home.leave();
    }

    void the_program_starts_on_the_sample_project()
    {
        const QByteArray before = platform::read_file_bytes(project()).value_or(QByteArray());
        start();
        QCOMPARE(form->windowTitle(), QString("___Trasomat___ - osiedle.trs"));
        QCOMPARE(plik_projektu, project());
        QCOMPARE(odcinki.size(), size_t(6));
        QCOMPARE(odcinki[0].nazwa, QString("Kanał sanitarny S1 - ul. Lipowa"));
        QCOMPARE(Form1.tab_profile.Tabs.size(), 6);
        QCOMPARE(Form1.tab_profile.TabIndex, 0);
        QCOMPARE(Form1.cb_NetworkType, 2); // the panel shows the sewer of the first tab
        QCOMPARE(sg1_cells.node_rows(), 10); // the grid shows its nodes
        QCOMPARE(sg1_cells.text(9, LogicalColumn::wez), QString("K10"));
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(!form->action("a_ProjectSave")->isEnabled());
        QVERIFY(form->action("a_ProjectOpen")->isEnabled());
        QVERIFY(form->isMaximized());
        QVERIFY2(shown("error").isEmpty() && shown("warning").isEmpty() && shown("notice").isEmpty(),
                 qPrintable(shown("error").join('\n') + shown("warning").join('\n') + shown("notice").join('\n')));
        const QList<QAction *> recent = form->menu("PM_rec")->actions();
        QVERIFY(recent[0]->isVisible());
        QCOMPARE(recent[0]->text(), QString("osiedle.trs"));
        QFile f(project());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        QVERIFY(QFileInfo(config("objects")).isDir());
    }

    void the_autosave_runs_and_a_normal_exit_removes_it()
    {
        start();
        Form1.t_Save.Interval = 1;
        QTest::qWait(5);
        wiring->poll_autosave();
        QVERIFY(QFileInfo::exists(config("autosave.~tr")));
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QCOMPARE(form->windowTitle(), QString("___Trasomat___ - osiedle.trs"));

        QVERIFY(form->close());
        QVERIFY(shown("ask").isEmpty());
        QVERIFY(!QFileInfo::exists(config("autosave.~tr")));
        const platform::IniDocument ini = platform::read_ini_file(config("trasomat.ini")).document;
        QCOMPARE(ini.value("pliki", "plik1").value_or(QString()), project());
        QCOMPARE(ini.value("inne", "window_state_max").value_or(QString()), QString("1"));
    }

    void cancel_in_the_exit_question_keeps_the_program_running()
    {
        start();
        zmiany_niezapisane = 1;
        ui->fake.answers = {platform::Answer::Cancel};
        QVERIFY(!form->close());
        QVERIFY(form->isVisible());
        QCOMPARE(shown("ask"), QStringList({"Czy zapisać bieżące dane?"}));
        QCOMPARE(plik_projektu, project());
    }

    void new_and_open_commands_work_from_the_window()
    {
        start();
        form->action("a_ProjectNew")->trigger();
        QCOMPARE(form->windowTitle(), QString("___Trasomat___"));
        QCOMPARE(odcinki.size(), size_t(1));
        QVERIFY(plik_projektu.isEmpty());

        ui->fake.file_choices = {project()};
        form->action("a_ProjectOpen")->trigger();
        QCOMPARE(odcinki.size(), size_t(6));
        QCOMPARE(form->windowTitle(), QString("___Trasomat___ - osiedle.trs"));
        QCOMPARE(katalog_projektow, dir->filePath("docs") + "/");

        zmiany_niezapisane = 1;
        Form1.a_ProjectSave.Enabled = true;
        form->sync_from_state();
        QVERIFY(form->action("a_ProjectSave")->isEnabled());
        form->action("a_ProjectSave")->trigger();
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(!form->action("a_ProjectSave")->isEnabled());
    }

    // On the preview page every column stands in the side panel, so a grid refresh there
    // writes no column of the node grid: the save question used to read that grid, took
    // the only node's row for empty and let New drop a one-node project without asking.
    void the_save_question_sees_the_only_node_on_the_preview_page()
    {
        start();
        odcinki.resize(1);
        odcinki[0].wezly.resize(1);
        odcinki[0].wezly[0].wez = QStringLiteral("K1");
        tabs_odswiez(0);
        form->page_control()->setCurrentWidget(form->page(Form1State::Page::ts_DrawingPreview));
        przelicz(0, false, GridSlot::all()); // an edit on the preview page refreshes the grid
        QCOMPARE(zmiany_niezapisane, uint8_t(1));
        ui->fake.answers = {platform::Answer::Cancel};
        form->action("a_ProjectNew")->trigger();
        QCOMPARE(shown("ask"), QStringList({"Czy zapisać bieżące dane?"}));
        QCOMPARE(odcinki[0].wezly[0].wez, QStringLiteral("K1"));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
