/*
 * Works the crossings window and checks that three things stay in step: the grid, the global
 * editor tkolizje_edytor with its own cursor in sag, and the records in odcinki[0].kolizje. init
 * builds the project and a new window around that editor. A test then stores its crossings and
 * calls show(), in this order, because show() opens the editor on the records and fills the window
 * from it. The editor's rows run two ahead of the grid's, and go_to converts between them.
 */
#include "annotations/annotation_frame_support.h"

#include "annotations/crossings_editor.h"
#include "annotations/node_picker.h"
#include "annotations/ui/ttcopy.h"
#include "annotations/ui/ttkolizje.h"
#include "core/creation/node_creation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/option_globals.h"
#include "core/state/schowek_kolizji.h"
#include "files/options/window_choices.h"
#include "core/state/topcje_state.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include <optional>

namespace {

// Fixes the two middle arguments, so the crossings of a test differ only in medium and distance.
kolizja at(const char *medium, double distance) { return crossing(medium, 99.0, 1, distance); }

} // namespace

// The crossings editor as the user works it: real keys into the grid, its cell editor, its
// drop list and the node picker.
class TtkolizjeTest : public QObject {
    Q_OBJECT
private:
    std::optional<platform::ScopedScriptedUi> ui;
    std::optional<platform::ScopedFakeClipboard> clipboard;
    // Held by pointer so that cleanup can destroy the window before it resets the state that the
    // window works on.
    std::unique_ptr<TtkolizjeWindow> window;
    // Looks the list up on each call, since the profiles are rebuilt for every test and a stored
    // reference would go stale.
    CrossingList &crossings() { return odcinki[0].kolizje; }

    void show()
    {
        // The medium filter lives in the global editor, not in the window, so a leftover text
        // would hide rows from the next test.
        tkolizje_edytor.cb_medium.clear();
        QVERIFY(tkolizje_edytor.otworz());
        // Has to follow otworz(), because it brings the state of the opened editor into the
        // widgets.
        window->sync();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get(), window_waits::window_ms));
        window->table()->setFocus();
    }
    AnnotationGrid *grid() { return window->table(); }
    // The widget that takes the keys: the open cell editor, else the grid.
    QWidget *keys() { return grid()->open_editor() ? grid()->open_editor() : static_cast<QWidget *>(grid()); }
    // Picks the target anew for each character: the first one goes to the grid and opens the cell
    // editor, the next ones must go into that editor. The text has to stay within Latin-1, as
    // toLatin1() turns other characters into 0.
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(keys(), c.toLatin1());
    }
    void go_to(int row, int col)
    {
        // Row 2 is the first crossing for the editor and row 0 for the grid, so go_to(3, col)
        // selects grid row 1. The check makes sure that the editor's cursor followed the grid.
        grid()->setCurrentCell(row - 2, col);
        QCOMPARE(tkolizje_edytor.sag.Row, row);
    }

private slots:
    void init()
    {
        reset_global_state();
        ui.emplace();
        clipboard.emplace();
        crossing_test_project();
        // Both options are set explicitly, so the results below do not hang on their defaults.
        topcje.cb_CrossingDepthLikeConst = false;
        topcje.cb_CrossingEditorAutoDescription = false;
        // Slot 2 feeds the drop list of the medium column, and ¤ ends each entry. The order
        // matters: the first test steps from woda down to kabel.
        najczestsze_wartosci[2] = QStringLiteral("gaz¤woda¤kabel¤");
        window = std::make_unique<TtkolizjeWindow>(tkolizje_edytor);
    }
    void cleanup()
    {
        // The window goes first, while the fakes and the global editor it refers to are still
        // there.
        window.reset();
        clipboard.reset();
        ui.reset();
        reset_global_state();
    }

    void typing_into_the_empty_row_makes_the_first_crossing_and_the_drop_list_picks()
    {
        show();
        // A profile without crossings still shows one row, the empty one that takes the first
        // input.
        QCOMPARE(grid()->rowCount(), 1);
        go_to(2, Ttkolizje::c_odleglosc);
        type("12,5");
        // Enter commits the value, which creates the record, and moves the cursor one column to
        // the right. The comma in "12,5" is read as the decimal separator.
        QTest::keyClick(keys(), Qt::Key_Return);
        QCOMPARE(crossings().size(), std::size_t(1));
        QCOMPARE(crossings()[0].odleglosc, 12.5);
        QCOMPARE(tkolizje_edytor.sag.Col, int(Ttkolizje::c_odleglosc) + 1);

        go_to(2, Ttkolizje::c_medium);
        type("w");
        // The typed "w" opens the list at the first match, woda. Down then moves in the list
        // rather than in the grid, and Enter takes the marked entry.
        QTRY_VERIFY(window->drop_list()->isVisible());
        QCOMPARE(window->drop_list()->currentItem()->text(), QString("woda"));
        QTest::keyClick(keys(), Qt::Key_Down);
        QCOMPARE(window->drop_list()->currentItem()->text(), QString("kabel"));
        QTest::keyClick(keys(), Qt::Key_Return);
        QVERIFY(!window->drop_list()->isVisible());
        QCOMPARE(crossings()[0].medium, QString("kabel"));
        QCOMPARE(grid()->item(0, Ttkolizje::c_medium)->text(), QString("kabel"));
    }

    // The typed text must be committed to crossing a before the rows change places, or it could
    // land in the record that takes over the row.
    void a_move_while_a_cell_is_edited_ends_the_edit_and_duplicates_nothing()
    {
        crossings() = {at("a", 1), at("b", 2), at("c", 3)};
        show();
        go_to(2, Ttkolizje::c_opis);
        type("opis a");
        QVERIFY(window->table()->editor_open());
        // The key is pressed in the open cell editor. The order a, b, c becomes b, a, c, "opis a"
        // travels with a, and both cursors follow: row 3 in the editor, row 1 in the grid.
        QTest::keyClick(keys(), Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(crossings().size(), std::size_t(3));
        QCOMPARE(crossings()[0].medium, QString("b"));
        QCOMPARE(crossings()[1].medium, QString("a"));
        QCOMPARE(crossings()[1].opis, QString("opis a"));
        QCOMPARE(tkolizje_edytor.sag.Row, 3);
        QCOMPARE(grid()->currentRow(), 1);
        // and back up with the toolbar button
        window->findChild<QToolButton *>("tb_MoveItemUp")->click();
        // The button worked on the row that the cursor had followed to, so a is first again
        // without a new selection.
        QCOMPARE(crossings()[0].medium, QString("a"));
    }

    // Tab in a cell editor committed the value and left the cursor where it was.
    void tab_moves_on_to_the_next_cell_and_shift_tab_back()
    {
        crossings() = {at("a", 1), at("b", 2)};
        show();
        go_to(2, Ttkolizje::c_medium);
        QTest::keyClick(grid(), Qt::Key_Tab);
        QCOMPARE(tkolizje_edytor.sag.Col, int(Ttkolizje::c_srednica));
        QCOMPARE(grid()->currentColumn(), int(Ttkolizje::c_srednica));

        type("160");
        QVERIFY(grid()->editor_open());
        // The edit must be committed and closed before the cursor moves on: 160 is stored in
        // srednica and the cursor stands in rzedna.
        QTest::keyClick(keys(), Qt::Key_Tab);
        QCOMPARE(crossings()[0].srednica, 160.0);
        QVERIFY(!grid()->editor_open());
        QCOMPARE(grid()->currentColumn(), int(Ttkolizje::c_rzedna));
        QCOMPARE(tkolizje_edytor.sag.Col, int(Ttkolizje::c_rzedna));
        QCOMPARE(tkolizje_edytor.sag.Row, 2);

        type("97,5");
        QVERIFY(grid()->editor_open());
        // Shift+Tab commits as Tab does, only the step goes left. Many systems report the pair as
        // Key_Backtab, hence this key code.
        QTest::keyClick(keys(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(crossings()[0].rzedna, 97.5);
        QCOMPARE(grid()->currentColumn(), int(Ttkolizje::c_srednica));
        QCOMPARE(tkolizje_edytor.sag.Row, 2);

        // From the last column Tab goes on to the first cell of the next row.
        go_to(2, Ttkolizje::c_kat);
        // A second crossing exists, so the step from the last column leads to editor row 3, column
        // 0.
        QTest::keyClick(grid(), Qt::Key_Tab);
        QCOMPARE(tkolizje_edytor.sag.Row, 3);
        QCOMPARE(tkolizje_edytor.sag.Col, 0);
    }

    void delete_asks_and_alt_down_copies_the_column()
    {
        crossings() = {at("a", 1), at("b", 2)};
        show();
        go_to(2, Ttkolizje::c_medium);
        // Alt+Down copies the value of the current cell to the row below, so b takes the medium of
        // a.
        QTest::keyClick(grid(), Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(crossings()[1].medium, QString("a"));
        // The answer must be scripted before Delete is pressed, because the question comes up
        // while the key is being handled.
        ui->fake.answers = {platform::Answer::Yes};
        go_to(3, Ttkolizje::c_medium);
        QTest::keyClick(grid(), Qt::Key_Delete);
        QCOMPARE(ui->fake.texts("ask").size(), qsizetype(1));
        QCOMPARE(crossings().size(), std::size_t(1));
        // The deleted crossing was the last row, so the cursor drops back from row 3 to row 2.
        QCOMPARE(tkolizje_edytor.sag.Row, 2);
    }

    void enter_in_the_last_cell_appends_and_ctrl_c_copies_the_cells()
    {
        crossings() = {at("a", 1)};
        show();
        go_to(2, Ttkolizje::c_kat);
        // In the last column there is no cell to the right, and in the last row none below, so
        // Enter appends a crossing and goes down in the same column.
        QTest::keyClick(grid(), Qt::Key_Return);
        QCOMPARE(crossings().size(), std::size_t(2));
        QCOMPARE(tkolizje_edytor.sag.Row, 3);
        QCOMPARE(tkolizje_edytor.sag.Col, int(Ttkolizje::c_kat));
        go_to(2, Ttkolizje::c_medium);
        QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(platform::clipboard().text(), QString("a"));
    }

    // Esc in a filter box went on to the window, which closed; it clears that box's filter
    // and the window stays open.
    void esc_in_a_filter_box_clears_the_filter_and_keeps_the_window()
    {
        // One crossing lies at the node itself and one 120 beyond it, so a limit at the first node
        // separates them.
        crossings() = {at("gaz", 0), at("woda", 120)};
        show();
        QCOMPARE(grid()->rowCount(), 2);
        auto *to = window->findChild<QComboBox *>("cb_wez_2");
        to->setFocus();
        QTest::keyClick(to, Qt::Key_Home); // "do:" the first node: only the crossing there
        QCOMPARE(grid()->rowCount(), 1);
        QCOMPARE(grid()->item(0, Ttkolizje::c_medium)->text(), QString("gaz"));
        QTest::keyClick(to, Qt::Key_Escape);
        QVERIFY(window->isVisible());
        // The last entry of the box stands for no limit, and Escape goes back to it.
        QCOMPARE(to->currentIndex(), to->count() - 1);
        QCOMPARE(grid()->rowCount(), 2);

        QLineEdit *medium = window->findChild<QComboBox *>("cb_medium")->lineEdit();
        medium->setFocus();
        QTest::keyClicks(medium, "woda");
        QCOMPARE(grid()->rowCount(), 1);
        QTest::keyClick(medium, Qt::Key_Escape);
        QVERIFY(window->isVisible());
        QCOMPARE(medium->text(), QString());
        // The box and the editor's filter must both be empty; otherwise rows would stay hidden
        // behind an empty box.
        QCOMPARE(tkolizje_edytor.cb_medium, QString());
        QCOMPARE(grid()->rowCount(), 2);

        // In the table Esc still closes the window.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // The release that ends a double click toggled the check box a second time, so a
    // double click changed nothing; it toggles once.
    void a_double_click_on_a_check_cell_toggles_it_once()
    {
        crossings() = {at("a", 1)};
        show();
        const QPoint cell = grid()->visualRect(grid()->model()->index(0, Ttkolizje::c_projektowana)).center();
        // Through the window, as the window system sends them: press, release, press,
        // release, of which the second pair makes the double click.
        QWindow *screen_window = window->windowHandle();
        // Events sent to the QWindow need window coordinates, while visualRect() gives those of
        // the viewport. The name hides the at() helper from here on, so the crossings have to be
        // built above.
        const QPoint at = grid()->viewport()->mapTo(window.get(), cell);
        QVERIFY(!crossings()[0].projektowana);
        QTest::mouseDClick(screen_window, Qt::LeftButton, {}, at);
        QVERIFY(crossings()[0].projektowana);
        // The single click takes the box back to unchecked, which shows that plain clicks still
        // toggle and gives the second double click a known start.
        QTest::mouseClick(screen_window, Qt::LeftButton, {}, at);
        QVERIFY(!crossings()[0].projektowana);
        QTest::mouseDClick(screen_window, Qt::LeftButton, {}, at);
        QVERIFY(crossings()[0].projektowana);
    }

    void ctrl_l_links_the_crossing_through_the_node_picker()
    {
        crossings() = {at("a", 1)};
        TtcopyWindow picker(tcopy);
        // The picker is the context object of the connection, so the link ends with it when the
        // test returns, while the window lives on until cleanup.
        connect(window.get(), &TtkolizjeWindow::link_requested, &picker, [&picker] { picker.pick(aktywny_profil); });
        show();
        go_to(2, Ttkolizje::c_opis);
        // Scripted in advance, since the question about the twin comes up while the key click is
        // still running.
        ui->fake.answers = {platform::Answer::No};
        // Ctrl+L returns only when the picker has closed, so the choice of profile, node and
        // distance is made in the second callback.
        QVERIFY(window_waits::answer_modal<TtcopyWindow>([&] { QTest::keyClick(grid(), Qt::Key_L, Qt::ControlModifier); }, [](TtcopyWindow &opened) {
            TtcopyWindow *dialog = &opened;
            auto *profiles = dialog->findChild<QComboBox *>("lb_ProfileList");
            profiles->setCurrentIndex(1);
            auto *nodes = dialog->findChild<QListWidget *>("lb_NodeList");
            nodes->setFocus();
            QTest::keyClick(nodes, Qt::Key_Down);
            auto *distance = dialog->findChild<QLineEdit *>("e_DistanceToCrossing");
            distance->setFocus();
            // Selects whatever the box already holds, so that the typed text replaces it. The "x"
            // is refused, which turns "1x0,5" into 10,5.
            distance->selectAll();
            QTest::keyClicks(distance, "1x0,5");
            QTest::keyClick(distance, Qt::Key_Return);
        }));
        QCOMPARE(crossings()[0].pol_odcinek_id, uint16_t(2));
        QCOMPARE(crossings()[0].pol_wezel_id, uint16_t(2));
        QCOMPARE(crossings()[0].pol_odleglosc, 10.5);
        // The linked crossing takes its medium from the chosen profile, and the cell is locked
        // against typing.
        QCOMPARE(crossings()[0].medium, QString("gazociąg"));
        QVERIFY(!grid()->item(0, Ttkolizje::c_medium)->flags().testFlag(Qt::ItemIsEditable));
        // Saves a picture only when the variable names a folder. The folder has to exist, as
        // save() does not create it, and the test does not depend on the result.
        if (const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS"); !folder.isEmpty())
            window->grab().save(folder + "/crossings-editor.png");
        QCOMPARE(ui->fake.texts("ask").size(), qsizetype(1)); // the twin question, answered No
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TtkolizjeTest)
#include "ttkolizje_test.moc"
