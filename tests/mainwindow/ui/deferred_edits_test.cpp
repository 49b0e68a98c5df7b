// Every edit lands where it was made. Some steps of an edit come after the event that made
// it: a button's underlined letter, a click on the current cell that opens its editor once
// no double click can follow, a cell's commit held while a menu or a question is up, a
// commit queued after its key. Each test here makes such a step come after the user has
// gone on (another profile shown, the focus gone elsewhere), as a busy machine makes it
// come, and holds that it writes the profile and the node it was made on, or nothing.
// tests/structure/deferred_steps_test.cpp lists every such step of the program's code and
// names its test here.
#include "core/columns/column_model.h"
#include "core/creation/profile_creation.h"
#include "core/model/project_state.h"
#include "core/state/sg1_state.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/ui/cell_editor.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_panel_widget.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/side_panel_view.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

class DeferredEditsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    NodeGrid *grid() const { return program.form->node_table()->grid(); }
    // Whether an editor is open on the grid's current cell.
    bool editing() const { return grid()->indexWidget(grid()->currentIndex()) != nullptr; }

    static int profile_named(const QString &start)
    {
        for (std::size_t p = 0; p < odcinki.size(); ++p)
            if (odcinki[p].nazwa.startsWith(start))
                return int(p);
        return -1;
    }

    // Types `text` key by key into whatever has the focus (the grid opens its editor on the
    // first key).
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus, qPrintable(QStringLiteral("no focus to type \"%1\" into").arg(text)));
            if (c.unicode() < 128)
                QTest::keyClick(focus, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // Shows profile p as the user does, by a click on its tab.
    void show_profile(int p)
    {
        ProfileTabBar *bar = program.form->profile_tab_bar();
        const std::vector<uint16_t> &listed = Form1.tab_profile.Profiles;
        const auto tab = std::find(listed.begin(), listed.end(), uint16_t(p));
        QVERIFY(tab != listed.end());
        const int index = int(tab - listed.begin());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QCOMPARE(int(aktywny_profil), p);
    }

    // The centre of the grid's cell of node `node` in the column of `column`.
    QPoint cell_centre(int node, LogicalColumn column) const
    {
        const QModelIndex index = grid()->model()->index(node, int(to_index(pozycje_kolumn[column])));
        grid()->scrollTo(index);
        return grid()->visualRect(index).center();
    }

    // The click on the current cell, then the focus elsewhere, as a look first does.
    void click_the_current_cell_and_look_away(int node)
    {
        const QPoint at = cell_centre(node, LogicalColumn::ter);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        program.form->page_control()->tabBar()->setFocus();
        // The click's late step is due at once (its interval is 0): it runs now.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
        program.form->resize(1100, 760);
        program.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program.form.get()));
        double_click_interval_ = QApplication::doubleClickInterval();
    }

    void cleanup()
    {
        QApplication::setDoubleClickInterval(double_click_interval_);
        program.leave();
    }

    // Alt and the underlined letter of a button of the profile panel pressed the button
    // and clicked it a moment later, from a timer; a profile tab chosen meanwhile got the
    // choice: a water main nobody touched lost what it keeps. The letter clicks at once.
    void a_choice_by_its_letter_lands_on_the_profile_shown_then()
    {
        const int sewer = profile_named(QStringLiteral("Kanał sanitarny S2"));
        const int water = profile_named(QStringLiteral("Wodociąg W1"));
        QVERIFY(sewer >= 0 && water >= 0);
        QCOMPARE(odcinki[std::size_t(water)].pskala, 0);
        show_profile(sewer);
        QCheckBox *own_scale = program.form->profile_panel()->cb_CustomXScale;
        QVERIFY(own_scale->isVisible() && own_scale->isEnabled());
        QCOMPARE(QKeySequence::mnemonic(own_scale->text()), QKeySequence(Qt::AltModifier | Qt::Key_X));
        QCOMPARE(odcinki[std::size_t(sewer)].pskala, 0);

        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(odcinki[std::size_t(sewer)].pskala, 1); // taken within the key
        QVERIFY(!own_scale->isDown());
        show_profile(water);
        QTRY_VERIFY(!own_scale->isDown());
        QCoreApplication::processEvents();
        QCOMPARE(odcinki[std::size_t(water)].pskala, 0);
        QCOMPARE(odcinki[std::size_t(sewer)].pskala, 1);
    }

    // Every underlined letter of the main window's buttons (as the window stands after
    // opening, on each page) clicks its button within its key: none is left pressed, to be
    // clicked later on whatever is shown by then.
    void every_letter_of_a_button_clicks_it_within_its_key()
    {
        QTabWidget *pages = program.form->page_control();
        // A window a button opens is closed as soon as it runs (its own tests are elsewhere).
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        closer.start(20);
        int letters = 0;
        for (int page = 0; page < pages->count(); ++page) {
            if (!pages->isTabVisible(page) || !pages->isTabEnabled(page))
                continue;
            pages->setCurrentIndex(page);
            QCoreApplication::processEvents();
            for (QAbstractButton *b : program.form->findChildren<QAbstractButton *>()) {
                const QKeySequence letter = QKeySequence::mnemonic(b->text());
                if (letter.isEmpty() || !b->isVisible() || !b->isEnabled() || b->window() != program.form.get() ||
                    QApplication::activeModalWidget() || pages->currentIndex() != page)
                    continue;
                ++letters;
                const QKeyCombination keys = letter[0];
                QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : program.form.get();
                QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
                for (QAbstractButton *other : program.form->findChildren<QAbstractButton *>())
                    QVERIFY2(!other->isDown(), qPrintable(QStringLiteral("\"%1\" is left pressed after %2")
                                                              .arg(other->text(), QKeySequence(keys).toString())));
                for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
                    QApplication::activePopupWidget()->close();
            }
        }
        QVERIFY(letters > 0);
    }

    // A click on the current cell opens its editor once no double click can follow. Fired
    // after the focus had gone elsewhere (a look), it opened the editor of the empty
    // profile's first row there, and the next look's move of the focus committed the empty
    // editor: a node of zeros appeared. The click's editor opens only while nothing else
    // has happened since.
    void a_click_on_the_current_cell_opens_no_editor_once_the_user_went_on()
    {
        aktywny_profil = prof_kreator(-1, QStringLiteral("profil1"), true, true);
        const int empty = int(aktywny_profil);
        QVERIFY(odcinki[std::size_t(empty)].wezly.empty());
        QApplication::setDoubleClickInterval(0);
        grid()->setFocus();
        click_the_current_cell_and_look_away(0);
        QVERIFY(!editing());
        // The look goes on: the focus moves again.
        program.form->page_control()->tabBar()->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(odcinki[std::size_t(empty)].wezly.empty());

        // Another profile shown before the click's editor opens: none opens on it.
        const int sewer = profile_named(QStringLiteral("Kanał sanitarny S2"));
        show_profile(sewer);
        const std::vector<wezel> nodes = odcinki[std::size_t(sewer)].wezly;
        grid()->setFocus();
        const QPoint at = cell_centre(1, LogicalColumn::ter);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        show_profile(empty);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!editing());
        QVERIFY(odcinki[std::size_t(empty)].wezly.empty());

        // Nothing else meanwhile: the click's editor opens, as it always did.
        show_profile(sewer);
        grid()->setFocus();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(editing());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(odcinki[std::size_t(sewer)].wezly.size(), nodes.size());
    }

    // An editor of the empty profile's first row left without a key typed is no value
    // typed: the profile gets no node of zeros. A value typed there makes the first node.
    void an_editor_of_an_empty_profile_left_untyped_adds_no_node()
    {
        aktywny_profil = prof_kreator(-1, QStringLiteral("profil1"), true, true);
        const std::size_t empty = aktywny_profil;
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(0, int(to_index(pozycje_kolumn[LogicalColumn::ter]))));
        QTest::keyClick(grid(), Qt::Key_F2);
        QVERIFY(editing());
        program.form->page_control()->tabBar()->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(odcinki[empty].wezly.empty());

        grid()->setFocus();
        type(QStringLiteral("105"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(odcinki[empty].wezly.size(), std::size_t(1));
        QCOMPARE(odcinki[empty].wezly[0].ter.s1, 105.0);
    }

    // A name typed into a cell whose commit asks (another node bears the name) is held
    // while a menu opened from the cell is up, and committed as the menu closes. A command
    // of the menu that showed another profile meanwhile got the name in its node of the
    // same row. The held name goes to the node it was typed into.
    void a_name_held_while_a_menu_is_up_lands_on_its_own_node()
    {
        const int s2 = profile_named(QStringLiteral("Kanał sanitarny S2"));
        const int s3 = profile_named(QStringLiteral("Kanał sanitarny S3"));
        QVERIFY(s2 >= 0 && s3 >= 0);
        QCOMPARE(odcinki[std::size_t(s2)].wezly.size(), odcinki[std::size_t(s3)].wezly.size());
        QVERIFY(odcinki[std::size_t(s3)].wezly.size() >= 3);
        const QString taken = odcinki[std::size_t(s3)].wezly.back().wez; // a name another node bears
        QVERIFY(!taken.isEmpty());
        const QString s3_name = odcinki[std::size_t(s3)].wezly[1].wez;
        show_profile(s2);
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(1, int(to_index(pozycje_kolumn[LogicalColumn::wez]))));
        type(taken);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != grid() && grid()->isAncestorOf(editor));

        QTest::keyClick(editor, Qt::Key_E, Qt::AltModifier);
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(qobject_cast<QMenu *>(menu));
        QVERIFY(editing()); // held
        // A command of the menu shows the other profile.
        QVERIFY(tab_profile_show(uint16_t(s3)));
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!editing());
        QCOMPARE(odcinki[std::size_t(s3)].wezly[1].wez, s3_name);
        QCOMPARE(odcinki[std::size_t(s2)].wezly[1].wez, taken);
    }

    // Enter ends an edit once the key is handled: the comment's editor and the one-line
    // editor alike. A profile shown before that commit came got the text in its node of
    // the same row.
    void a_cell_ended_by_enter_lands_on_its_own_node()
    {
        const int s2 = profile_named(QStringLiteral("Kanał sanitarny S2"));
        const int s3 = profile_named(QStringLiteral("Kanał sanitarny S3"));
        QCOMPARE(odcinki[std::size_t(s2)].wezly.size(), odcinki[std::size_t(s3)].wezly.size());
        const std::vector<wezel> s3_nodes = odcinki[std::size_t(s3)].wezly;
        for (const LogicalColumn column : {LogicalColumn::kom, LogicalColumn::ter}) {
            show_profile(s2);
            grid()->setFocus();
            grid()->setCurrentIndex(grid()->model()->index(1, int(to_index(pozycje_kolumn[column]))));
            QTest::keyClick(grid(), Qt::Key_F2);
            QWidget *editor = QApplication::focusWidget();
            QVERIFY(editor && editor != grid());
            set_cell_editor_text(editor, QStringLiteral("107"));
            QTest::keyClick(editor, Qt::Key_Return);
            // Before the commit comes, another profile is shown.
            QVERIFY(tab_profile_show(uint16_t(s3)));
            QTRY_VERIFY(!editing());
            QCOMPARE(odcinki[std::size_t(s3)].wezly[1].kom, s3_nodes[1].kom);
            QCOMPARE(odcinki[std::size_t(s3)].wezly[1].ter.s1, s3_nodes[1].ter.s1);
        }
        QCOMPARE(odcinki[std::size_t(s2)].wezly[1].kom, QStringLiteral("107"));
        QCOMPARE(odcinki[std::size_t(s2)].wezly[1].ter.s1, 107.0);
    }

    // The side panel edits the grid's current node. Enter there commits once the key is
    // handled; the grid's cursor moved meanwhile to another node, which got the value.
    void a_side_panel_value_ended_by_enter_lands_on_its_own_node()
    {
        show_profile(profile_named(QStringLiteral("Kanał sanitarny S2")));
        QTableView *side = program.form->node_table()->side_panel()->sag_Panel;
        int row = -1; // a panel row of a number
        for (int r = 0; r < side->model()->rowCount() && row < 0; ++r)
            if (const auto slot = panel_row_slot(r + 1); slot && !kolumny_tekstowe.contains(*slot) &&
                                                         (side->model()->flags(side->model()->index(r, 2)) &
                                                          Qt::ItemIsEditable))
                row = r;
        if (row < 0 || !side->isVisible())
            QSKIP("the side panel shows no number here");
        const auto shown = [side, row](int node) {
            sg1SelectCell(sg1.Col, node + sg1.FixedRows);
            return side->model()->index(row, 2).data().toString();
        };
        const QString second = shown(2);
        shown(1);
        side->setFocus();
        side->setCurrentIndex(side->model()->index(row, 2));
        QTest::keyClick(side, Qt::Key_F2);
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != side && side->isAncestorOf(editor));
        set_cell_editor_text(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Before the commit comes, the grid's cursor goes to the next node.
        sg1SelectCell(sg1.Col, 2 + sg1.FixedRows);
        QTRY_VERIFY(side->indexWidget(side->model()->index(row, 2)) == nullptr);
        QCOMPARE(shown(2), second);
        QVERIFY2(shown(1).startsWith(QLatin1Char('7')), qPrintable(shown(1)));
    }

    // A panel field left (Return, or the focus gone) asks after that event whether every
    // profile takes its value, and Return gives the keys to the grid: both only while the
    // profile of the field is still the one shown.
    void a_panel_field_left_asks_only_while_its_profile_shows()
    {
        const int s2 = profile_named(QStringLiteral("Kanał sanitarny S2"));
        const int s3 = profile_named(QStringLiteral("Kanał sanitarny S3"));
        show_profile(s2);
        ProfilePanelWidget *panel = program.form->profile_panel();
        if (!panel->cb_CompareLevel->isChecked())
            QTest::mouseClick(panel->cb_CompareLevel, Qt::LeftButton, {}, QPoint(5, panel->cb_CompareLevel->height() / 2));
        QVERIFY(panel->e_CompareLevel->isEnabled());
        const double s3_level = odcinki[std::size_t(s3)].poziom_wart;
        panel->e_CompareLevel->setFocus();
        panel->e_CompareLevel->selectAll();
        QTest::keyClicks(panel->e_CompareLevel, QStringLiteral("97"));
        QCOMPARE(odcinki[std::size_t(s2)].poziom_wart, 97.0); // taken as typed
        platform::ScriptedUi &ui = program.home.ui->fake;
        const std::size_t asked = ui.asked.size();
        ui.answers.push_back(platform::Answer::Yes);
        QTest::keyClick(panel->e_CompareLevel, Qt::Key_Return);
        QVERIFY(tab_profile_show(uint16_t(s3)));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(ui.asked.size() == asked, qPrintable(ui.texts(QStringLiteral("ask")).join('|')));
        QCOMPARE(odcinki[std::size_t(s3)].poziom_wart, s3_level);
        QVERIFY(QApplication::focusWidget() != grid());
        ui.answers.clear();
    }

private:
    int double_click_interval_ = 400;
};

QTEST_MAIN(DeferredEditsTest)
#include "deferred_edits_test.moc"
