/*
 * Works the TtGeo dialog through list double clicks, grid keys and buttons, and checks what it
 * writes to the cross-section in odcinki. Two tests run it as a modal window with edytuj, whose
 * result tells whether the data was accepted; the other two load it with wczytaj and need no modal
 * loop. The grid's columns 0, 1 and 2 end up in geo1, geo3 and geo2, with \x1E after each layer's
 * value. init provides the one section that the indices 0, 0 address.
 */
#include "annotations/ui/tgeo.h"
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "annotations/ui/dialog_test_support.h"
#include "global_state_support.h"
#include "platform/locale.h"
#include "platform/shell.h"
#include "platform/ui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

namespace {

// F2 opens the editor without using up a character, so the whole text goes through the editor,
// which may change or refuse single keys.
void type_into_cell(QTableWidget *grid, int row, int col, const QString &text)
{
    grid->setCurrentCell(row, col);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    QLineEdit *editor = open_cell_editor(grid);
    QVERIFY(editor);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the edit through the event loop
}

void double_click_item(QListWidget *list, int row, Qt::KeyboardModifiers keys)
{
    // Making the row current scrolls it into view, so that the centre of its rectangle lies inside
    // the viewport that gets the click.
    list->setCurrentRow(row);
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, keys, r.center());
}

} // namespace

class TtGeoTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        reset_global_state();
        ui.emplace();
        QVERIFY(dir.isValid());
        // Points the configuration at the temporary folder, so a soil list file exists only when a
        // test writes one. The slash is needed because file paths are appended to this string.
        katalog_konfiguracji = dir.path() + "/";
        odcinek o;
        // The test with the bad water depth relies on this entry starting with woda at
        // groundwater_not_given.
        przekroj p = blank_entry(przekroj{});
        p.nazwa = "A-A";
        o.przekroje = {p};
        odcinki = {o};
    }
    void cleanup()
    {
        ui.reset();
        reset_global_state();
    }

    // A plain double click fills the current layer, one with Ctrl adds a second soil to it, and
    // one with Shift starts a new layer. So piasek, then glina with Ctrl, gives "piasek, glina"
    // and "P, G".
    void listGesturesTypingAndOkWriteTheSection()
    {
        // With the comma as separator the grid and the water box show "3,5" and "2,5", while woda
        // is stored as the number 2.5.
        platform::set_decimal_separator(',');
        TtGeo geo;
        bool checked = false;
        bool answer = false;
        QVERIFY(window_waits::answer_modal([&] { answer = geo.edytuj(0, 0); }, geo,
                                                  [&] {
            QList<QListWidgetItem *> found = geo.lb_SoilType->findItems("piasek|P", Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            const int piasek = geo.lb_SoilType->row(found[0]);
            const int glina = geo.lb_SoilType->row(geo.lb_SoilType->findItems("glina|G", Qt::MatchExactly)[0]);
            double_click_item(geo.lb_SoilType, piasek, Qt::NoModifier);
            QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 0), QString("piasek"));
            QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 1), QString("0"));
            QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 2), QString("P"));
            double_click_item(geo.lb_SoilType, glina, Qt::ControlModifier);
            QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 0), QString("piasek, glina"));
            QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 2), QString("P, G"));
            double_click_item(geo.lb_SoilType, glina, Qt::ShiftModifier);
            QCOMPARE(geo.sag_SoilProfile->rowCount(), 2);
            QCOMPARE(cell_text(geo.sag_SoilProfile, 1, 0), QString("glina"));

            type_into_cell(geo.sag_SoilProfile, 1, 1, "3.5x"); // "." typed as the separator, "x" refused
            QCOMPARE(cell_text(geo.sag_SoilProfile, 1, 1), QString("3,5"));
            geo.e_WaterAOD->setFocus();
            QTest::keyClicks(geo.e_WaterAOD, "2.5");
            checked = true;
            geo.b_OK->click();
        }));
        QVERIFY(answer);
        QVERIFY(checked);
        const przekroj &p = odcinki[0].przekroje[0];
        QCOMPARE(p.geo1, QString::fromUtf8("piasek, glina\x1Eglina\x1E"));
        // The literal is split because a hex escape takes every hex digit that follows: "\x1E3"
        // would be read as one longer escape.
        QCOMPARE(p.geo3, QString::fromUtf8("0\x1E" "3,5\x1E"));
        QCOMPARE(p.geo2, QString::fromUtf8("P, G\x1EG\x1E"));
        QCOMPARE(p.woda, 2.5);
        // The grid keeps one empty row after closing; the layers now live only in the section's
        // strings.
        QCOMPARE(geo.sag_SoilProfile->rowCount(), 1);
        QCOMPARE(cell_text(geo.sag_SoilProfile, 0, 0), QString()); // "closing empties the cells"

        // The next showing brings the layers back with the system separator.
        geo.wczytaj(0, 0);
        QCOMPARE(geo.sag_SoilProfile->rowCount(), 2);
        QCOMPARE(cell_text(geo.sag_SoilProfile, 1, 1), QString("3,5"));
        QCOMPARE(geo.e_WaterAOD->text(), QString("2,5"));
    }

    void badWaterKeepsTheDialogOpenAndWritesNothing()
    {
        TtGeo geo;
        bool checked = false;
        bool answer = false;
        // The result is negated, so answer becomes true when edytuj reports that nothing was
        // accepted.
        QVERIFY(window_waits::answer_modal([&] { answer = !geo.edytuj(0, 0); }, geo,
                                                  [&] {
            geo.add_layer(false, false);
            geo.e_WaterAOD->setFocus();
            QTest::keyClicks(geo.e_WaterAOD, "-");
            // A lone "-" is no number: OK shows one error, leaves the window open and does not
            // write the added layer either.
            geo.b_OK->click();
            QVERIFY(geo.isVisible());
            QCOMPARE(ui->fake.texts("error").size(), 1);
            QVERIFY(odcinki[0].przekroje[0].geo1.isEmpty());
            checked = true;
            // The refused OK left the modal loop running, so Cancel has to end it.
            geo.b_Cancel->click();
        }));
        QVERIFY(answer);
        QVERIFY(checked);
        QCOMPARE(odcinki[0].przekroje[0].woda, groundwater_not_given);
    }

    void gridKeysAddInsertAndDeleteRows()
    {
        TtGeo geo;
        geo.wczytaj(0, 0);
        geo.show();
        QTableWidget *grid = geo.sag_SoilProfile;
        grid->setCurrentCell(0, 0);
        grid->setFocus();
        // Down on the last row appends an empty one.
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->rowCount(), 2);
        type_into_cell(grid, 1, 0, "torf");
        // Insert puts an empty row at the cursor and pushes "torf" from row 1 to row 2.
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(cell_text(grid, 2, 0), QString("torf"));
        QCOMPARE(cell_text(grid, 1, 0), QString());
        // Three deletes meet three rows, yet one row stays: the last one is only emptied, so the
        // grid never runs out of rows.
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(cell_text(grid, 0, 0), QString());

        // A cell takes at most 64 characters; of the 70 typed, the last 6 are dropped.
        type_into_cell(grid, 0, 0, QString(70, QChar(u'n')));
        QCOMPARE(cell_text(grid, 0, 0).size(), 64);
    }

    void listFileReplacesTheBuiltInListAndStaysWhenDeleted()
    {
        QVERIFY(QDir(dir.path()).mkpath("lang"));
        const QString path = dir.path() + "/lang/geo_polski.txt";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The byte order mark and the \r must not reach the items, since the first text is
        // compared exactly. The line end after the last entry must not add a third item.
        f.write(QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("łupek|Łp\r\nmuł|M\r\n").toUtf8());
        // Closing flushes the buffered bytes, so wczytaj reads the complete file.
        f.close();
        TtGeo geo;
        // The constructor leaves the built-in list in place although the file exists by now; the
        // file is read by wczytaj.
        QCOMPARE(geo.lb_SoilType->count(), 36);
        geo.wczytaj(0, 0);
        QCOMPARE(geo.lb_SoilType->count(), 2);
        QCOMPARE(geo.lb_SoilType->item(0)->text(), QString::fromUtf8("łupek|Łp"));

        // Records the request to open the file instead of passing it to the desktop.
        platform::ScopedFakeShell shell;
        geo.b_EditList->click();
        QCOMPARE(shell.fake.requests, QStringList{"file:" + path});

        QVERIFY(QFile::remove(path));
        geo.wczytaj(0, 0);
        QCOMPARE(geo.lb_SoilType->count(), 2); // "the list of the earlier showing stays"
        geo.b_EditList->click();
        QCOMPARE(shell.fake.requests.size(), 1); // "no file, nothing to edit"
    }

private:
    std::optional<platform::ScopedScriptedUi> ui;
    // One folder serves the whole run, so a file left in it by one test would still be there for
    // the next.
    QTemporaryDir dir;
};

QTEST_MAIN(TtGeoTest)
#include "tgeo_test.moc"
