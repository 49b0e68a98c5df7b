/*
 * Drives a running main window with synthetic clicks and key presses and compares three views of
 * the info table: the boxes in pola_metryki, the text lines in info_table_lines and the widgets on
 * the page. The first two are globals shared by the tests, so init enters the program, opens the
 * page and clears the recorded messages before a test, and cleanup leaves the program afterwards.
 * Dialogs are scripted: answers and file choices are set before the click that asks for them.
 * Where a test writes pola_metryki directly, it calls metryka_zmieniona before it looks at the
 * page.
 */
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "files/open_save/info_table_file.h"
#include "files/open_save/project_open.h"
#include "files/project/project_file.h"
#include "mainwindow/ui/info_table_page.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <functional>

using platform::Answer;

// The page "Metryka" of the main window, used as a user would: boxes inserted, typed
// into, dragged with Ctrl and the mouse, moved and resized with the tool bar's buttons,
// deleted; the title list; templates saved, opened, listed on the recent menu and loaded
// by a new project.
class InfoTablePageTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    // A reference to the program's own pointer, so the tests follow whatever window program holds
    // at the moment. It has to stay declared after program, because it binds to a member of it.
    std::unique_ptr<TForm1> &form = program.form;
    // The scripted side of the dialogs: a test fills answers and file_choices before a click, and
    // afterwards reads what was shown with texts() by kind, such as "notice", "ask" or "hint".
    platform::ScriptedUi &ui() { return program.home.ui->fake; }

    InfoTablePage *page() const { return form->findChild<InfoTablePage *>("InfoTablePage"); }
    // Null when the page has no box n, and also for n = 0, because the title list is a combo box
    // and the cast fails.
    QPlainTextEdit *memo(int n) const { return qobject_cast<QPlainTextEdit *>(page()->box(n)); }

    // Clicks the tool bar button of `command` on the page's tool bar.
    void click(const char *command)
    {
        // Going through the real button rather than triggering the action makes a hidden tool bar,
        // a missing button or a disabled one fail the test.
        QToolBar *bar = form->toolbar("tb_metryka1");
        QVERIFY(bar->isVisible());
        auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(form->action(command)));
        QVERIFY2(button && button->isEnabled(), command);
        // Near the left edge at mid height, which keeps clear of the menu arrow that a tool button
        // may have on its right.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }

    // The value of the Page enum serves directly as the tab index, so the order of the tabs and of
    // the enum must agree.
    void show_page()
    {
        QTabBar *tabs = form->page_control()->tabBar();
        const int index = int(Form1State::Page::ts_InfoTable);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(form->page_control()->currentIndex(), index);
        QVERIFY(page()->isVisible());
    }

    static QRect geometry_of(int n)
    {
        // at() throws for a number that has no box, where operator[] would quietly insert an empty
        // one and change the table under test.
        const InfoTableBox &b = pola_metryki.at(n);
        return {b.Left, b.Top, b.Width, b.Height};
    }

    QString templates(const QString &name) const { return program.home.config("templates/" + name); }

private slots:
    void init()
    {
        QVERIFY(program.enter({}));
        QDir().mkpath(program.home.config("templates"));
        show_page();
        // Has to come last: messages recorded while the program starts or the page opens would
        // otherwise count in the tests that compare the whole list of notices.
        ui().messages.clear();
    }

    // QtTest calls this after a failed test as well, so the next init does not find the program
    // still entered.
    void cleanup() { program.leave(); }

    // One box goes through the whole sequence, and each expected rectangle builds on the one
    // before, so a step added in the middle shifts the numbers after it.
    void a_box_is_inserted_typed_into_dragged_moved_and_resized()
    {
        QVERIFY(pola_metryki.empty());
        click("a_it_TextboxInsert");
        QCOMPARE(pola_metryki.size(), std::size_t(1));
        QCOMPARE(geometry_of(1), QRect(5, 5, 185, 19));
        QPlainTextEdit *box = memo(1);
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->geometry(), QRect(5, 5, 185, 19));
        // Focus may arrive only after events are processed, and the keys below are meant for a box
        // that has it.
        QTRY_VERIFY(box->hasFocus());

        // Return starts a second line and Tab must put a tab character into the text instead of
        // moving the focus. In the stored lines the index counts from zero, so x1 is the second
        // line, with the tab written as ¬ and the space as ¤.
        QTest::keyClicks(box, "Projektant:");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClicks(box, "Jan Nowak");
        QCOMPARE(pola_metryki[1].linie, QStringList({"Projektant:", "\tJan Nowak"}));
        QVERIFY(info_table_lines.contains(QString::fromUtf8("x1=¬Jan¤Nowak")));

        // Ctrl and the left button drag the box; the mouse alone only places the caret.
        QWidget *surface = box->viewport();
        // Positions are relative to the box's viewport. The drag covers 40 across and 30 down, so
        // the corner goes from 5, 5 to 45, 35 and the size stays 185 by 19.
        const QPoint grip(20, 8);
        QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, grip);
        QTest::mouseMove(surface, grip + QPoint(40, 30));
        QTest::mouseRelease(surface, Qt::LeftButton, Qt::ControlModifier, grip + QPoint(40, 30));
        QCOMPARE(geometry_of(1), QRect(45, 35, 185, 19));
        QCOMPARE(box->pos(), QPoint(45, 35));
        QVERIFY(info_table_lines.contains("l=45"));
        QTest::mouseClick(surface, Qt::LeftButton, {}, grip);
        QCOMPARE(geometry_of(1), QRect(45, 35, 185, 19));

        // Resizing with the tool bar: one pixel, then ten with "x10".
        click("a_it_TextboxResize");
        // The two modes exclude each other, and the arrow buttons act by the mode that is on: here
        // right widens the box from 185 to 186 and up would make it lower.
        QVERIFY(form->action("a_it_TextboxResize")->isChecked());
        QVERIFY(!form->action("a_it_TextboxMove")->isChecked());
        click("a_it_ChangeRight");
        QCOMPARE(geometry_of(1), QRect(45, 35, 186, 19));
        click("a_it_ChangeUp");
        QCOMPARE(geometry_of(1).height(), 19); // never below one line
        // A toggle that stays on until clicked again: down now adds ten, 19 to 29, and the moves
        // below still go by ten.
        click("tb_x10");
        click("a_it_ChangeDown");
        QCOMPARE(geometry_of(1), QRect(45, 35, 186, 29));
        QCOMPARE(box->size(), QSize(186, 29));

        // Moving: ten pixels left and up, then one right without "x10".
        click("a_it_TextboxMove");
        click("a_it_ChangeLeft");
        click("a_it_ChangeUp");
        QCOMPARE(geometry_of(1), QRect(35, 25, 186, 29));
        // The second click switches "x10" off, so right adds one: 35 to 36.
        click("tb_x10");
        click("a_it_ChangeRight");
        QCOMPARE(geometry_of(1), QRect(36, 25, 186, 29));
        QCOMPARE(box->geometry(), QRect(36, 25, 186, 29));
        // Not past the top margin of 3 pixels.
        click("tb_x10");
        click("a_it_ChangeUp");
        click("a_it_ChangeUp");
        click("a_it_ChangeUp");
        // From 25 two clicks give 15 and 5. The third would give -5, beyond the margin, and is
        // dropped whole: the box stays at 5 and is not pulled to the margin at 3.
        QCOMPARE(geometry_of(1).top(), 5);
        QVERIFY(ui().messages.empty());
        QCOMPARE(pola_metryki[1].linie, QStringList({"Projektant:", "\tJan Nowak"}));
    }

    // Every edit of the boxes is a change of the project, so closing asks to save it.
    void every_edit_of_the_boxes_marks_the_project_modified()
    {
        // Puts the project into the state of having nothing to save before it runs the edit, so a
        // mark left by the edit before cannot satisfy the check.
        const auto after = [this](const char *what, const std::function<void()> &edit) {
            zmiany_niezapisane = 0;
            form->action("a_ProjectSave")->setEnabled(false);
            edit();
            QVERIFY2(zmiany_niezapisane != 0, what);
        };
        after("insert", [this] { click("a_it_TextboxInsert"); });
        QPlainTextEdit *box = memo(1);
        QTRY_VERIFY(box->hasFocus());
        after("typing", [box] { QTest::keyClicks(box, "Rysunek"); });
        after("dragging", [box] {
            QWidget *surface = box->viewport();
            QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 8));
            QTest::mouseMove(surface, QPoint(50, 28));
            QTest::mouseRelease(surface, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 28));
        });
        after("resizing", [this] {
            click("a_it_TextboxResize");
            click("a_it_ChangeRight");
        });
        after("the title list", [this] { click("a_it_TitleList"); });
        // The title list was switched on just before, so box 1 gets the focus again to be the one
        // deleted.
        after("deleting", [this] {
            memo(1)->setFocus();
            click("a_it_TextboxDelete");
        });
    }

    // Each edit of the boxes is one undo step: Ctrl+Z in the window brings the boxes back as
    // they were, on the page too, and Ctrl+Y makes the edit again. A typing is one step,
    // however many keys it took.
    void every_edit_of_the_boxes_is_one_undo_step()
    {
        // The keys go to the window, not to a box that has its own undo.
        const auto window_key = [this](Qt::Key key) {
            QTabBar *tabs = form->page_control()->tabBar();
            tabs->setFocus();
            QTRY_VERIFY(tabs->hasFocus());
            QTest::keyClick(tabs, key, Qt::ControlModifier);
        };
        // Runs one edit, undoes it and makes it again, comparing with copies taken beforehand,
        // since the edit changes the globals in place. The redo at the end leaves the edit done,
        // and the next step starts from there.
        const auto step = [&](const char *what, const char *name, const std::function<void()> &edit) {
            const QStringList before = info_table_lines;
            const std::map<int, InfoTableBox> boxes_before = pola_metryki;
            const std::size_t entries = lista_cofnij.size();
            zmiany_niezapisane = 0;
            edit();
            const QStringList after = info_table_lines;
            QVERIFY2(after != before, what);
            QVERIFY2(zmiany_niezapisane != 0, what);
            QVERIFY2(lista_cofnij.size() == entries + 1, what);

            window_key(Qt::Key_Z);
            QVERIFY2(info_table_lines == before, what);
            // The last hint recorded. With no hints the index is -1 and value() gives an empty
            // string, so the comparison fails instead of reading outside the list.
            QCOMPARE(ui().texts("hint").value(ui().texts("hint").size() - 1),
                     QString::fromUtf8("Cofnięto: ") + QString::fromUtf8(name));
            QCOMPARE(pola_metryki.size(), boxes_before.size());
            for (const auto &[n, box] : boxes_before) {
                // Checked before the lines below use the number: geometry_of would throw for a
                // missing box and operator[] would add one.
                QVERIFY2(pola_metryki.count(n), what);
                QCOMPARE(geometry_of(n), QRect(box.Left, box.Top, box.Width, box.Height));
                QCOMPARE(pola_metryki[n].linie, box.linie);
                QCOMPARE(pola_metryki[n].tekst, box.tekst);
                // The model is back at once, but the widget may need the event loop, hence the
                // waiting check. The null test comes first because the box may not be made again
                // yet.
                QTRY_VERIFY(page()->box(n) && page()->box(n)->geometry() == geometry_of(n));
                if (n != 0)
                    QCOMPARE(memo(n)->toPlainText(), box.linie.join('\n'));
            }
            // No memo may be left over from the undone edit. The title list is not a memo, so it
            // is taken off the count: boxes 0 and 1 make 2 - 1 = 1 memo.
            QTRY_VERIFY2(page()->findChildren<QPlainTextEdit *>().size() ==
                             qsizetype(boxes_before.size() - boxes_before.count(0)),
                         what);

            window_key(Qt::Key_Y);
            QVERIFY2(info_table_lines == after, what);
            // Redo puts the one step back, so the list is as long as right after the edit and the
            // next step can count from it.
            QCOMPARE(lista_cofnij.size(), entries + 1);
        };

        struct Edit {
            const char *what;
            const char *name; // of the step, as the status bar names it
            std::function<void()> edit;
            // Empty by default, and the loop tests for that, because calling an empty
            // std::function throws.
            std::function<void()> setup = {}; // what comes before, not part of the step
        };
        // The order matters: each row works on what the row before left. Box 1 from "insert" is
        // typed into, dragged, moved, resized and at last deleted, and the template rows then
        // start with no boxes.
        const std::vector<Edit> edits = {
            {"insert", "Wstaw pole", [this] { click("a_it_TextboxInsert"); }},
            {"typing", "Metryka",
             [this] {
                 // Twelve key clicks, Return among them, that have to end up as a single step.
                 QTest::keyClicks(memo(1), "Rysunek");
                 QTest::keyClick(memo(1), Qt::Key_Return);
                 QTest::keyClicks(memo(1), "nr 1");
                 QCOMPARE(pola_metryki[1].linie, QStringList({"Rysunek", "nr 1"}));
             },
             [this] {
                 // Ctrl+Y of the step before left the focus on the tab bar, so the box has to get
                 // it back before any key is typed.
                 memo(1)->setFocus();
                 QTRY_VERIFY(memo(1)->hasFocus());
             }},
            {"dragging", "Zmień położenie",
             [this] {
                 QWidget *surface = memo(1)->viewport();
                 QTest::mousePress(surface, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 8));
                 QTest::mouseMove(surface, QPoint(50, 28));
                 QTest::mouseRelease(surface, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 28));
             }},
            {"moving", "Zmień położenie", [this] { click("a_it_ChangeRight"); },
             [this] {
                 // Done in the setup so that the choice of the box and of the mode stays outside
                 // the step, which is then the one click on the arrow.
                 memo(1)->setFocus();
                 click("a_it_TextboxMove");
             }},
            {"resizing", "Zmień rozmiar", [this] { click("a_it_ChangeDown"); }, [this] { click("a_it_TextboxResize"); }},
            {"the title list on", "Lista tytułów", [this] { click("a_it_TitleList"); }},
            {"typing a title", "Metryka",
             [this] {
                 auto *list = qobject_cast<QComboBox *>(page()->box(0));
                 list->lineEdit()->setFocus();
                 // With the old title selected, the typed text replaces it instead of being added
                 // to it.
                 list->lineEdit()->selectAll();
                 QTest::keyClicks(list->lineEdit(), "SIEC");
                 QCOMPARE(pola_metryki[0].tekst, QString("SIEC"));
             }},
            {"the title list off", "Lista tytułów", [this] { click("a_it_TitleList"); }},
            {"deleting", "Usuń pole", [this] { click("a_it_TextboxDelete"); },
             [this] {
                 memo(1)->setFocus();
                 // Boxes go by "tabs" and their number. The delete button acts on the box
                 // remembered here, so the step waits until that is box 1.
                 QTRY_COMPARE(aktywne_pole_tabeli, QString("tabs1"));
             }},
            {"a template opened", "Otwórz",
             [this] {
                 ui().file_choices = {templates("jeden.tsm")};
                 click("a_it_TemplateOpen");
             },
             [this] {
                 // Saved from a box, then opened over no boxes.
                 click("a_it_TextboxInsert");
                 QTest::keyClicks(memo(1), "Inwestor");
                 // The name is given without an extension here and opened as jeden.tsm above:
                 // saving adds the .tsm.
                 ui().file_choices = {templates("jeden")};
                 click("a_it_TemplateSave");
                 ui().answers = {Answer::No};
                 click("a_it_TemplateNew");
                 QVERIFY(pola_metryki.empty());
             }},
            {"a new template", "Nowa",
             [this] {
                 ui().answers = {Answer::No};
                 click("a_it_TemplateNew");
             }},
        };
        for (const Edit &e : edits) {
            if (e.setup)
                e.setup();
            // A failed check inside a lambda leaves only that lambda. Without this test the step
            // would run on a broken setup and report a misleading failure.
            if (!QTest::currentTestFailed())
                step(e.what, e.name, e.edit);
            // The later rows build on this one, so after a failure they would tell nothing more.
            if (QTest::currentTestFailed())
                return;
        }
    }

    void boxes_are_chosen_by_clicking_and_deleted_and_the_title_list_goes_on_and_off()
    {
        click("a_it_TextboxInsert");
        click("a_it_TextboxInsert");
        // The second box is put five pixels further right at the same height, so it covers all but
        // a narrow strip of the first.
        QCOMPARE(geometry_of(2), QRect(10, 5, 185, 19));
        // Close to the left edge, in the strip of box 1 that box 2 leaves free.
        QTest::mouseClick(memo(1)->viewport(), Qt::LeftButton, {}, QPoint(3, 5));
        QTRY_COMPARE(aktywne_pole_tabeli, QString("tabs1"));
        click("a_it_TextboxDelete");
        // Boxes keep their numbers when another is deleted: 1 is gone and 2 is still 2, not moved
        // up.
        QCOMPARE(pola_metryki.count(1), std::size_t(0));
        QTRY_VERIFY(!page()->box(1));
        QVERIFY(page()->box(2));
        // The deleted box is still the one remembered: deleting again says how to choose.
        click("a_it_TextboxDelete");
        QCOMPARE(ui().texts("notice").size(), 1);
        QVERIFY(ui().texts("notice")[0].startsWith(QString::fromUtf8("Nie wybrano pola do usunięcia.")));
        // Inserting takes the freed number again.
        click("a_it_TextboxInsert");
        // Box 1 also gets its first place back, not one beyond box 2.
        QCOMPARE(geometry_of(1), QRect(5, 5, 185, 19));

        click("a_it_TitleList");
        QVERIFY(form->action("a_it_TitleList")->isChecked());
        // The title list is kept as box 0, beside the numbered memos, and is a combo box whose
        // text can be edited.
        auto *list = qobject_cast<QComboBox *>(page()->box(0));
        QVERIFY(list && list->isVisible() && list->isEditable());
        QCOMPARE(list->geometry().topLeft(), QPoint(5, 5));
        QCOMPARE(list->width(), 300);
        QCOMPARE(list->currentText(), QString::fromUtf8("BIOLOGICZNA OCZYSZCZALNIA ŚCIEKÓW"));
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), "SIEC WODOCIAGOWA");
        QCOMPARE(pola_metryki[0].tekst, QString("SIEC WODOCIAGOWA"));
        click("a_it_TitleList");
        // Switching the list off clears the flag and removes entry 0 together with the title typed
        // into it.
        QVERIFY(!lista_tytulow);
        QCOMPARE(pola_metryki.count(0), std::size_t(0));
        QTRY_VERIFY(!page()->box(0));
    }

    void a_256th_box_is_refused_with_the_message()
    {
        // Forty numbers to a row, 20 pixels apart, with rows 25 apart, so boxes of 18 by 19 do not
        // overlap. Box 255 has column 15 and row 6, which puts it at 303, 153.
        for (int n = 1; n <= max_info_table_box; ++n)
            pola_metryki[n] = pole_memo(3 + n % 40 * 20, 3 + n / 40 * 25, 18, 19, {QString::number(n)});
        // The boxes were written straight into the map, so the page has to be told before it makes
        // their widgets.
        metryka_zmieniona();
        QVERIFY(page()->box(255));
        click("a_it_TextboxInsert");
        QCOMPARE(pola_metryki.size(), std::size_t(255));
        QCOMPARE(ui().texts("notice"),
                 QStringList{QString::fromUtf8("Metryka ma już 255 pól: nie można wstawić kolejnego.")});
        QVERIFY(!page()->box(256));
    }

    void a_box_takes_no_more_lines_than_its_file_keeps()
    {
        QStringList lines;
        for (int i = 1; i <= 255; ++i)
            lines << QString::number(i);
        pola_metryki[1] = pole_memo(5, 5, 185, 19, lines);
        metryka_zmieniona();
        QPlainTextEdit *box = memo(1);
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(pola_metryki[1].linie, lines);
        QCOMPARE(box->toPlainText(), lines.join('\n'));
        QCOMPARE(ui().texts("notice"), QStringList{QString::fromUtf8("Pole metryki może mieć najwyżej 255 wierszy.")});
        // Within the limit typing goes on as before.
        QTest::keyClick(box, Qt::Key_Backspace);
        // Backspace takes the last digit off "255", which shows that the refusal did not lock the
        // box.
        QCOMPARE(pola_metryki[1].linie.last(), QString("25"));
    }

    void a_template_is_saved_opened_again_and_listed_among_the_recent_ones()
    {
        click("a_it_TextboxInsert");
        QTest::keyClicks(memo(1), "Inwestor: Gmina");
        click("a_it_TextboxInsert");
        QTest::keyClicks(memo(2), "Skala 1:500");
        // A copy, because "Nowa" empties the map before the template is read back for comparison.
        const std::map<int, InfoTableBox> saved = pola_metryki;

        ui().file_choices = {templates("osiedle")};
        click("a_it_TemplateSave");
        QVERIFY(QFile::exists(templates("osiedle.tsm")));
        QCOMPARE(ui().texts("notice"), QStringList{QString::fromUtf8("Szablon zapisany pomyślnie.")});

        // "Nowa" asks first; No leaves the page empty.
        ui().answers = {Answer::No};
        click("a_it_TemplateNew");
        QCOMPARE(ui().texts("ask").size(), 1);
        QVERIFY(pola_metryki.empty());
        // The map is empty at once, while the widget may go only when events are processed.
        QTRY_VERIFY(!page()->box(1));

        ui().file_choices = {templates("osiedle.tsm")};
        click("a_it_TemplateOpen");
        QCOMPARE(pola_metryki.size(), saved.size());
        for (const auto &[n, box] : saved) {
            QCOMPARE(geometry_of(n), QRect(box.Left, box.Top, box.Width, box.Height));
            QCOMPARE(pola_metryki[n].linie, box.linie);
            QCOMPARE(memo(n)->toPlainText(), box.linie.join('\n'));
        }

        // The recent menu lists the template; its item opens it.
        ui().answers = {Answer::No};
        click("a_it_TemplateNew");
        QVERIFY(pola_metryki.empty());
        QMenu *recent = form->menu("pm_rec_metryka");
        QAction *first = recent->actions().value(0);
        QVERIFY(first && first->isVisible() && first->isEnabled());
        // The item shows the bare file name, not the folder.
        QCOMPARE(first->text(), QString("osiedle.tsm"));
        // popup() returns at once, unlike exec(), so the test can go on and click. The menu must
        // be on screen before the click on its item.
        recent->popup(form->mapToGlobal(QPoint(50, 50)));
        QVERIFY(QTest::qWaitForWindowExposed(recent, window_waits::window_ms));
        QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(first).center());
        QCOMPARE(pola_metryki.size(), saved.size());
        QCOMPARE(pola_metryki[1].linie, QStringList{"Inwestor: Gmina"});
        QVERIFY(memo(2));
    }

    void a_new_project_gets_the_default_template_and_an_opened_project_its_own_table()
    {
        // Makes the default template by filling the table directly and writing it to a file: box 1
        // with two lines and, through cre_combo, the title list.
        pola_metryki[1] = pole_memo(5, 5, 250, 38, {"Biuro projektów", "ul. Długa 1"});
        cre_combo(60, 5, 300, "KANALIZACJA");
        lista_tytulow = true;
        QVERIFY(zapisz_tabele(templates("domyslna.tsm")));
        // Empties the table after saving, so what the new project shows below can have come only
        // from the file.
        reset_info_table_state();
        metryka_zmieniona();
        // Written while the program already runs, so the default template must be looked up when
        // the new project is made. The file has to be in place before the action is triggered.
        QVERIFY(platform::write_text_file(program.home.config("trasomat.ini"),
                                          "[inne]\r\nlang=1\r\ndefault_infotable_polski=" + templates("domyslna.tsm") +
                                              "\r\n",
                                          platform::TextEncoding::Utf8, true));
        form->action("a_ProjectNew")->trigger();
        // Box 1 and the title list, which counts as box 0.
        QCOMPARE(pola_metryki.size(), std::size_t(2));
        QCOMPARE(pola_metryki[1].linie, QStringList({QString::fromUtf8("Biuro projektów"), QString::fromUtf8("ul. Długa 1")}));
        QCOMPARE(memo(1)->geometry(), QRect(5, 5, 250, 38));
        auto *list = qobject_cast<QComboBox *>(page()->box(0));
        QVERIFY(list);
        QCOMPARE(list->currentText(), QString("KANALIZACJA"));
        QVERIFY(form->action("a_it_TitleList")->isChecked());
        QVERIFY2(info_table_lines.contains("[tabs1]"), "the new project keeps it");

        // Opening the sample project brings its own table in place of the template's.
        QVERIFY(otworz(program.home.project()));
        // Replaced, not merged: the 14 boxes are the sample's own, box 1 has the sample's text and
        // the title list of the template is off again.
        QCOMPARE(pola_metryki.size(), std::size_t(14));
        QCOMPARE(pola_metryki[1].linie, QStringList{"Inwestor:"});
        QVERIFY(!lista_tytulow);
    }

    // A table read while another page shows is on the page as it shows: its boxes are made,
    // placed, filled and removed then.
    void a_table_read_while_another_page_shows_is_on_the_page_as_it_shows()
    {
        QTabBar *tabs = form->page_control()->tabBar();
        const auto show_data_page = [&] {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(int(Form1State::Page::ts_Data)).center());
            QVERIFY(!page()->isVisible());
        };
        // Counts only the editors named "tabs" and a number, so any other text editor on the page
        // stays out of it.
        const auto memo_count = [this] {
            std::size_t made = 0;
            for (QPlainTextEdit *edit : page()->findChildren<QPlainTextEdit *>())
                made += edit->objectName().startsWith(QStringLiteral("tabs")) ? 1 : 0;
            return made;
        };
        // The title list has the lista flag set and is a combo box, so it is left out of the
        // number of memos.
        const auto memos_wanted = [] {
            return std::size_t(std::count_if(pola_metryki.begin(), pola_metryki.end(),
                                             [](const auto &entry) { return !entry.second.lista; }));
        };

        // The page must be hidden before the project is read, as the test is about the boxes being
        // made when it shows again.
        show_data_page();
        QVERIFY(otworz(program.home.project()));
        show_page();
        QCOMPARE(pola_metryki.size(), std::size_t(14));
        for (const auto &[numer, pole] : pola_metryki) {
            QWidget *box = page()->box(numer);
            QVERIFY(box && box->isVisible());
            QCOMPARE(box->geometry(), geometry_of(numer));
            if (!pole.lista)
                QCOMPARE(memo(numer)->toPlainText(), pole.linie.join(QLatin1Char('\n')));
        }
        // Equal counts mean that no memo is on the page without an entry in the table.
        QCOMPARE(memo_count(), memos_wanted());

        show_data_page();
        form->action("a_ProjectNew")->trigger();
        show_page();
        // The exact number is left open. It only has to be below 14, so that memos of the sample
        // must be removed for the counts to agree.
        QVERIFY(pola_metryki.size() < 14);
        QTRY_COMPARE(memo_count(), memos_wanted());
    }

    void without_the_info_table_the_pages_caption_is_grey()
    {
        QTabBar *tabs = form->page_control()->tabBar();
        const int index = int(Form1State::Page::ts_InfoTable);
        click("a_it_WithoutInfoTable");
        QVERIFY(Form1.tb_bezmetryki.Down);
        QCOMPARE(tabs->tabTextColor(index), QColor(Qt::gray));
        click("a_it_WithoutInfoTable");
        QVERIFY(!Form1.tb_bezmetryki.Down);
        // The usual colour is not fixed here, only that the grey is gone after the second click.
        QVERIFY(tabs->tabTextColor(index) != QColor(Qt::gray));
    }
};

// Makes the main function with the QApplication that the widgets need. The moc file is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(InfoTablePageTest)
#include "info_table_page_test.moc"
