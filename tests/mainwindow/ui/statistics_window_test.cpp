/*
 * Opens the sample project in a running main window and checks the statistics window, the grid's
 * copy command and the table export against the global state behind them (traport, traport_look,
 * Form1, sg1). The init slot puts a fake clipboard in place and loads the project; the file
 * choices and messages of the exports go through the fake ui of the program home. Checks inside
 * the statistics window run as a callback of with_statistics_window while the window is open, and
 * what the window leaves behind in the main window is checked after it has closed.
 */
#include "core/model/project_state.h"
#include "mainwindow/statistics/statistics_window.h"
#include "core/state/form1_state.h"
#include "core/state/sg1_state.h"
#include "core/state/traport_state.h"
#include "files/open_save/project_open.h"
#include "mainwindow/grid/node_table_export.h"
#include "mainwindow/statistics/ui/ttraport.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/profile_tab_bar.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/clipboard.h"
#include "platform/number_format.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include <functional>

// The statistics window and the table exports on the sample project, run from the main
// window's commands and driven with the mouse.
class StatisticsWindowTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;
    // A reference to the pointer inside `program`, not to a form, so it sees whichever form
    // `program` holds at the moment. It is declared after `program` because it is bound to that
    // member.
    std::unique_ptr<TForm1> &form = program.form;
    std::optional<platform::ScopedFakeClipboard> clipboard;

    Ttraport *window() const { return form->findChild<Ttraport *>("traport"); }

    // Runs the statistics command; `inside` acts in the open window, which it must close.
    void with_statistics_window(const std::function<void(Ttraport &)> &inside)
    {
        // QVERIFY inside a lambda returns from the lambda alone. The flag lets the outer function
        // tell that the callback was reached with the window visible.
        bool ran = false;
        QVERIFY(window_waits::answer_modal<Ttraport>([&] { form->action("a_Statistic")->trigger(); }, [&](Ttraport &) {
            Ttraport *w = window();
            QVERIFY(w && w->isVisible());
            ran = true;
            inside(*w);
            // A callback that left the window open, also one cut short by a failed check, has it
            // rejected here, so that the modal run can end.
            if (w->isVisible())
                w->reject();
        }));
        QVERIFY(ran);
    }

    static QPoint cell_centre(QTableWidget *grid, int row, int col)
    {
        // The point is in the viewport's coordinates, so events that use it go to grid->viewport()
        // and not to the table itself. The cell must hold an item.
        return grid->visualItemRect(grid->item(row, col)).center();
    }

private slots:
    void init()
    {
        // The fake is in place before the program starts and, in cleanup, goes after the program
        // has left, so the program runs with it from start to end.
        clipboard.emplace();
        QVERIFY(program.enter({}));
        QVERIFY(otworz(program.home.project()));
        // The project was opened by a direct call and not by a command of the window, so the
        // widgets are brought in line with the state here.
        form->sync_from_state();
    }

    void cleanup()
    {
        program.leave();
        clipboard.reset();
    }

    void shows_the_figures_copies_them_and_goes_to_the_deepest_node()
    {
        // Read in the callback, while the window still shows the project's figures, and compared
        // with the main window after it has closed.
        int deepest_profile = -1;
        int deepest_node = -1;
        with_statistics_window([&](Ttraport &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("Statystyki"));
            // One entry for each profile and a last one for the whole project, which is the one
            // selected on opening.
            QCOMPARE(w.lb_ProfileList->count(), int(odcinki.size()) + 1);
            QCOMPARE(w.lb_ProfileList->currentIndex(), w.lb_ProfileList->count() - 1);
            QCOMPARE(w.PageControl1->currentIndex(), 0);
            QVERIFY(!w.cb_NetworkType->isEnabled());
            QCOMPARE(w.sag_Stat->rowCount(), 15);
            // The two sides take their indices in opposite order: item(row, column) against
            // cell(column, row), so item(4, 2) and cell(2, 4) are the same cell.
            QCOMPARE(w.sag_Stat->item(4, 2)->text(), traport.sag_Stat.cell(2, 4));
            QVERIFY(w.sag_Stat->item(4, 2)->text().toDouble() > 0.0);
            // The depths are those of the pipes' inverts, and the rows say so.
            QCOMPARE(w.sag_Stat->item(4, 0)->text(), QString::fromUtf8("Zagłębienie dna maks."));
            QCOMPARE(w.sag_Stat->item(5, 0)->text(), QString::fromUtf8("Zagłębienie dna min."));
            // A tool tip request carries the position twice, in the viewport's coordinates and in
            // the screen's. Sending the event directly spares waiting for the mouse to rest over
            // the cell.
            QHelpEvent hint(QEvent::ToolTip, cell_centre(w.sag_Stat, 1, 0),
                            w.sag_Stat->viewport()->mapToGlobal(cell_centre(w.sag_Stat, 1, 0)));
            QApplication::sendEvent(w.sag_Stat->viewport(), &hint);
            QTRY_VERIFY(QToolTip::isVisible());
            QVERIFY(QToolTip::text().startsWith(QString::fromUtf8("Założona wysokość obsypki")));

            QTest::mouseClick(w.sb_CopyToClipboard, Qt::LeftButton);
            // Each of the 15 rows ends in CR LF, the last one too, and a tab follows the first
            // cell.
            QCOMPARE(clipboard->fake.content.count("\r\n"), 15);
            QVERIFY(clipboard->fake.content.startsWith(w.sag_Stat->item(0, 0)->text() + '\t'));

            // The materials page enables the network filter for all profiles.
            QTest::mouseClick(w.PageControl1->tabBar(), Qt::LeftButton, {},
                              w.PageControl1->tabBar()->tabRect(1).center());
            QCOMPARE(w.PageControl1->currentIndex(), 1);
            QVERIFY(w.cb_NetworkType->isEnabled());
            // The button needs a row of the figures page to go to, so it is off while the
            // materials are shown.
            QVERIFY(!w.sb_GoToNode->isEnabled());
            // The bill of materials of the drawn profiles, one row an item.
            QVERIFY(!traport_look.project.zestawienie.empty());
            QCOMPARE(w.sag_mat->rowCount(), int(traport_look.project.zestawienie.size()));
            QCOMPARE(w.sag_mat->item(0, 0)->text(), traport_look.project.zestawienie[0].dane_glowne.nazwa);
            QTest::mouseClick(w.PageControl1->tabBar(), Qt::LeftButton, {},
                              w.PageControl1->tabBar()->tabRect(0).center());

            // One profile's figures: the sample's second profile ("Kanał sanitarny S2 - ul.
            // Klonowa") has segments of 50, 55 and 55 m, a chainage of 160 m, and its
            // shallowest node is its first, 111.62 - 109.75 = 1.87 m deep.
            w.lb_ProfileList->setCurrentIndex(1);
            QCOMPARE(traport.lb_ProfileList.ItemIndex, 1);
            // Row 8 is 50 + 55 + 55 = 160, row 9 agrees with the three segments, row 10 with the
            // longest of them and row 5 with the shallowest node. Counts are printed with two
            // decimals like the lengths.
            QCOMPARE(w.sag_Stat->item(8, 2)->text(), QStringLiteral("160.00"));
            QCOMPARE(w.sag_Stat->item(9, 2)->text(), QStringLiteral("3.00"));
            QCOMPARE(w.sag_Stat->item(10, 2)->text(), QStringLiteral("55.00"));
            QCOMPARE(w.sag_Stat->item(5, 2)->text(), QStringLiteral("1.87"));
            // Back to the whole project, because the profile and node read next are the project's
            // figures.
            w.lb_ProfileList->setCurrentIndex(w.lb_ProfileList->count() - 1);

            // Index 4 of both arrays belongs to row 4 of the table, the greatest depth: one gives
            // the profile, the other the node in it.
            deepest_profile = int(traport_look.project.stat_projektu_profile[4]);
            deepest_node = int(traport_look.project.stat_projektu_wezly[4]);
            // One click on the row is enough to enable the button; the double click then goes to
            // the node and closes the window by itself.
            QTest::mouseClick(w.sag_Stat->viewport(), Qt::LeftButton, {}, cell_centre(w.sag_Stat, 4, 0));
            QVERIFY(w.sb_GoToNode->isEnabled());
            QTest::mouseDClick(w.sag_Stat->viewport(), Qt::LeftButton, {}, cell_centre(w.sag_Stat, 4, 0));
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(int(aktywny_profil), deepest_profile);
        QCOMPARE(form->profile_tab_bar()->currentIndex(), Form1.tab_profile.TabIndex);
        // A tab's index is not a profile number: Profiles translates the one into the other.
        QCOMPARE(Form1.tab_profile.Profiles[std::size_t(Form1.tab_profile.TabIndex)], uint16_t(deepest_profile));
        // sg1 counts its rows two ahead of the nodes, the grid widget does not: node 3 would be
        // row 5 in sg1 and row 3 in the widget.
        QCOMPARE(sg1.Row, deepest_node + 2);
        NodeGrid *grid = form->node_table()->grid();
        QCOMPARE(grid->currentIndex().row(), deepest_node);
    }

    // The columns were sized from the width of the hidden materials page when the window
    // was sized: 56, 7 and 13 pixels.
    void the_materials_columns_share_the_width_of_the_page()
    {
        with_statistics_window([&](Ttraport &w) {
            QTest::mouseClick(w.PageControl1->tabBar(), Qt::LeftButton, {},
                              w.PageControl1->tabBar()->tabRect(1).center());
            QCOMPARE(w.PageControl1->currentIndex(), 1);
            // Measured after the page is shown, since a hidden page may not have its final size
            // yet.
            const int width = w.sag_mat->viewport()->width();
            QVERIFY(width > 300);
            QVERIFY2(w.sag_mat->columnWidth(0) > width / 2, qPrintable(QString::number(w.sag_mat->columnWidth(0))));
            QVERIFY2(w.sag_mat->columnWidth(1) >= 50, qPrintable(QString::number(w.sag_mat->columnWidth(1))));
            QVERIFY2(w.sag_mat->columnWidth(2) >= 50, qPrintable(QString::number(w.sag_mat->columnWidth(2))));
            // The sum must be exact: less leaves a gap at the right, more brings a horizontal
            // scroll bar.
            QCOMPARE(w.sag_mat->columnWidth(0) + w.sag_mat->columnWidth(1) + w.sag_mat->columnWidth(2), width);
            // and follow the window's size
            w.resize(w.width() + 200, w.height());
            QTRY_COMPARE(w.sag_mat->columnWidth(0) + w.sag_mat->columnWidth(1) + w.sag_mat->columnWidth(2),
                         w.sag_mat->viewport()->width());
            // Without this the sum above could agree simply because the table had not grown at
            // all.
            QVERIFY(w.sag_mat->viewport()->width() > width);
        });
    }

    void the_grid_menu_copies_the_table_and_the_export_writes_it()
    {
        QAction *copy = form->findChild<QAction *>("sb_CopyToClipboard");
        QVERIFY(copy);
        QCOMPARE(copy->text(), QString::fromUtf8("Kopiuj tabelę do schowka"));
        copy->trigger();
        QCOMPARE(clipboard->fake.content, table_tsv(node_grid_table()));
        // One line for each row of sg1, its heading rows included.
        QCOMPARE(clipboard->fake.content.count("\r\n"), sg1.RowCount);

        const QString file = program.home.dir->filePath("docs/dane.htm");
        // The path answers the file question of the export, so no dialog waits for a user.
        program.home.ui->fake.file_choices = {file};
        form->action("mi_Export")->trigger();
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(program.home.ui->fake.texts("hint").size(), 1);
        QVERIFY(program.home.ui->fake.texts("hint")[0].endsWith("dane.htm"));
    }

    // On the preview page every column stands in the side panel: the table export wrote a
    // byte-order mark and empty lines there, and said the data were exported.
    void the_export_writes_the_data_table_on_the_preview_page_too()
    {
        const QString on_data = program.home.dir->filePath("docs/dane.csv");
        program.home.ui->fake.file_choices = {on_data};
        form->action("mi_Export")->trigger();
        QTabBar *pages = form->page_control()->tabBar();
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(int(Form1State::Page::ts_DrawingPreview)).center());
        QCOMPARE(Form1.PageControl1.ActivePage, Form1State::Page::ts_DrawingPreview);
        const QString on_preview = program.home.dir->filePath("docs/podglad.csv");
        program.home.ui->fake.file_choices = {on_preview};
        form->action("mi_Export")->trigger();
        QFile a(on_data), b(on_preview);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        const QByteArray data = a.readAll();
        // Two files that are both nearly empty would be equal too; the size rules that out.
        QVERIFY(data.size() > 500);
        QCOMPARE(b.readAll(), data);
        // Emptied first, so that text left from an earlier copy cannot pass for this one.
        clipboard->fake.content.clear();
        form->findChild<QAction *>("sb_CopyToClipboard")->trigger();
        // The file starts with the three bytes of the UTF-8 byte-order mark, which the clipboard
        // text does not have; from there on the two are the same.
        QCOMPARE(clipboard->fake.content.toUtf8(), data.mid(3));
    }

    // The EPANET target makes the scheme drawing through the window's make-drawing command
    // and leaves the view that was shown, its button included.
    void the_export_hands_the_water_network_to_epanet()
    {
        form->action("tb_PreviewProfile")->trigger();
        QVERIFY(form->action("tb_PreviewProfile")->isChecked());
        // Messages from before the export are dropped, so the hint found below is the export's
        // own.
        program.home.ui->fake.messages.clear();
        // The name is given without an extension: the export adds .inp for the chosen filter.
        const QString file = program.home.dir->filePath("docs/woda");
        program.home.ui->fake.file_choices = {file};
        program.home.ui->fake.filter_choices = {0};
        form->action("mi_Export")->trigger();
        QVERIFY(QFileInfo::exists(file + ".inp"));
        QVERIFY(!program.home.ui->fake.texts("hint").isEmpty());
        QVERIFY(program.home.ui->fake.texts("hint").back().endsWith("woda.inp"));
        // The button's state and the action on the screen are checked separately, as either could
        // be left on the scheme.
        QVERIFY(Form1.tb_PreviewProfile.Down);
        QVERIFY(form->action("tb_PreviewProfile")->isChecked());
        QVERIFY(!form->action("tb_PreviewScheme")->isChecked());
    }
};

QTEST_MAIN(StatisticsWindowTest)
#include "statistics_window_test.moc"
