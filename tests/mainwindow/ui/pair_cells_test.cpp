// A value pair whose sides differ but print alike at the column's decimals, typed into the
// node table: the cell, and the table exported from it, show both sides ("2.00/2.00").
// They showed one number, hiding that the terrain differs across the node.
#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "mainwindow/ui/node_grid.h"
#include "mainwindow/ui/node_grid_pane.h"
#include "mainwindow/ui/node_table_model.h"
#include "mainwindow/ui/program_home_support.h"
#include "mainwindow/ui/tform1.h"
#include "platform/locale.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QtTest>

class PairCellsTest : public QObject {
    Q_OBJECT

private:
    RunningProgram program;

    NodeGrid *grid() const { return program.form->node_table()->grid(); }

    // Types `text` into the cell of node `row` in column `l` and ends the edit with Return.
    void type_into(int row, LogicalColumn l, const QString &text) const
    {
        program.form->activateWindow();
        QApplication::setActiveWindow(program.form.get());
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->table()->index(row, pozycje_kolumn[l].value));
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    QString shown(int row, LogicalColumn l) const
    {
        return grid()->table()->index(row, pozycje_kolumn[l].value).data().toString();
    }

private slots:
    void init()
    {
        QVERIFY(program.home.enter());
        QVERIFY(program.start({program.home.project()}));
    }
    void cleanup() { program.leave(); }

    void sides_that_print_alike_show_both()
    {
        const QString sep = platform::decimal_separator();
        const int row = 1;
        QCOMPARE(miejsca_dziesietne_kolumn[LogicalColumn::ter], uint8_t(2));
        type_into(row, LogicalColumn::ter, "2.0/2.004");
        QTRY_COMPARE(odcinki[aktywny_profil].wezly.at(row).ter.s2, 2.004);
        QCOMPARE(shown(row, LogicalColumn::ter), "2" + sep + "00/2" + sep + "00");
        // Sides equal to nine decimals are one number.
        type_into(row, LogicalColumn::ter, "3.5/3.5000000001");
        QTRY_COMPARE(odcinki[aktywny_profil].wezly.at(row).ter.s1, 3.5);
        QCOMPARE(shown(row, LogicalColumn::ter), "3" + sep + "50");
        type_into(row, LogicalColumn::ter, "2.0/2.004");
        QTRY_COMPARE(odcinki[aktywny_profil].wezly.at(row).ter.s2, 2.004);

        // Project → Export... as a CSV table: the cell as the table shows it.
        const QString text = program.exported_table();
        QVERIFY(!text.isEmpty());
        QVERIFY2(text.contains("2" + sep + "00/2" + sep + "00"), qPrintable(text.left(2000)));
    }
};

QTEST_MAIN(PairCellsTest)
#include "pair_cells_test.moc"
