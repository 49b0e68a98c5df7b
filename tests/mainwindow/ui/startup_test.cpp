#include "trasomat_paths.h"
#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/queries/node_naming.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/ui/ttopcje.h"
#include "files/language/language.h"
#include "files/open_save/autosave.h"
#include "files/open_save/project_open_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/search/project_search.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/startup_wiring.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttsearch.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/text_file.h"
#include "platform/ui.h"

#include <QGuiApplication>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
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
namespace {
// Takes the Shortcut events a command is given, once the program's own filters have seen
// them, and tells whether the project of the command line was settled by then. The command
// itself does not run.
class CommandGiven : public QObject {
public:
    explicit CommandGiven(const StartupWiring &wiring) : wiring_(wiring) {}
    bool given = false;
    bool settled = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        given = true;
        settled = wiring_.opening_settled();
        return true;
    }

private:
    const StartupWiring &wiring_;
};
} // namespace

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
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
    }

private slots:
    void init() { QVERIFY(home.enter()); }

    void cleanup()
    {
        wiring.reset();
        form.reset();
        home.leave();
    }

    // A key pressed before the first paint, when the project of the command line is shown
    // but not yet settled, finds it settled: every profile brought in, nothing changed.
    void a_key_before_the_first_paint_finds_the_project_settled()
    {
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(!wiring->opening_settled());
        QTest::keyClick(form.get(), Qt::Key_Down);
        QVERIFY(wiring->opening_settled());
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(profiles_differing_from_opened().isEmpty());
        QVERIFY(shown("notice").isEmpty());
    }

    // A command given while the project of the command line is still being brought in (the
    // window shows its first profile) finds it brought in and settled first when it reads or
    // changes the project as a whole, as the main window's table tells of every command; the
    // search window opens at once.
    void every_command_needing_the_whole_project_waits_for_the_opening()
    {
        int given = 0;
        for (const ActionEntry &entry : main_window_actions()) {
            form = std::make_unique<TForm1>();
            QAction *action = form->action(entry.name);
            if (!action)
                continue;
            wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
            wiring->show_window();
            QVERIFY(!wiring->opening_settled());
            CommandGiven command(*wiring);
            action->installEventFilter(&command);
            QShortcutEvent shortcut(action->shortcut(), 0);
            QCoreApplication::sendEvent(action, &shortcut);
            QVERIFY2(command.given, qPrintable(entry.name));
            QVERIFY2(command.settled == entry.whole_project, qPrintable(entry.name));
            wiring.reset();
            form.reset();
            ++given;
        }
        QVERIFY(given > 100);
        QVERIFY(!find_main_window_action("a_SearchNodeProfil")->whole_project);
    }

    // Ctrl+F pressed as the window shows a project opens the search window before the later
    // profiles are in; what the user types there brings them in first, and a node of a later
    // profile is found.
    void the_search_window_opens_before_the_later_profiles_are_in_and_finds_their_nodes()
    {
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(!wiring->opening_settled());
        std::optional<bool> settled_when_shown;
        QStringList found;
        // The dialog is shown before anything else of the loop runs.
        struct ShownProbe : QObject {
            std::optional<bool> &settled;
            const StartupWiring &wiring;
            ShownProbe(std::optional<bool> &s, const StartupWiring &w) : settled(s), wiring(w) {}
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == QEvent::Show && qobject_cast<TtSearch *>(watched) && !settled)
                    settled = wiring.opening_settled();
                return false;
            }
        } shown_probe(settled_when_shown, *wiring);
        qApp->installEventFilter(&shown_probe);
        // Ctrl+F as the shortcut map hands it to its command (the window is not active yet).
        QAction *search = form->action("a_SearchNodeProfil");
        QCOMPARE(search->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
        const bool answered = window_waits::when_modal<TtSearch>(
            [search] {
                QShortcutEvent shortcut(search->shortcut(), 0);
                QCoreApplication::sendEvent(search, &shortcut);
            },
            [&found](TtSearch &dialog) {
                QTest::keyClicks(dialog.e_Search, "OS1");
                for (int i = 0; i < tSearch.result_count(); ++i)
                    found << tSearch.result_line(i);
                dialog.reject();
            });
        qApp->removeEventFilter(&shown_probe);
        QVERIFY(answered);
        QCOMPARE(settled_when_shown, std::optional<bool>(false));
        QVERIFY(wiring->opening_settled());
        QCOMPARE(found, QStringList{"3|6=" + tworz_nazwe_wezla(3, 6)});
        QVERIFY(tworz_nazwe_wezla(3, 6).contains("OS1"));
        QVERIFY(shown("notice").isEmpty());
    }

    // The project of the command line is painted with its first profile read; the others
    // are read once the window has painted. A value of a later profile that cannot be read
    // is told then, once, with its line, and the profile shows its nodes.
    void a_bad_value_of_a_later_profile_is_told_once_the_window_has_painted()
    {
        QByteArray bytes = platform::read_file_bytes(project()).value_or(QByteArray());
        const qsizetype p3 = bytes.indexOf("[p3]");
        QVERIFY(p3 > 0);
        bytes.replace(bytes.indexOf("poziom_wart=0.00", p3), 16, "poziom_wart=zle");
        QVERIFY(platform::write_file_bytes(project(), bytes));
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(!wiring->opening_settled());
        QCOMPARE(sg1_cells.node_rows(), 10);
        QVERIFY(odcinki[3].wezly.empty());
        QVERIFY(shown("warning").isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
        QCOMPARE(shown("warning").size(), 1);
        QVERIFY2(shown("warning")[0].contains("linia 155: ") && shown("warning")[0].contains("zle"),
                 qPrintable(shown("warning")[0]));
        QVERIFY(tab_profile_show(3));
        QVERIFY(sg1_cells.node_rows() > 0);
        QCOMPARE(sg1_cells.node_rows(), int(odcinki[3].wezly.size()));
        QCOMPARE(shown("warning").size(), 1);
    }

    // The project of the command line is read once, for the first paint: the file replaced
    // by another after the window was made, before its later profiles are read (here a copy
    // damaged in one of them), is neither shown nor copied aside. Nothing is said, the later
    // profile shows the nodes read, and the backup holds the bytes the window shows.
    void a_file_replaced_after_the_first_paint_is_neither_shown_nor_backed_up()
    {
        const QByteArray read = platform::read_file_bytes(project()).value_or(QByteArray());
        QByteArray damaged = read;
        const qsizetype p3 = damaged.indexOf("[p3]");
        QVERIFY(p3 > 0);
        damaged.replace(damaged.indexOf("poziom_wart=0.00", p3), 16, "poziom_wart=zle");
        QFile::remove(project() + ".bak");
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        wiring->show_window();
        QVERIFY(!wiring->opening_settled());
        QVERIFY(odcinki[3].wezly.empty());
        QVERIFY(platform::write_file_bytes(project(), damaged));
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
        QVERIFY(platform::read_file_bytes(project() + ".bak").value_or(QByteArray()) == read);
        QVERIFY2(shown("warning").isEmpty(), qPrintable(shown("warning").join(" | ")));
        QVERIFY2(shown("notice").isEmpty(), qPrintable(shown("notice").join(" | ")));
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QVERIFY(tab_profile_show(3));
        QVERIFY(sg1_cells.node_rows() > 0);
        QCOMPARE(sg1_cells.node_rows(), int(odcinki[3].wezly.size()));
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

    // The work of a start before the window shows (the language set up) sets no wait
    // cursor, which would load the cursors for nothing; over the window shown, a busy
    // stretch shows it and ends it.
    void a_start_sets_no_wait_cursor_before_the_window_shows()
    {
        struct Busy {
            bool shown;
            bool cursor;
        };
        std::vector<Busy> seen;
        QObject watcher;
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{project()});
        // Connected after the wiring's own handler: sees the cursor as that left it.
        connect(&project_notifier(), &ProjectNotifier::busy_changed, &watcher, [&](bool busy) {
            if (busy)
                seen.push_back({form->isVisible(), QGuiApplication::overrideCursor() != nullptr});
        });
        wiring->show_window();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
        QVERIFY(std::any_of(seen.begin(), seen.end(), [](const Busy &b) { return !b.shown; }));
        for (const Busy &b : seen)
            QVERIFY(b.shown || !b.cursor);
        QVERIFY(!QGuiApplication::overrideCursor());
        seen.clear();
        project_notifier().notify(&ProjectNotifier::busy_changed, true);
        QCOMPARE(seen.size(), std::size_t(1));
        QVERIFY(seen[0].cursor);
        project_notifier().notify(&ProjectNotifier::busy_changed, false);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void the_autosave_runs_and_a_normal_exit_removes_it()
    {
        start();
        Form1.t_Save.Interval = 1;
        // Polled until its millisecond is up.
        QTRY_VERIFY((wiring->poll_autosave(), QFileInfo::exists(autosave_file())));
        QCOMPARE(zmiany_niezapisane, uint8_t(0));
        QCOMPARE(form->windowTitle(), QString("___Trasomat___ - osiedle.trs"));

        QVERIFY(form->close());
        QVERIFY(shown("ask").isEmpty());
        QVERIFY(!QFileInfo::exists(autosave_file()));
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

    // A project the program saved opens to the values it was saved with: started on it
    // under the settings it was saved with, the program says nothing ("slope_kept" only
    // names the profile whose interpolation mark "*" opening resolves), "Zapisz jako"
    // writes the file as it was, and that copy, opened with "Otwórz", is written again
    // byte for byte without a word. Opening used to recompute the values the file keeps
    // to ten digits from one another and tell that the file had changed.
    void a_project_the_program_saved_opens_as_it_was_saved()
    {
        QFETCH(QString, name);
        QFETCH(QString, marked);
        const QString from = QStringLiteral(TRASOMAT_TEST_DATA) + "/projects/saved/" + name;
        const QString file = dir->filePath("docs/" + name + ".trs");
        QVERIFY(QFile::copy(from + ".trs", file));
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The settings it was saved with, in Polish as it was saved.
        const std::optional<QByteArray> settings = platform::read_file_bytes(from + ".ini");
        QVERIFY(settings);
        QVERIFY(platform::write_file_bytes(config("trasomat.ini"), *settings + "\r\n[inne]\r\nlang=1\r\n"));
        const platform::ScopedDecimalSeparator comma(QChar(u','));
        form = std::make_unique<TForm1>();
        wiring = std::make_unique<StartupWiring>(*form, QStringList{file});
        wiring->show_window();
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QVERIFY(QTest::qWaitFor([this] { return wiring->opening_settled(); }, window_waits::window_ms));
        QCOMPARE(plik_projektu, file);
        if (marked.isEmpty()) {
            QVERIFY2(shown("notice").isEmpty(), qPrintable(shown("notice").join('\n')));
            QVERIFY(!form->action("a_ProjectSave")->isEnabled());
        } else {
            QCOMPARE(shown("notice").size(), 1);
            QVERIFY(shown("notice").constFirst().endsWith(": " + marked));
        }

        const QString copy = dir->filePath("docs/copy.trs");
        const QString again = dir->filePath("docs/again.trs");
        ui->fake.file_choices = {copy};
        form->action("mi_SaveAs")->trigger();
        const QByteArray saved = platform::read_file_bytes(copy).value_or(QByteArray());
        if (marked.isEmpty())
            QVERIFY(saved == platform::read_file_bytes(from + ".trs").value_or(QByteArray()));
        ui->fake.messages.clear();
        ui->fake.file_choices = {copy};
        form->action("a_ProjectOpen")->trigger();
        QCOMPARE(plik_projektu, copy);
        QVERIFY2(shown("notice").isEmpty(), qPrintable(shown("notice").join('\n')));
        ui->fake.file_choices = {again};
        form->action("mi_SaveAs")->trigger();
        QVERIFY(platform::read_file_bytes(again).value_or(QByteArray()) == saved);
    }
    void a_project_the_program_saved_opens_as_it_was_saved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("marked");
        QTest::newRow("slope kept") << "slope_kept" << QString::fromUtf8("Wodociąg W2 - ul. Brzozowa");
        QTest::newRow("linked crossings") << "linked_crossings" << QString();
        QTest::newRow("empty nodes") << "empty_nodes" << QString();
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
        zmiany_niezapisane = 1;                 // and marks the project modified
        ui->fake.answers = {platform::Answer::Cancel};
        form->action("a_ProjectNew")->trigger();
        QCOMPARE(shown("ask"), QStringList({"Czy zapisać bieżące dane?"}));
        QCOMPARE(odcinki[0].wezly[0].wez, QStringLiteral("K1"));
    }

    // Help was never enabled: F1, "Pomoc" in the Help menu and the "?" of the standard tool
    // bar open the guide of the language in use in the desktop's browser.
    void help_opens_the_guide_of_the_language()
    {
        QFETCH(QString, lang);
        QFETCH(QString, guide);
        QVERIFY(platform::write_text_file(config("trasomat.ini"), "[inne]\r\nlang=" + lang + "\r\n",
                                          platform::TextEncoding::Utf8, true));
        start();
        const QString path = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/" + guide;
        QVERIFY(QFileInfo(path).isFile());
        const QStringList &opened = home.shell->fake.requests;
        QTest::keyClick(form.get(), Qt::Key_F1);
        QCOMPARE(opened, QStringList{"help:" + path});
        QTest::mouseClick(form->toolbar("tbar_standard1")->widgetForAction(form->action("a_Help")), Qt::LeftButton);
        QMenu *help_menu = form->menu("mi_Help");
        help_menu->popup(form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(help_menu, window_waits::window_ms));
        QTest::mouseClick(help_menu, Qt::LeftButton, {}, help_menu->actionGeometry(form->action("a_Help")).center());
        QCOMPARE(opened, QStringList(3, "help:" + path));
        QVERIFY(shown("error").isEmpty() && shown("notice").isEmpty());
    }
    void help_opens_the_guide_of_the_language_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("guide");
        QTest::newRow("Polish") << "1" << "polski.html";
        QTest::newRow("English") << "0" << "english.html";
    }

    // With no browser the desktop cannot open the guide, and F1 and "Pomoc" did nothing one
    // could see: the user is told where the guide is, in the language in use; a guide that
    // is missing is named too.
    void help_without_a_browser_says_where_the_guide_is()
    {
        QFETCH(QString, lang);
        QFETCH(QString, guide);
        QFETCH(QString, message);
        QVERIFY(platform::write_text_file(config("trasomat.ini"), "[inne]\r\nlang=" + lang + "\r\n",
                                          platform::TextEncoding::Utf8, true));
        start();
        const QString path = QDir::toNativeSeparators(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/" + guide);
        home.shell->fake.result = false;
        QTest::keyClick(form.get(), Qt::Key_F1);
        QMenu *help_menu = form->menu("mi_Help");
        help_menu->popup(form->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(help_menu, window_waits::window_ms));
        QTest::mouseClick(help_menu, Qt::LeftButton, {}, help_menu->actionGeometry(form->action("a_Help")).center());
        QCOMPARE(shown("notice"), QStringList(2, message + path));

        ui->fake.messages.clear();
        home.shell->fake.requests.clear();
        help_file = dir->filePath("help/none.html");
        QTest::keyClick(form.get(), Qt::Key_F1);
        QVERIFY(home.shell->fake.requests.isEmpty());
        QCOMPARE(shown("notice"), QStringList{file_missing_text(help_file)});
        QVERIFY(shown("notice").constFirst().endsWith(QDir::toNativeSeparators(help_file)));
    }
    void help_without_a_browser_says_where_the_guide_is_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("guide");
        QTest::addColumn<QString>("message");
        QTest::newRow("Polish") << "1" << "polski.html"
                                << QString::fromUtf8("Nie udało się otworzyć podręcznika w przeglądarce.\n"
                                                     "Podręcznik znajduje się w pliku:\n");
        QTest::newRow("English") << "0" << "english.html"
                                 << QStringLiteral("The user guide could not be opened in a browser.\n"
                                                   "The guide is in the file:\n");
    }

    // The desktop's opener started the browser and was taken for its success: with no
    // browser it ends with an error, and nothing was said. Started, it never holds the
    // window; when it fails, the user is told where the guide is, and when there is no
    // opener at all, at once.
    void help_says_where_the_guide_is_when_the_opener_fails()
    {
        QFETCH(QString, opener);
        QFETCH(bool, told);
        start();
        const QString guide = QDir::toNativeSeparators(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/data/help/polski.html");
        QDir bin(dir->filePath("bin"));
        QVERIFY(bin.mkpath("."));
        const QString asked = dir->filePath("asked"), go = dir->filePath("go");
        if (!opener.isEmpty()) {
            const QString script = "#!/bin/sh\necho \"$1\" > '" + asked + "'\nwhile [ ! -e '" + go +
                                   "' ]; do sleep 0.02; done\n" + opener + "\n";
            QVERIFY(platform::write_text_file(bin.filePath("xdg-open"), script, platform::TextEncoding::Utf8, false));
            QFile(bin.filePath("xdg-open")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.absolutePath()));
        platform::set_shell(nullptr); // the desktop's own
        const auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            platform::set_shell(&home.shell->fake);
        });
        const QString message = QString::fromUtf8("Nie udało się otworzyć podręcznika w przeglądarce.\n"
                                                  "Podręcznik znajduje się w pliku:\n") + guide;

        QTest::keyClick(form.get(), Qt::Key_F1);
        if (opener.isEmpty()) {
            QCOMPARE(shown("notice"), QStringList{message});
            return;
        }
        // The window goes on while the opener works: it has been handed the guide and is
        // still running, and nothing is said yet.
        QTRY_VERIFY(QFileInfo(asked).size() > 0);
        QVERIFY(platform::opener_running());
        QVERIFY(shown("notice").isEmpty());
        QVERIFY(QTest::qWaitForWindowExposed(form.get(), window_waits::window_ms));
        QFile f(asked);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QUrl(QString::fromUtf8(f.readAll().trimmed())).toLocalFile(), QDir::fromNativeSeparators(guide));
        QVERIFY(QFile(go).open(QIODevice::WriteOnly));
        QTRY_VERIFY(!platform::opener_running());
        QCOMPARE(shown("notice"), told ? QStringList{message} : QStringList{});
    }
    void help_says_where_the_guide_is_when_the_opener_fails_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("told");
        QTest::newRow("no browser for HTML") << "exit 3" << true;
        QTest::newRow("the opener fails") << "exit 4" << true;
        QTest::newRow("killed") << "kill -9 $$" << true;
        QTest::newRow("the browser shows it") << "exit 0" << false;
        QTest::newRow("no opener on the PATH") << "" << true;
    }

    // "Oczyszczalnia ścieków" was always disabled, and it stood in the View menu. It stands
    // in the Tools menu, shows and hides the treatment-plant page, and the options' check
    // box follows it and leads it back.
    void the_tools_command_and_the_options_box_show_the_treatment_page_together()
    {
        start();
        QTabWidget *pages = form->page_control();
        const int treatment = int(Form1State::Page::ts_SewageTreatmentPlant);
        QAction *command = form->action("a_SewageTreatmentPlant");
        QVERIFY(!pages->isTabVisible(treatment));
        QVERIFY(!form->menu("mi_View")->actions().contains(command));
        QMenu *tools = form->menu("mi_Tools");
        QVERIFY(tools->actions().contains(command));
        const auto click_in_tools_menu = [&] {
            tools->popup(form->mapToGlobal(QPoint(20, 20)));
            QVERIFY(QTest::qWaitForWindowExposed(tools, window_waits::window_ms));
            QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(command).center());
        };
        click_in_tools_menu();
        QVERIFY(command->isChecked());
        QVERIFY(pages->isTabVisible(treatment));
        QCOMPARE(pages->currentIndex(), treatment);
        QCOMPARE(Form1.PageControl1.ActivePage, Form1State::Page::ts_SewageTreatmentPlant);
        QCOMPARE(zmiany_niezapisane, uint8_t(0)); // showing a page is no change

        // The options show the page ticked; unticking it there hides the page.
        bool ticked = false;
        QVERIFY(window_waits::answer_modal<Ttopcje>([&] { form->action("a_Configuration")->trigger(); }, [&ticked](Ttopcje &opened) {
            Ttopcje *dialog = &opened;
            auto *box = dialog->findChild<QCheckBox *>("cb_ShowSewageTreatTab");
            QVERIFY(box);
            ticked = box->isChecked();
            box->click();
            dialog->findChild<QPushButton *>("b_OK")->click();
        }));
        QVERIFY(ticked);
        QVERIFY(!command->isChecked());
        QVERIFY(!pages->isTabVisible(treatment));
        QVERIFY(!Form1.a_SewageTreatmentPlant.Checked);

        // The command brings it back; a second click hides it and shows another page.
        click_in_tools_menu();
        QVERIFY(pages->isTabVisible(treatment));
        QVERIFY(Form1.a_SewageTreatmentPlant.Checked);
        click_in_tools_menu();
        QVERIFY(!command->isChecked());
        QVERIFY(!pages->isTabVisible(treatment));
        QVERIFY(pages->currentIndex() != treatment);
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
