/*
 * Drives the text import dialog with simulated mouse clicks and key presses, then checks the
 * preview, the column captions and the nodes that reach the global odcinki. A test that opens the
 * dialog passes run() the text of a file and a lambda of user steps; run() writes the file, queues
 * its path as the scripted file choice and calls mi_ImportClick(), whose result it returns. The
 * steps run while the dialog is up, and the checks on profiles, hints and undo mostly follow once
 * it has closed. Global state is reset before and after each test, because the dialog works on
 * globals.
 */
#include "core/columns/column_model.h"
#include "core/editing/undo.h"
#include "core/model/project_state.h"
#include "files/text_import/text_import_dialog.h"
#include "files/text_import/timport_state.h"
#include "files/text_import/ui/ttimport.h"
#include "global_state_support.h"
#include "platform/ui.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Clicks a cell of the preview as the user does.
void click_cell(QTableWidget *table, int row, int col)
{
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport and
    // not to the table itself.
    const QRect rect = table->visualItemRect(table->item(row, col));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center());
}

// The row of the assignment list that shows the caption of column c.
int list_row(QListWidget *list, LogicalColumn c)
{
    // Searches by caption rather than computing the row from the column code, because the list
    // also holds an entry that is no column: row 0 is the one that clears.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text() == nazwy_kolumn[code_of(c)])
            return row;
    return -1;
}

// Assigns column c to preview column `col`: a click on the column, a click on the list
// entry and Enter.
void assign(TtImport &dialog, int col, LogicalColumn c)
{
    // The column comes first, since the list entry is applied to the column picked in the preview.
    // Row 0 serves only as a place to click.
    click_cell(dialog.sag, 0, col);
    const int row = list_row(dialog.lb_Columns, c);
    // A failed QVERIFY returns from this helper alone; the test is marked failed, but the caller's
    // next steps still run.
    QVERIFY(row >= 0);
    // An entry scrolled out of view has a rectangle outside the viewport, and the click would miss
    // it.
    dialog.lb_Columns->scrollToItem(dialog.lb_Columns->item(row));
    QTest::mouseClick(dialog.lb_Columns->viewport(), Qt::LeftButton, {},
                      dialog.lb_Columns->visualItemRect(dialog.lb_Columns->item(row)).center());
    // The click only selects the entry; Enter makes the assignment.
    QTest::keyClick(dialog.lb_Columns, Qt::Key_Return);
}

} // namespace

// Qt Test runs each private slot as a test, except init() and cleanup(), which it calls around
// every one of them. All tests share one object, so ui_ and dir_ outlive a single test.
class TtImportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlsCarryTheirNames();
    void theUserImportsTheExampleIntoANewProfile();
    void separatorsAndSkipRowsChangeThePreview();
    void cancelImportsNothing();
    void aListEntryPickedOnceAssignsNothingAndImportsNothing();
    void screenshot();

private:
    // Writes the file, loads it and runs the dialog, calling `steps` once it is up.
    bool run(TtImport &dialog, const QByteArray &text, const std::function<void()> &steps);

    platform::ScopedScriptedUi ui_;
    QTemporaryDir dir_;
};

void TtImportTest::init()
{
    reset_global_state();
    // The tests compare the whole list of hints or count the notices, so messages left by an
    // earlier test would break them.
    ui_.fake.messages.clear();
}
void TtImportTest::cleanup() { reset_global_state(); }

// Returns false both when the import changed nothing and when the file could not be opened or the
// dialog never appeared.
bool TtImportTest::run(TtImport &dialog, const QByteArray &text, const std::function<void()> &steps)
{
    QFile file(dir_.filePath(QStringLiteral("pomiar.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.write(text);
    // Closing flushes the text to disk before the dialog reads it.
    file.close();
    ui_.fake.file_choices = {file.fileName()};
    bool changed = false;
    const bool answered = window_waits::answer_modal([&] { changed = dialog.mi_ImportClick(); }, dialog, [&] {
        // Returns from the lambda only, so the steps are skipped if the window is not exposed in
        // time.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
        steps();
    });
    // A function with a value cannot QVERIFY: a dialog never shown fails the test here.
    if (!QTest::qVerify(answered, "answered", "the import dialog was not shown", __FILE__, __LINE__))
        return false;
    return changed;
}

void TtImportTest::controlsCarryTheirNames()
{
    TtImport dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("tImport"));
    for (const char *name : {"cb_SkipHeader", "se_header_count", "rb_ToNewProfile", "rb_ToCurrentProfile", "cb_Add",
                             "rb_UpdateNodes", "cb_Space", "cb_Tab", "cb_Comma", "cb_Semicolon", "cb_Other",
                             "e_OtherSeparatorValue", "sag", "lb_Columns", "sb", "b_OK", "b_Cancel"})
        QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
    QCOMPARE(dialog.b_OK->text(), QStringLiteral("Importuj"));
    QCOMPARE(dialog.se_header_count->maximum(), 1000);
    // Comma is off by default, which keeps a decimal such as "101,0" in one cell.
    QVERIFY(dialog.cb_Space->isChecked() && dialog.cb_Tab->isChecked() && dialog.cb_Semicolon->isChecked());
    QVERIFY(!dialog.cb_Comma->isChecked() && !dialog.cb_Other->isChecked());
}

void TtImportTest::theUserImportsTheExampleIntoANewProfile()
{
    odcinki[0].wezly.resize(1); // the profile shown holds a node: a new profile is preset
    TtImport dialog;
    const bool changed = run(dialog, "Nr X Y H\r\nS1 10 20 100.5\r\nS2 30 20 101,0\r\n", [&] {
        QVERIFY(dialog.cb_SkipHeader->isChecked());
        QCOMPARE(dialog.se_header_count->value(), 1);
        QVERIFY(dialog.rb_ToNewProfile->isChecked());
        // Three lines in the file less one skipped header leave 2.
        QCOMPARE(dialog.sb_Panel0->text(), QStringLiteral("2"));
        QCOMPARE(dialog.sb_Panel1->text(), QStringLiteral("pomiar.txt"));
        QCOMPARE(dialog.sag->columnCount(), 4);
        QCOMPARE(dialog.sag->item(0, 0)->text(), QStringLiteral("S1"));
        QCOMPARE(dialog.sag->item(1, 3)->text(), QStringLiteral("101,0"));
        QCOMPARE(dialog.lb_Columns->item(0)->text(), QString::fromUtf8("---- Wyczyść ----"));
        // Updating nodes becomes available only once the wez column is assigned.
        QVERIFY(!dialog.rb_UpdateNodes->isEnabled());
        assign(dialog, 0, LogicalColumn::wez);
        QVERIFY(dialog.rb_UpdateNodes->isEnabled());
        QCOMPARE(dialog.sag->horizontalHeaderItem(0)->text(), nazwy_kolumn[ColumnCode::wez]);
        QVERIFY(dialog.sag->horizontalHeaderItem(0)->font().bold());
        assign(dialog, 1, LogicalColumn::wsplx);
        assign(dialog, 2, LogicalColumn::wsply);
        // A double click assigns too.
        click_cell(dialog.sag, 0, 3);
        const int row = list_row(dialog.lb_Columns, LogicalColumn::ter);
        dialog.lb_Columns->scrollToItem(dialog.lb_Columns->item(row));
        const QPoint at = dialog.lb_Columns->visualItemRect(dialog.lb_Columns->item(row)).center();
        QTest::mouseClick(dialog.lb_Columns->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.lb_Columns->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(dialog.sag->horizontalHeaderItem(3)->text(), nazwy_kolumn[ColumnCode::ter]);
        QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(changed);
    // The new profile is appended at index 1 and becomes the active one.
    QCOMPARE(odcinki.size(), std::size_t(2));
    QCOMPARE(aktywny_profil, uint16_t(1));
    const std::vector<wezel> &w = odcinki[1].wezly;
    QCOMPARE(w.size(), std::size_t(2));
    QCOMPARE(w[0].wez, QStringLiteral("S1"));
    // "101,0" is read with the comma as decimal separator.
    QCOMPARE(w[1].ter.s1, 101.0);
    // The distance from (10, 20) to (30, 20) is 20, kept on the first of the two nodes.
    QCOMPARE(w[0].dlug, 20.0);
    QCOMPARE(ui_.fake.texts("hint"), QStringList{QString::fromUtf8("Zaimportowano dane do 2 węzłów.")});
    QVERIFY(tImport.lines.isEmpty()); // the file is let go with the dialog
}

void TtImportTest::separatorsAndSkipRowsChangeThePreview()
{
    TtImport dialog;
    run(dialog, "Nr|X\nA|1;2\nB|3;4\n", [&] {
        QCOMPARE(dialog.sag->columnCount(), 2); // "A|1" and "2"
        // With the semicolon off, no active separator occurs in "A|1;2", so the row stays whole.
        QTest::mouseClick(dialog.cb_Semicolon, Qt::LeftButton);
        QCOMPARE(dialog.sag->columnCount(), 1);
        dialog.e_OtherSeparatorValue->setFocus();
        // Typing a separator also ticks cb_Other, and the row now splits into "A" and "1;2".
        QTest::keyClick(dialog.e_OtherSeparatorValue, '|');
        QVERIFY(dialog.cb_Other->isChecked());
        QCOMPARE(dialog.sag->columnCount(), 2);
        QCOMPARE(dialog.sag->item(0, 1)->text(), QStringLiteral("1;2"));
        QTest::mouseClick(dialog.cb_SkipHeader, Qt::LeftButton);
        QCOMPARE(dialog.sag->item(0, 0)->text(), QStringLiteral("Nr"));
        QCOMPARE(dialog.sb_Panel0->text(), QStringLiteral("3"));
        dialog.se_header_count->setFocus();
        // Selecting the old value makes the typed 2 replace it instead of being added to its
        // digits.
        dialog.se_header_count->selectAll();
        QTest::keyClicks(dialog.se_header_count, "2");
        QVERIFY(!dialog.cb_SkipHeader->isChecked());
        // Changing the count left the box unticked; ticking it applies the 2, so of three lines
        // only "B|3;4" remains.
        QTest::mouseClick(dialog.cb_SkipHeader, Qt::LeftButton);
        QCOMPARE(dialog.sag->item(0, 0)->text(), QStringLiteral("B"));
        QCOMPARE(dialog.sb_Panel0->text(), QStringLiteral("1"));
    });
}

void TtImportTest::cancelImportsNothing()
{
    TtImport dialog;
    const bool changed = run(dialog, "S1 1\nS2 2\n", [&] {
        QVERIFY(dialog.rb_ToCurrentProfile->isChecked()); // the profile shown is empty
        // Assigned before cancelling, so that there is a choice to throw away.
        assign(dialog, 1, LogicalColumn::ter);
        QTest::mouseClick(dialog.b_Cancel, Qt::LeftButton);
    });
    QVERIFY(!changed);
    QVERIFY(odcinki[0].wezly.empty());
    QCOMPARE(zmiany_niezapisane, uint8_t(0));
}

// A list entry clicked once assigns nothing, as the header shows; "Importuj" then added a
// node for every row, with no name, no coordinates and terrain 0, and reported "Zaimportowano
// dane do 15 węzłów". Now it says what is missing and the user stays in the dialog.
void TtImportTest::aListEntryPickedOnceAssignsNothingAndImportsNothing()
{
    // Row 1 becomes "S1;5101,00;3000,50;152,11" and row 15 "S15;5115,00;3000,50;152,25".
    QByteArray file = "Nr;X;Y;H\r\n";
    for (int i = 1; i <= 15; ++i)
        file += "S" + QByteArray::number(i) + ";5" + QByteArray::number(100 + i) + ",00;3000,50;152,"
                + QByteArray::number(10 + i) + "\r\n";
    TtImport dialog;
    const bool changed = run(dialog, file, [&] {
        QVERIFY(dialog.rb_ToCurrentProfile->isChecked());
        click_cell(dialog.sag, 0, 0);
        // assign() is not used here because it would also press Enter.
        const int row = list_row(dialog.lb_Columns, LogicalColumn::wez);
        QTest::mouseClick(dialog.lb_Columns->viewport(), Qt::LeftButton, {},
                          dialog.lb_Columns->visualItemRect(dialog.lb_Columns->item(row)).center());
        QVERIFY(dialog.sag->horizontalHeaderItem(0)->text().isEmpty()); // nothing assigned yet
        QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // The refused import gives one notice, adds no node and shows no hint.
        QCOMPARE(ui_.fake.texts("notice").size(), 1);
        QVERIFY(odcinki[0].wezly.empty());
        QVERIFY(ui_.fake.texts("hint").isEmpty());

        // Enter on the entry assigns it; now the import goes ahead.
        QTest::keyClick(dialog.lb_Columns, Qt::Key_Return);
        QCOMPARE(dialog.sag->horizontalHeaderItem(0)->text(), nazwy_kolumn[ColumnCode::wez]);
        QTest::mouseClick(dialog.b_OK, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    });
    QVERIFY(changed);
    QCOMPARE(odcinki[0].wezly.size(), std::size_t(15));
    // Rows keep their file order, so index 14 holds the last name.
    QCOMPARE(odcinki[0].wezly[14].wez, QStringLiteral("S15"));
    QCOMPARE(ui_.fake.texts("hint"), QStringList{QString::fromUtf8("Zaimportowano dane do 15 węzłów.")});
    // The import is one undo step.
    QCOMPARE(cofnij(), 0);
    // A single cofnij() removes all fifteen nodes.
    QVERIFY(odcinki[0].wezly.empty());
}

void TtImportTest::screenshot()
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    // Without a target folder the test is skipped, not failed.
    if (folder.isEmpty())
        QSKIP("TRASOMAT_SCREENSHOTS is not set");
    TtImport dialog;
    run(dialog, "Nr X Y H\nS1 10 20 100.5\nS2 30 20 101,0\nS3 52 25 101,4\n", [&] {
        assign(dialog, 0, LogicalColumn::wez);
        assign(dialog, 3, LogicalColumn::ter);
        // save() returns false if the picture cannot be written, for instance when the folder does
        // not exist, and that fails the test.
        QVERIFY(dialog.grab().save(QDir(folder).filePath("text-import.png")));
    });
}

QTEST_MAIN(TtImportTest)
#include "ttimport_test.moc"
