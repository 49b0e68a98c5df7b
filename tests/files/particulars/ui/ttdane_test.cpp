/*
 * Drives the project particulars dialog with simulated keys and clicks, then checks its tables and
 * the global state behind them. Tests put their data into biezacy_projekt, topcje or the fake
 * clipboard, act on the dialog, and read the results from the same places. init() resets the
 * globals before each test, so the order of the tests doesn't matter to them. One test goes
 * through the blocking modal call; the others use show() and carry on in the same function.
 */
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/particulars/designer_lines.h"
#include "files/particulars/project_particulars.h"
#include "files/particulars/tdane_actions.h"
#include "files/particulars/tdane_state.h"
#include "files/particulars/ui/ttdane.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {
// Each text carries its row number, so "p" gives p1, p2 and so on, and a shifted row is noticed.
projekt_dane filled(const QString &prefix)
{
    projekt_dane pd;
    for (int row = 1; row <= particulars_rows; ++row)
        set_particulars_text(pd, row, prefix + QString::number(row));
    return pd;
}

QString cell(QTableWidget *table, int row, int col)
{
    // A table cell may have no item at all; it then compares equal to an empty text.
    QTableWidgetItem *item = table->item(row, col);
    return item ? item->text() : QString();
}

// Opens the editor of a cell, types the text over what it held and returns the editor.
QLineEdit *type_into(QTableWidget *table, int row, int col, const QString &text)
{
    table->setFocus();
    table->setCurrentCell(row, col);
    table->editItem(table->item(row, col));
    // The open editor is normally a child of the viewport; the search of the whole table is a
    // fallback. A null result is left for the caller to check.
    auto *editor = table->viewport()->findChild<QLineEdit *>();
    if (!editor)
        editor = table->findChild<QLineEdit *>();
    if (!editor)
        return nullptr;
    // With everything selected, the first key replaces the old text instead of adding to it.
    editor->selectAll();
    for (const QChar c : text) { // keyClicks() takes ASCII only
        if (c.unicode() < 128)
            QTest::keyClick(editor, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The editor is still open here, so the text need not be in the cell yet. The caller decides
    // how editing ends: with Return, with Escape or by accepting the dialog.
    return editor;
}
} // namespace

// Qt Test runs the private slots as test functions, except init() and cleanup(), which it calls
// around each of them.
class TtdaneTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsCarryTheirNames();
    void roundTripsTheParticularsThroughTheModalDialog();
    void editorOpenAtOkIsStored();
    void designersRoundTripThroughTheProjectLines();
    void ctrlVPastesIntoTheCellWithLineBreaksAsP();
    void toolButtonsCopyAndPaste();
    void typingANameOffersTheWorkers();
    void escapeClosesTheList();
    void screenshot();

private:
    // The fakes live as long as the test object. init() clears the messages but not the clipboard
    // content, so a test that pastes has to set the content first.
    platform::ScopedScriptedUi ui_;
    platform::ScopedFakeClipboard clipboard_;
};

void TtdaneTest::init()
{
    reset_project_state();
    reset_form1_state();
    reset_tdane_state();
    reset_topcje_state();
    ui_.fake.messages.clear();
}

void TtdaneTest::cleanup() {}

void TtdaneTest::controlsCarryTheirNames()
{
    Ttdane dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("tdane"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Podstawowe parametry projektu"));
    for (const char *name : {"sag_MainData", "sag_dane_kadra", "lb_listy", "tb_CopyData", "tb_PasteData",
                             "tb_PasteFromFile", "tb_Clear", "PageControl1"})
        QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
    // The tables count from 0 and have no spare row or column, unlike the state grids. Table cell
    // (0, 0) is therefore grid cell (1, 1).
    QCOMPARE(dialog.sag_MainData->rowCount(), particulars_rows);
    QCOMPARE(dialog.sag_dane_kadra->rowCount(), designer_rows);
    QCOMPARE(dialog.sag_dane_kadra->columnCount(), designer_cols);
    QCOMPARE(dialog.PageControl1->tabText(0), QStringLiteral("&Dane główne"));
    QCOMPARE(dialog.PageControl1->tabText(1), QStringLiteral("&Projektanci"));
}

void TtdaneTest::roundTripsTheParticularsThroughTheModalDialog()
{
    biezacy_projekt.dane_proj = filled("p");
    Ttdane dialog;
    // A failed QCOMPARE inside a lambda leaves only the lambda, not the test. The flag stays false
    // in that case, and the check after the call reports it.
    bool checked = false;
    // The first lambda blocks while the dialog is open. The second runs during that time and has
    // to close the dialog for the call to return.
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.a_ProjectDataExecute(), int(QDialog::Accepted)); }, dialog, [&] {
        QVERIFY(dialog.isModal() || dialog.isVisible());
        for (int row = 0; row < particulars_rows; ++row)
            QCOMPARE(cell(dialog.sag_MainData, row, 0), "p" + QString::number(row + 1));
        // The cell has no text colour of its own and is drawn in the default one.
        QCOMPARE(dialog.sag_MainData->item(0, 0)->foreground().style(), Qt::NoBrush);
        // Table row 4 is record row 5, obiekt, and row 13 below is row 14, data. One is set
        // through the item and the other typed, so both ways of changing a cell are covered.
        dialog.sag_MainData->item(4, 0)->setText(QStringLiteral("Sieć wodociągowa"));
        type_into(dialog.sag_MainData, 13, 0, QStringLiteral("17.05.2024"));
        // Return goes to the widget with the focus, the open editor, and commits the typed date.
        QTest::keyClick(dialog.sag_MainData->viewport()->focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the view closes the editor in a queued call
        checked = true;
        dialog.b_OK->click();
    }));
    QVERIFY(checked);
    // The dialog only takes the values; the main window's command makes the change one
    // undo step, which marks the project modified.
    QCOMPARE(zmiany_niezapisane, uint8_t(0));
    projekt_dane expected = filled("p");
    expected.obiekt = QStringLiteral("Sieć wodociągowa");
    expected.data = QStringLiteral("17.05.2024");
    for (int row = 1; row <= particulars_rows; ++row)
        QCOMPARE(particulars_text(biezacy_projekt.dane_proj, row), particulars_text(expected, row));

    // Opened again, it shows what was stored.
    Ttdane again;
    QVERIFY(window_waits::answer_modal([&] { again.a_ProjectDataExecute(); }, again, [&] {
        QCOMPARE(cell(again.sag_MainData, 4, 0), QStringLiteral("Sieć wodociągowa"));
        again.reject();
    }));
}

void TtdaneTest::editorOpenAtOkIsStored()
{
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    QVERIFY(type_into(dialog.sag_MainData, 0, 0, QStringLiteral("Gmina Wąchock")));
    // No Return was sent, so accept() itself must take over the text of the open editor.
    dialog.accept();
    QCOMPARE(biezacy_projekt.dane_proj.inwestor, QStringLiteral("Gmina Wąchock"));
}

void TtdaneTest::designersRoundTripThroughTheProjectLines()
{
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.PageControl1->setCurrentIndex(1);
    // The state has to follow the page change at once, without waiting for OK.
    QCOMPARE(tdane.PageControl1, TdaneState::Page::ts_Designers);
    dialog.sag_dane_kadra->item(0, 0)->setText(QStringLiteral("Jan ¤ Nowak"));
    dialog.sag_dane_kadra->item(0, 2)->setText(QStringLiteral("upr. 12"));
    dialog.sag_dane_kadra->item(9, 3)->setText(QStringLiteral("sanitarna"));
    // The separator is already gone from the cell before the dialog is accepted, so the user sees
    // what will be stored.
    QCOMPARE(cell(dialog.sag_dane_kadra, 0, 0), QStringLiteral("Jan  Nowak"));
    dialog.accept();

    QStringList lines;
    zapisz_kadra_ll(tdane.sag_dane_kadra, lines);
    // Table column 2 is the third cell, so the empty second cell shows as "¤¤" before the next
    // value. Empty rows are written as well, which puts row 10 at lines[9].
    QCOMPARE(lines[0], QStringLiteral("proj1=Jan  Nowak¤¤upr. 12¤¤"));
    QCOMPARE(lines[9], QStringLiteral("proj10=¤¤¤sanitarna¤"));
}

void TtdaneTest::ctrlVPastesIntoTheCellWithLineBreaksAsP()
{
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    // The blanks at both ends are to be trimmed, and the CR LF becomes one "\P" mark.
    clipboard_.fake.content = QStringLiteral(" ul. Długa 1\r\n00-950 Warszawa ");
    dialog.sag_MainData->setFocus();
    dialog.sag_MainData->setCurrentCell(1, 0);
    // The key goes to the table with no editor open, so the table's own paste is tested, not that
    // of a line edit.
    QTest::keyClick(dialog.sag_MainData, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cell(dialog.sag_MainData, 1, 0), QStringLiteral("ul. Długa 1\\P00-950 Warszawa"));
    QTest::keyClick(dialog.sag_MainData, Qt::Key_C, Qt::ControlModifier);
    // Copying gives the cell text as it stands; the mark is not turned back into a line break.
    QCOMPARE(clipboard_.fake.content, QStringLiteral("ul. Długa 1\\P00-950 Warszawa"));
    dialog.accept();
    QCOMPARE(biezacy_projekt.dane_proj.inor_miejscowosc, QStringLiteral("ul. Długa 1\\P00-950 Warszawa"));
}

void TtdaneTest::toolButtonsCopyAndPaste()
{
    biezacy_projekt.dane_proj = filled("p");
    Ttdane dialog;
    dialog.show();
    dialog.tb_CopyData->click();
    QVERIFY(clipboard_.fake.content.startsWith(QStringLiteral("inwestor=p1\r\n")));
    // Pasting replaces the whole record. With a single key on the clipboard, the other rows become
    // empty instead of keeping p2, p3 and so on.
    clipboard_.fake.content = QStringLiteral("inwestor=X");
    dialog.tb_PasteData->click();
    QCOMPARE(cell(dialog.sag_MainData, 0, 0), QStringLiteral("X"));
    QCOMPARE(cell(dialog.sag_MainData, 1, 0), QString());
    // The project has the pasted values although the dialog was never accepted.
    QCOMPARE(biezacy_projekt.dane_proj.inwestor, QStringLiteral("X"));
    QCOMPARE(biezacy_projekt.dane_proj.wlas3, QString());
}

void TtdaneTest::typingANameOffersTheWorkers()
{
    topcje.sag_Workers.set_row(1, {"", "Nowak Anna", "kierownik", "upr. 1", "drogowa"});
    topcje.sag_Workers.set_row(2, {"", "Kowalski Jan", "projektant", "upr. 2", "sanitarna"});
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.PageControl1->setCurrentIndex(1);
    // "KO" must find "Kowalski Jan", so letter case is ignored, and the match is chosen although
    // another worker comes first.
    QLineEdit *editor = type_into(dialog.sag_dane_kadra, 1, 0, QStringLiteral("KO"));
    QVERIFY(editor);
    QVERIFY(dialog.lb_listy->isVisible());
    QCOMPARE(dialog.lb_listy->currentItem()->text(), QStringLiteral("Kowalski Jan"));
    // visualRect() is in viewport coordinates, so the point is mapped to the dialog before the
    // comparison. The list sits one pixel right of the cell's left edge and two below its bottom.
    const QRect cell_rect = dialog.sag_dane_kadra->visualRect(dialog.sag_dane_kadra->model()->index(1, 0));
    QCOMPARE(dialog.lb_listy->geometry().topLeft(),
             dialog.sag_dane_kadra->viewport()->mapTo(&dialog, QPoint(cell_rect.left() + 1, cell_rect.bottom() + 2)));
    // The match is at list row 1, so Down moves to row 2. Up goes back to it; without that, Return
    // would take the wrong entry.
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(dialog.lb_listy->currentRow(), 2);
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(!dialog.lb_listy->isVisible());
    // Choosing a name fills the whole row, not just the name. Table column 0 corresponds to worker
    // column 1, hence the shift.
    for (int col = 0; col < designer_cols; ++col)
        QCOMPARE(cell(dialog.sag_dane_kadra, 1, col), topcje.sag_Workers.cell(col + 1, 2));
    // The state grid is already updated, with the dialog still open.
    QCOMPARE(tdane.sag_dane_kadra.cell(4, 2), QStringLiteral("sanitarna"));
}

void TtdaneTest::escapeClosesTheList()
{
    topcje.sag_Workers.set_row(1, {"", "Nowak Anna", "", "", ""});
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.PageControl1->setCurrentIndex(1);
    QLineEdit *editor = type_into(dialog.sag_dane_kadra, 0, 0, QStringLiteral("n"));
    QVERIFY(editor && dialog.lb_listy->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!dialog.lb_listy->isVisible());
    QVERIFY(dialog.isVisible()); // the list took the Escape, not the dialog
    // The keys go to the same editor, so Escape must close only the list and leave the editor
    // open. Further typing keeps the list closed.
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    QVERIFY(!dialog.lb_listy->isVisible());
}

// Saves pictures of both pages when TRASOMAT_SCREENSHOTS names a folder.
void TtdaneTest::screenshot()
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("TRASOMAT_SCREENSHOTS is not set");
    biezacy_projekt.dane_proj = filled("wartość ");
    topcje.sag_Workers.set_row(1, {"", "Nowak Anna", "kierownik", "upr. 1", "drogowa"});
    topcje.sag_Workers.set_row(2, {"", "Kowalski Jan", "projektant", "upr. 2", "sanitarna"});
    tdane.sag_dane_kadra.set_row(1, {"", "Nowak Anna", "kierownik", "upr. 1", "drogowa"});
    Ttdane dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    // show() does not pass through a_ProjectDataExecute(), so the dialog is prepared and refreshed
    // by hand before the picture is taken.
    a_ProjectData_prepare(dialog.links());
    dialog.refresh();
    QVERIFY(dialog.grab().save(QDir(folder).filePath("ttdane.png")));
    dialog.PageControl1->setCurrentIndex(1);
    // Typing a letter that matches a worker opens the list, so the second picture shows it.
    QLineEdit *editor = type_into(dialog.sag_dane_kadra, 1, 0, QStringLiteral("k"));
    QVERIFY(editor);
    QCoreApplication::processEvents(); // the layouts it posted, before the picture
    QVERIFY(dialog.grab().save(QDir(folder).filePath("ttdane_kadra.png")));
}

// QTEST_MAIN supplies the application object and main(). The moc include after it is needed
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TtdaneTest)
#include "ttdane_test.moc"
