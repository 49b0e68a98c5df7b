#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/creation/profile_creation.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/model/project_state.h"
#include "core/model/undo_lists.h"
#include "core/state/form1_state.h"
#include "files/cells/cell_text.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_step.h"
#include "files/project/project_writer.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/startup/opened_project.h"
#include "mainwindow/statistics/statistics_window.h"
#include "mainwindow/statistics/ui/ttraport.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "mainwindow/ui/ttsearch.h"
#include "mainwindow/ui/ttwstaw_tab.h"
#include "platform/number_format.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

using L = LogicalColumn;
using Page = Form1State::Page;

// Looking at the project, as a user does it with the mouse and the keys, neither changes
// it nor marks it modified; every command that changes it is one undo step, and undo says
// in the status bar what it took back.
class LookingWindowTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    ProgramHome &home = program.home;
    std::unique_ptr<TForm1> &form = program.form;

    ProfileTabBar *tabs() const { return form->profile_tab_bar(); }
    NodeGrid *grid() const { return form->node_table()->grid(); }
    QByteArray saved() const { return project_file_contents(home.project()); }
    QStringList hints() const { return home.ui->fake.texts("hint"); }

    void click_tab(int tab) const
    {
        if (!tabs()->rect().contains(tabs()->tabRect(tab)))
            tabs()->setCurrentIndex(tab);
        QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(tab).center());
        QCOMPARE(tabs()->currentIndex(), tab);
    }

    void click_page(Page page) const
    {
        QTabBar *bar = form->page_control()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(int(page)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, page);
    }

    void click_cell(int row, L l) const
    {
        const QModelIndex cell = grid()->model()->index(row, pozycje_kolumn[l].value);
        grid()->scrollTo(cell);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(cell).center());
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) const
    {
        QApplication::setActiveWindow(form.get());
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.get(), k, mods);
        QCoreApplication::processEvents();
    }

    void click_tool(const char *bar, const char *command) const
    {
        auto *button = qobject_cast<QToolButton *>(form->toolbar(bar)->widgetForAction(form->action(command)));
        QVERIFY2(button, command);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs `command`, which shows a modal dialog of the class `Dialog`; `step` runs on it.
    template <typename Dialog>
    void with_dialog(const char *command, const std::function<void(Dialog *)> &step)
    {
        bool shown = false;
        QVERIFY(window_waits::answer_modal<Dialog>([&] { form->action(QString::fromLatin1(command))->trigger(); }, [&](Dialog &shown_dialog) {
            Dialog *dialog = &shown_dialog;
            shown = true;
            step(dialog);
            if (dialog->isVisible())
                dialog->reject();
        }));
        QVERIFY2(shown, command);
    }

    // The preview's views and every profile tab looked at: what a save writes is the same
    // before and after.
    void look_at_the_preview_and_the_tabs()
    {
        const QString path = home.project() + QStringLiteral(".look");
        QVERIFY(write_project_file(path).ok);
        const QByteArray before = project_file_contents(path);
        click_page(Page::ts_DrawingPreview);
        click_tool("tb_podglad1", "tb_PreviewScheme");
        click_tool("tb_podglad1", "tb_PreviewProfile");
        click_page(Page::ts_Data);
        for (int t = 0; t < tabs()->count(); ++t)
            click_tab(t);
        QVERIFY(write_project_file(path).ok);
        QCOMPARE(project_file_contents(path), before);
    }

    void save_screenshot(const char *name) const
    {
        const QByteArray folder = qgetenv("TRASOMAT_SCREENSHOTS");
        if (!folder.isEmpty())
            form->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
    }

private slots:
    void init()
    {
        QVERIFY(home.enter());
        QVERIFY(program.start({home.project()}));
        form->resize(1280, 800);
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
    }

    void cleanup() { program.leave(); }

    // After only looking (every tab and back, "Dane" and "Podgląd" in turn with the views of
    // the preview, the statistics opened and closed, the grid's cursor moved and scrolled,
    // the search and the help), the project is not modified: opening another one asks
    // nothing, and the project saves byte for byte what it saved at once. The statistics,
    // a page change and a cursor move used to mark the project modified, so that leaving
    // it asked "Czy zapisać bieżące dane?" with nothing edited and the undo list empty.
    void looking_never_marks_the_project_modified()
    {
        QCOMPARE(int(zmiany_niezapisane), 0);
        QVERIFY(!form->action("a_ProjectSave")->isEnabled());
        const QByteArray at_once = saved();

        for (int t = 0; t < tabs()->count(); ++t)
            click_tab(t);
        click_tab(0);
        click_cell(2, L::ter);
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        key(Qt::Key_PageDown);
        key(Qt::Key_Home, Qt::ControlModifier);
        QWheelEvent wheel(QPointF(20, 20), grid()->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -240),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid()->viewport(), &wheel);

        click_page(Page::ts_DrawingPreview);
        click_tool("tb_podglad1", "tb_PreviewScheme");
        click_tool("tb_podglad1", "tb_PreviewProfile");
        click_tool("tb_podglad1", "a_Zin");
        click_page(Page::ts_Data);
        click_page(Page::ts_InfoTable);
        click_page(Page::ts_Data);

        with_dialog<Ttraport>("a_Statistic", [](Ttraport *) {});
        with_dialog<TtSearch>("a_SearchNodeProfil", [](TtSearch *) {});
        form->action("a_Help")->trigger();
        save_screenshot("looking_not_modified");

        QCOMPARE(int(zmiany_niezapisane), 0);
        QVERIFY(!form->action("a_ProjectSave")->isEnabled());
        QCOMPARE(saved(), at_once);
        QVERIFY(lista_cofnij.empty());
        form->action("a_ProjectNew")->trigger();
        QCOMPARE(home.ui->fake.texts("ask"), QStringList());
    }

    // A node the user left empty inside a profile stays there while the preview is looked
    // at: showing a view used to remove it (as a printout or a drawing for the CAD program
    // does), so that the saved project depended on a look at the preview.
    void the_preview_keeps_the_nodes_left_empty()
    {
        // A new profile whose rows were added and left empty, as Down on its last row does.
        const uint16_t p = prof_kreator(-1, QStringLiteral("pusty"), true, true);
        for (uint16_t id = 1; id <= 4; ++id) {
            wezel empty = czysty_wezel();
            empty.id = id;
            odcinki[p].wezly.push_back(empty);
        }
        przelicz(p, false, GridSlot::all()); // as the commands that added them leave it
        przelicz_przeplywy();
        look_at_the_preview_and_the_tabs();
        QCOMPARE(odcinki[p].wezly.size(), std::size_t(4));
    }

    // Crossings that "Wyszukaj i dodaj kolizje "powiązane"" adds are linked to the other
    // profile's pipe; the command left their medium and ordinate empty and the first look
    // at the preview filled them in, so that the saved project depended on that look.
    void linked_crossings_are_filled_by_the_command_that_adds_them()
    {
        home.ui->fake.answers.assign(8, platform::Answer::Yes);
        form->action("mi_SearchAndAddCrossings")->trigger();
        std::size_t linked = 0;
        for (const odcinek &o : odcinki)
            for (const kolizja &k : o.kolizje)
                linked += k.pol_odcinek_id != 0 ? 1 : 0;
        QVERIFY(linked > 0);
        look_at_the_preview_and_the_tabs();
    }

    // The copy a linked crossing holds of the other pipe follows a slope typed into that
    // pipe at once, and its undo, in the profile the crossing belongs to: a copy left as it
    // was would show a wrong clearance until the next opening.
    void a_linked_copy_follows_a_slope_typed_into_the_other_pipe()
    {
        home.ui->fake.answers.assign(8, platform::Answer::Yes);
        form->action("mi_SearchAndAddCrossings")->trigger();
        // A crossing of one profile linked to a node of another whose slopes are kept, some
        // way along the segment the node starts.
        std::size_t own = 0, crossing = 0, other = 0, node = 0;
        bool found = false;
        for (std::size_t p = 0; p < odcinki.size() && !found; ++p)
            for (std::size_t c = 0; c < odcinki[p].kolizje.size() && !found; ++c) {
                const kolizja &k = odcinki[p].kolizje[c];
                if (k.pol_odcinek_id == 0 || k.pol_odcinek_id == odcinki[p].idp || k.srednica == 0 ||
                    k.pol_odleglosc < 10)
                    continue;
                for (std::size_t q = 0; q < odcinki.size() && !found; ++q)
                    for (std::size_t n = 0; n + 1 < odcinki[q].wezly.size() && !found; ++n)
                        if (odcinki[q].idp == k.pol_odcinek_id && odcinki[q].stala == 2 &&
                            odcinki[q].wezly[n].id == k.pol_wezel_id &&
                            k.pol_odleglosc < odcinki[q].wezly[n].dlug) {
                            own = p, crossing = c, other = q, node = n;
                            found = true;
                        }
            }
        QVERIFY(found);
        const double distance = odcinki[own].kolizje[crossing].pol_odleglosc;
        const double before = odcinki[own].kolizje[crossing].rzedna;
        const double slope = odcinki[other].wezly[node].spad;
        click_tab(int(other));
        click_cell(int(node), L::spad);
        for (const QChar c : platform::format_general(slope + 1.0))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        key(Qt::Key_Return);
        QCOMPARE(odcinki[other].wezly[node].spad, slope + 1.0);
        // The pipe there lies lower by 1 % of the distance, and so does the copy.
        QCOMPARE(odcinki[own].kolizje[crossing].rzedna, before - 0.01 * znak_spadku * distance);
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[other].wezly[node].spad, slope);
        QCOMPARE(odcinki[own].kolizje[crossing].rzedna, before);
    }

    // A terrain ordinate typed into S1, then D1 renamed: Ctrl+Z takes back the rename and
    // says so in the status bar; the next Ctrl+Z the ordinate, naming its column, node and
    // profile; Ctrl+Y does it again. The rename used to make no undo step, so that its
    // Ctrl+Z silently took back the ordinate typed into another profile.
    void undo_after_a_rename_takes_back_the_rename_and_names_it()
    {
        click_tab(0);
        const dwie_wart before = odcinki[0].wezly[1].ter;
        click_cell(1, L::ter);
        for (const char c : {'1', '1', '5'}) // the first key opens the cell's editor
            QTest::keyClick(QApplication::focusWidget(), c);
        key(Qt::Key_Return);
        QCOMPARE(odcinki[0].wezly[1].ter, (dwie_wart{115.0, 115.0}));

        const int d1 = 3;
        const QString name = odcinki[d1].nazwa;
        click_tab(d1);
        with_dialog<Ttwstaw_tab>("a_ProfileRename", [](Ttwstaw_tab *d) {
            d->e_tab_nazwa->selectAll();
            QTest::keyClicks(d->e_tab_nazwa, QStringLiteral("Deszczowy D1"));
            QTest::mouseClick(d->sb_ok, Qt::LeftButton);
        });
        QCOMPARE(odcinki[d1].nazwa, QStringLiteral("Deszczowy D1"));
        QVERIFY(form->action("a_ProjectSave")->isEnabled());

        grid()->setFocus();
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[d1].nazwa, name);
        QCOMPARE(tabs()->tabText(d1).contains(name), true);
        QCOMPARE(odcinki[0].wezly[1].ter, (dwie_wart{115.0, 115.0}));
        QCOMPARE(hints().last(), QString::fromUtf8("Cofnięto: Zmień nazwę"));
        save_screenshot("undo_names_the_rename");

        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly[1].ter, before);
        QCOMPARE(int(aktywny_profil), 0);
        const QString node = odcinki[0].wezly[1].wez;
        QCOMPARE(hints().last(), QString::fromUtf8("Cofnięto: %1, węzeł %2, profil %3")
                                     .arg(nazwy_kolumn[ColumnCode::ter], node, odcinki[0].nazwa));

        key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(odcinki[0].wezly[1].ter, (dwie_wart{115.0, 115.0}));
        QVERIFY(hints().last().startsWith(QString::fromUtf8("Ponowiono: ")));
    }

    // Every command of the menus and tool bars, run on the freshly opened sample with every
    // question answered Yes and every dialog closed at once: a command that changed the
    // project made one undo step, whose undo gives the project back as it was; the others
    // left it as it was and unmodified. Deleting, duplicating, reversing, splitting a profile
    // and marking it as the main one used to make no undo step.
    void every_command_that_changes_the_project_is_one_undo_step()
    {
        const QStringList replace_the_project = {"a_ProjectNew", "a_ProjectOpen", "PM_rec", "a_Exit", "a_Undo",
                                                 "a_Redo"};
        QStringList stepped;
        for (const QString &name : built_commands()) {
            if (replace_the_project.contains(name))
                continue;
            QVERIFY(otworz(home.project()));
            po_otwarciu_projektu();
            zmiany_niezapisane = 0;
            Form1.a_ProjectSave.Enabled = false;
            form->sync_from_state();
            if (Form1.PageControl1.ActivePage != Page::ts_Data)
                click_page(Page::ts_Data);
            click_cell(3, L::kom); // a node inside the profile, where it may be split
            for (QMenu *menu : form->findChildren<QMenu *>())
                emit menu->aboutToShow();
            QAction *action = form->action(name);
            QVERIFY2(action, qPrintable(name));
            if (!action->isEnabled() || !action->isVisible())
                continue;
            const ProjectStep picture(name);
            home.ui->fake.answers.assign(8, platform::Answer::Yes);
            home.ui->fake.file_choices = {home.dir->filePath("docs/copy.trs")};
            QTimer closer;
            connect(&closer, &QTimer::timeout, this, [] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    dialog->reject();
            });
            closer.start(10);
            action->trigger();
            closer.stop();
            if (!picture.changed()) {
                QVERIFY2(lista_cofnij.empty(), qPrintable(name));
                continue;
            }
            stepped << name;
            // The command left the project whole: looking at every profile and at the
            // statistics afterwards changes nothing.
            {
                const ProjectStep after(name);
                const int shown = Form1.tab_profile.TabIndex;
                for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
                    tab_profile_select(t);
                tab_profile_select(shown);
                statystyki_projektu();
                QVERIFY2(!after.changed(), qPrintable(name + ": looking afterwards changed the project"));
            }
            QVERIFY2(zmiany_niezapisane, qPrintable(name));
            QVERIFY2(lista_cofnij.size() == 1, qPrintable(name));
            QVERIFY2(form->action("a_Undo")->isEnabled(), qPrintable(name));
            form->action("a_Undo")->trigger();
            QVERIFY2(!picture.changed(), qPrintable(name));
            for (int t = 0; t < int(Form1.tab_profile.Profiles.size()); ++t)
                tab_profile_select(t);
            statystyki_projektu();
            QVERIFY2(!picture.changed(), qPrintable(name + ": looking after its undo changed the project"));
        }
        for (const char *name : {"a_ProfileDelete", "a_ProfileDuplicate", "a_ProfileChangeOrder", "a_ProfileSplit",
                                 "a_ProfileMarkAsMain", "a_NodeAdd", "a_NodeDelete"})
            QVERIFY2(stepped.contains(name), name);
    }
};

QTEST_MAIN(LookingWindowTest)
#include "looking_window_test.moc"
