/*
 * Tests the main window on its own, built directly on freshly reset global state without starting
 * the whole program. The state in Form1 and the widgets are followed in both directions:
 * sync_from_state carries the state into the widgets, while triggered actions and tab changes
 * write back into it. Where the window would reach outside itself, to close, open a page or move
 * the view, the tests put lambdas into its handlers and record the calls. The status bar's hints
 * and progress are driven both through the form and through the platform interfaces that other
 * code uses.
 */
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "mainwindow/commands/action_table.h"
#include "mainwindow/commands/built_commands.h"
#include "mainwindow/startup/update_page.h"
#include "mainwindow/ui/main_status_bar.h"
#include "mainwindow/ui/tform1.h"
#include "platform/progress.h"
#include "platform/ui/widget_ui.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <memory>

using Page = Form1State::Page;

class TForm1Test : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that cleanup can destroy the window at a chosen moment, before the state
    // is reset.
    std::unique_ptr<TForm1> form;

    QLabel *panel() const { return form->status()->findChild<QLabel *>("Bar_Panel0"); }
    bool bar_is_yellow() const
    {
        // Looks at the window colour in the palette, which is where the highlight is set, and not
        // at painted pixels.
        return form->status()->palette().color(QPalette::Window) == QColor(Qt::yellow);
    }
    // Goes through the tab widget and so runs the change handling a user's click would, which
    // form->set_active_page does not. The pages stand in the order of the enum, so its value is
    // the tab index.
    void click_tab(Page page) { form->page_control()->setCurrentIndex(static_cast<int>(page)); }

private slots:
    void init()
    {
        QApplication::setApplicationDisplayName("Trasomat");
        // The state is reset before the window is built, so that the constructor reads the
        // defaults and nothing of an earlier test.
        reset_project_state();
        reset_form1_state();
        form = std::make_unique<TForm1>();
    }

    void cleanup()
    {
        // The window goes first, as it is tied to the state reset after it. The error list is
        // emptied as well, because one of the tests adds an entry to it.
        form.reset();
        reset_lista_bledow();
        reset_form1_state();
        reset_project_state();
    }

    void every_command_is_an_action_of_the_window_and_only_built_ones_run()
    {
        for (const ActionEntry &entry : main_window_actions()) {
            QAction *a = form->action(entry.name);
            QVERIFY2(a, qPrintable(entry.name));
            QCOMPARE(a->objectName(), entry.name);
            // Checked in one direction only: a command that is built may still be disabled because
            // of the current state, so nothing is asked of it here.
            if (!command_built(entry.name))
                QVERIFY2(!a->isEnabled(), qPrintable(entry.name));
        }
        QVERIFY(form->action("a_Exit")->isEnabled());
        QVERIFY(form->action("mi_StayOnTop")->isEnabled());
        QCOMPARE(form->action("a_ProjectSave")->text(), QString("&Zapisz"));
        QCOMPARE(form->action("a_Panel")->statusTip(), QString("Pokaż/ukryj panel"));
    }

    void a_disabled_command_stays_disabled_when_asked_to_enable()
    {
        // The request has no effect on this action, whereas for a_Exit below the same call does
        // change the state.
        form->set_action_enabled("mi_Fittings2", true);
        QVERIFY(!form->action("mi_Fittings2")->isEnabled());
        // The error list's notice enables the warnings action, which has its window.
        error_add({u'x', "k", "t", 0, 0, 0});
        QVERIFY(form->action("a_Warnings")->isEnabled());
        form->set_action_enabled("a_Exit", false);
        QVERIFY(!form->action("a_Exit")->isEnabled());
    }

    void shortcuts_are_set_and_ctrl_z_follows_the_page()
    {
        QCOMPARE(form->action("a_ProjectSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(form->action("a_NodeCopy")->shortcut(),
                 QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C));
        QCOMPARE(form->action("mi_UndergroundHydrant")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));
        // The plus of the numeric keypad, which Qt tells apart from the one on the main keys by
        // the modifier.
        QCOMPARE(form->action("a_Zin")->shortcut(), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus));
        QCOMPARE(form->action("mi_Project")->shortcut(),
                 QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
        // Two commands want Ctrl+Z, and Qt runs neither of two enabled actions that share a
        // shortcut in the same context. So the key belongs to one at a time: undo on the data
        // page, the previous zoom on the preview, with the other's shortcut empty.
        QCOMPARE(form->action("a_Undo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(form->action("a_Zprevious")->shortcut().isEmpty());

        click_tab(Page::ts_DrawingPreview);
        QCOMPARE(form->action("a_Zprevious")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(form->action("a_Undo")->shortcut().isEmpty());
    }

    void menus_and_tool_bars_hold_the_commands()
    {
        QMenu *project = form->menu("mi_Project");
        QVERIFY(project);
        QVERIFY(project->actions().contains(form->action("a_ProjectSave")));
        QVERIFY(form->menu("mi_Fittings")->actions().contains(form->action("mi_GateValve")));
        // The action of a submenu is the menu's own menuAction, so enabling or hiding it by name
        // acts on the submenu entry itself.
        QCOMPARE(form->action("a_Node"), form->menu("mi_Node")->menuAction());
        QVERIFY(!form->action("mi_Tank")->isVisible());
        // Menus of the menu bar open to show what they hold; a submenu opens when it holds
        // an enabled entry, and one of disabled entries does not.
        QVERIFY(form->action("mi_Profile")->isEnabled());
        QVERIFY(form->action("mi_Fittings")->isEnabled());
        QVERIFY(form->action("mi_RemoveAutoCrossings")->isEnabled());
        QVERIFY(form->toolbar("tbar_standard1")->actions().contains(form->action("a_Exit")));
        // These are widgets placed in a tool bar and not commands, so they are looked up by object
        // name among its children.
        QVERIFY(form->toolbar("tb_dane1")->findChild<QWidget *>("tb_panel"));
        QVERIFY(form->toolbar("tb_podglad1")->findChild<QWidget *>("ToolButton40"));
        QVERIFY(form->toolbar_widget("e_xy"));
        QVERIFY(form->toolbar_widget("cb_CrossSections"));
    }

    // Changing the page is looking: it used to mark the project modified, so that leaving
    // a project only looked at asked whether to save it.
    void the_user_changing_the_page_leaves_the_project_unmodified()
    {
        // Children of a window that is not shown report themselves as not visible, so the tool bar
        // checks need the window on the screen.
        form->show();
        QVERIFY(form->toolbar("tb_dane1")->isVisible());
        QVERIFY(!form->toolbar("tb_podglad1")->isVisible());
        QCOMPARE(zmiany_niezapisane, 0);
        // Taken before the change and compared after it, so the test does not depend on whether
        // saving starts out enabled.
        const bool save = Form1.a_ProjectSave.Enabled;

        click_tab(Page::ts_DrawingPreview);
        QCOMPARE(Form1.PageControl1.ActivePage, Page::ts_DrawingPreview);
        QCOMPARE(zmiany_niezapisane, 0);
        QCOMPARE(Form1.a_ProjectSave.Enabled, save);
        QVERIFY(form->toolbar("tb_podglad1")->isVisible());
        QVERIFY(!form->toolbar("tb_dane1")->isVisible());
        // Objects can be inserted on the data page alone of the three visited here, and the info
        // table's command is enabled on its own page and off again on the data page.
        QVERIFY(!form->action("mi_ObjectInsert")->isEnabled());

        click_tab(Page::ts_InfoTable);
        QVERIFY(form->toolbar("tb_metryka1")->isVisible());
        QVERIFY(form->action("mi_InfoTable")->isEnabled());
        click_tab(Page::ts_Data);
        QVERIFY(form->action("mi_ObjectInsert")->isEnabled());
        QVERIFY(form->action("a_Node")->isEnabled());
        QVERIFY(!form->action("mi_InfoTable")->isEnabled());
    }

    void the_program_switching_the_page_leaves_the_modified_flag()
    {
        int panel_calls = 0;
        form->panel_page_handler = [&] { ++panel_calls; };
        // Switching by program shows the page but leaves the panel handler alone; the direct call
        // of PageControl1Change below runs it once. Neither marks the project modified.
        form->set_active_page(Page::ts_DrawingPreview);
        QCOMPARE(form->page_control()->currentWidget(), form->page(Page::ts_DrawingPreview));
        QCOMPARE(zmiany_niezapisane, 0);
        QCOMPARE(panel_calls, 0);
        form->PageControl1Change();
        QCOMPARE(zmiany_niezapisane, 0);
        QCOMPARE(panel_calls, 1);
    }

    void pages_have_their_names_and_the_treatment_page_follows_its_switch()
    {
        QCOMPARE(form->page(Page::ts_Data)->objectName(), QString("ts_Data"));
        QCOMPARE(form->page(Page::ts_DrawingPreview)->objectName(), QString("ts_DrawingPreview"));
        QTabWidget *tabs = form->page_control();
        const int treatment = static_cast<int>(Page::ts_SewageTreatmentPlant);
        QVERIFY(!tabs->isTabVisible(treatment));
        // Writing the state does not move the widgets: the tab appears with the sync that follows.
        Form1.a_SewageTreatmentPlant.Checked = true;
        form->sync_from_state();
        QVERIFY(tabs->isTabVisible(treatment));
        QCOMPARE(tabs->tabText(treatment), QString("Oc&zyszczalnia ścieków"));
        QCOMPARE(zmiany_niezapisane, 0);
    }

    void hint_is_yellow_and_bold_until_the_timer_from_its_first_start()
    {
        // One second leaves room to show a second message while the first is still highlighted.
        form->set_hint_interval(1000);
        form->show_hint("Zapisano");
        QCOMPARE(panel()->text(), QString("Zapisano"));
        QVERIFY(bar_is_yellow());
        QVERIFY(panel()->font().bold());

        // While highlighted, automatic hints do not replace the message.
        QStatusTipEvent tip("Otwórz projekt");
        // The event Qt sends when the mouse rests on a menu entry or button, given here straight
        // to the window.
        QApplication::sendEvent(form.get(), &tip);
        QCOMPARE(panel()->text(), QString("Zapisano"));

        // The second message, a while later, does not restart the timer: the colour ends when
        // the first one's time is up.
        const QTimer *hints = form->findChild<QTimer *>(QStringLiteral("t_Hints"));
        QVERIFY(hints && hints->isActive());
        // Waits until at least 200 of the 1000 ms have passed. A timer restarted by the next
        // message would then jump back to about 1000, clearly above the time left.
        QVERIFY(QTest::qWaitFor([&] { return hints->remainingTime() < 800; }, window_waits::condition_ms));
        const int left = hints->remainingTime();
        form->show_hint("Drugi");
        QCOMPARE(panel()->text(), QString("Drugi"));
        QVERIFY(bar_is_yellow());
        QVERIFY(hints->remainingTime() <= left);
        QTRY_VERIFY(!bar_is_yellow());
        QVERIFY(!panel()->font().bold());
        QCOMPARE(panel()->text(), QString("Drugi"));

        // With the highlight over, the same tip that was held back before now replaces the text.
        QApplication::sendEvent(form.get(), &tip);
        QCOMPARE(panel()->text(), QString("Otwórz projekt"));
    }

    void the_status_hint_of_logic_reaches_the_bar()
    {
        // A local object registered globally by address, so it is unregistered before the function
        // ends and leaves no dangling pointer. A hint from logic code travels from platform::ui()
        // through the sink to show_hint.
        platform::WidgetUi widget_ui(form.get());
        widget_ui.set_hint_sink([this](const QString &text) { form->show_hint(text); });
        platform::set_ui(&widget_ui);
        platform::ui().status_hint("Węzeł znaleziono");
        platform::set_ui(nullptr);
        QCOMPARE(panel()->text(), QString("Węzeł znaleziono"));
        QVERIFY(form->status()->hint_highlighted());
    }

    void progress_bar_covers_the_status_bar_while_work_runs()
    {
        form->show();
        QProgressBar *bar = form->status()->progress_bar();
        QVERIFY(!bar->isVisible());
        platform::set_progress(&form->progress_bar());
        {
            // The run lasts as long as this block, and the bar is up from the moment it begins.
            platform::ProgressRun run(10);
            QVERIFY(bar->isVisible());
            QCOMPARE(bar->geometry(), form->status()->rect());
            run.step(3);
            QCOMPARE(bar->value(), 3);
            // A step beyond the total of 10 stops at 10 instead of overrunning the bar.
            run.step(20);
            QCOMPARE(bar->value(), 10);
        }
        platform::set_progress(nullptr);
        QVERIFY(!bar->isVisible());
    }

    void caption_shows_the_title_and_the_file_name()
    {
        QCOMPARE(form->windowTitle(), QString("___Trasomat___"));
        // Of the whole path the title keeps just the file name; an empty name takes the title back
        // to the program's alone.
        form->set_caption("/home/projektant/sieci/Polna.trs");
        QCOMPARE(form->windowTitle(), QString("___Trasomat___ - Polna.trs"));
        form->set_caption(QString());
        QCOMPARE(form->windowTitle(), QString("___Trasomat___"));
    }

    void stay_on_top_toggles_the_topmost_window()
    {
        QVERIFY(!form->stays_on_top());
        form->action("mi_StayOnTop")->trigger();
        QVERIFY(form->action("mi_StayOnTop")->isChecked());
        QVERIFY(form->stays_on_top());
        // The handler called directly toggles the same setting as the action, so after one trigger
        // it turns it off again.
        form->mi_StayOnTopClick();
        QVERIFY(!form->stays_on_top());
    }

    void exit_asks_the_close_query()
    {
        form->show();
        bool allow = false;
        int closed = 0;
        // Captures `allow` by reference, so the one handler refuses the first exit and permits the
        // second. A refused close keeps the window visible and does not call on_close.
        form->close_query = [&] { return allow; };
        form->on_close = [&] { ++closed; };
        form->action("a_Exit")->trigger();
        QVERIFY(form->isVisible());
        QCOMPARE(closed, 0);
        allow = true;
        form->action("a_Exit")->trigger();
        QVERIFY(!form->isVisible());
        QCOMPARE(closed, 1);
    }

    void upgrades_opens_the_update_page()
    {
        QUrl opened;
        // Stands in for opening the address, so no browser starts, and reports success to the
        // caller.
        form->open_url = [&](const QUrl &url) { opened = url; return true; };
        form->action("a_Upgrades")->trigger();
        QCOMPARE(opened, update_page_url());
    }

    void keyboard_panning_moves_the_anchor_once_per_key()
    {
        QList<QPoint> pans;
        bool panel_shown = false;
        form->panning.pan_view = [&](QPoint anchor, double) { pans << anchor; };
        form->panning.side_panel_shown = [&] { return panel_shown; };
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get(), window_waits::window_ms));
        form->set_active_page(Page::ts_DrawingPreview);
        QWidget *preview = form->page(Page::ts_DrawingPreview);
        preview->setFocus();
        // The keys are meant to arrive at the preview, so the focus is confirmed before the first
        // one is sent.
        QCOMPARE(QApplication::focusWidget(), preview);

        // Left moves the anchor's x up, by 100 with Ctrl and by 10 without: 0, then 100, then 110.
        // Two keys must give two pans; a key handled both by the page and by the window around it
        // would count twice.
        QTest::keyClick(preview, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(form->panning.skok, QPoint(100, 0));
        QTest::keyClick(preview, Qt::Key_Left);
        QCOMPARE(form->panning.skok, QPoint(110, 0));
        QCOMPARE(pans.size(), 2);
        QCOMPARE(pans.last(), QPoint(110, 0));

        // While the side panel is shown the arrow keys do not pan, so the anchor stays at 110.
        panel_shown = true;
        QTest::keyClick(preview, Qt::Key_Left);
        QCOMPARE(form->panning.skok, QPoint(110, 0));

        panel_shown = false;
        // Off the preview page they do not pan either, and the count of pans stays at two.
        form->set_active_page(Page::ts_Data);
        form->setFocus();
        QTest::keyClick(form.get(), Qt::Key_Up);
        QCOMPARE(form->panning.skok, QPoint(110, 0));
        QCOMPARE(pans.size(), 2);
    }

    void recent_menu_shows_the_files_that_exist()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath("Polna.trs");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Four slots: a file that exists, one that does not, and two empty. An empty file is
        // enough for the first, as only its existence matters.
        Form1.PM_rec.Hints = {existing, dir.filePath("missing.trs"), QString(), QString()};
        form->sync_from_state();
        QList<QAction *> items = form->menu("PM_rec")->actions();
        // The menu keeps an entry for each slot and hides the one whose file is not there, so
        // positions in the menu and in Hints agree. The text is the bare file name, the status tip
        // the full path.
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0]->objectName(), QString("pli1"));
        QVERIFY(items[0]->isVisible());
        QCOMPARE(items[0]->text(), QString("Polna.trs"));
        QCOMPARE(items[0]->statusTip(), existing);
        QVERIFY(!items[1]->isVisible());
        QVERIFY(form->action("PM_rec")->isEnabled());
    }

    void preview_buttons_are_bound_to_the_control_state()
    {
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
        Form1.tb_HideCrossing.Down = true;
        form->sync_from_state();
        QVERIFY(form->action("tb_PreviewScheme")->isChecked());
        QVERIFY(!form->action("tb_PreviewProfile")->isChecked());
        QVERIFY(form->action("tb_HideCrossing")->isChecked());
        // The other direction: checking the action writes to the state, and the scheme button
        // pressed before is released, as one preview kind is down at a time.
        form->action("tb_PreviewSump")->setChecked(true);
        QVERIFY(Form1.tb_PreviewSump.Down);
        QVERIFY(!Form1.tb_PreviewScheme.Down);
    }
};

// Supplies main() with a QApplication and runs the private slots; moc's output follows because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TForm1Test)
#include "tform1_test.moc"
