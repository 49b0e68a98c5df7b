/*
 * Drives the modal annotation table windows with keys, clipboard pastes and menu actions, then
 * checks that the edits reach the global odcinki. A test puts its records there before it builds
 * the editor and window, since the window shows what the profile holds. window_waits::answer_modal
 * takes one callback that opens the window and one that works in it. Where a checked flag is set
 * at the end of the second, it proves that the callback ran through, because a failed check only
 * returns from the function it stands in.
 */
#include "annotations/placed_profile_support.h"
#include "annotations/table_editors.h"
#include "annotations/ui/dialog_test_support.h"
#include "annotations/ui/table_editor_windows.h"
#include "annotations/ui/tgeo.h"
#include "core/model/kept_lines.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "global_state_support.h"
#include "platform/clipboard.h"
#include "platform/ui.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

// Types `text` into cell (row, col) of the table as the user does: the cursor to the cell,
// the characters, Enter.
void type(QTableWidget *grid, int row, int col, const QString &text)
{
    grid->setCurrentCell(row, col);
    // The grid gets only the first character, which opens the cell editor and lands in it; the
    // rest must go to that editor. For "160" the grid takes "1" and the editor "60".
    QTest::keyClicks(grid, text.left(1));
    QLineEdit *editor = open_cell_editor(grid);
    // A failure here returns from this helper alone; the calling test is marked as failed but goes
    // on.
    QVERIFY(editor);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // Enter commits through the event loop, so without this the caller could compare the data
    // before the new value arrives.
    QCoreApplication::processEvents();
}

} // namespace

class TableEditorWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        reset_global_state();
        ui.emplace();
        clipboard.emplace();
        odcinki = {placed_profile()};
        // Has to follow the line that fills odcinki, as it recomputes the profile stored there.
        // Records that a test adds later are not part of this run.
        przelicz(0, false, GridSlot::all());
    }
    void cleanup()
    {
        clipboard.reset();
        ui.reset();
        reset_global_state();
    }

    // Builds a tube from an empty table: the first typed value creates the record, the drop list
    // supplies the node, and the distance 3 gets the tube flagged as beyond the profile.
    void tubesTypedAndMarkedBeyondTheProfile()
    {
        TubeEditor editor;
        AnnotationDialog window(editor);
        bool checked = false;
        QVERIFY(window_waits::answer_modal([&] { window.open_editor(); }, window,
                                                  [&] {
            QTableWidget *grid = window.table();
            type(grid, 0, tube_columns::srednica, "160");
            // Typing in row 0 must have made the record; the check also guards the later uses of
            // oslonowe[0].
            QCOMPARE(int(odcinki[0].oslonowe.size()), 1);
            type(grid, 0, tube_columns::dlugosc, "-5");
            // the node from the drop list: typing in the node cell shows it, Enter applies
            grid->setCurrentCell(0, tube_columns::node);
            QTest::keyClicks(grid, "S");
            // Polls instead of checking once, so the list may also appear a little after the key.
            QTRY_VERIFY(window.drop_list()->isVisible());
            QLineEdit *node_editor = open_cell_editor(grid);
            QVERIFY(node_editor);
            QTest::keyClick(node_editor, Qt::Key_Return);
            QCOMPARE(odcinki[0].oslonowe[0].wezel_id, uint16_t(1));
            type(grid, 0, tube_columns::odleglosc, "3");
            // The flag has to show in two places: in the record, and in the cell as bold type with
            // a tooltip.
            QVERIFY(odcinki[0].oslonowe[0].poza_profilem);
            QVERIFY(grid->item(0, tube_columns::odleglosc)->font().bold());
            QCOMPARE(grid->item(0, tube_columns::odleglosc)->toolTip(), QString::fromUtf8("Rura osłonowa wychodzi poza profil"));
            checked = true;
        }));
        QVERIFY(checked);
    }

    void terrainPasteOfANonNumberIsRefusedAndHatchingIsKept()
    {
        teren_opis d;
        d.opis = "droga";
        odcinki[0].opisy_terenu = {d};
        TerrainDescEditor editor;
        TerrainDescDialog window(editor);
        bool checked = false;
        QVERIFY(window_waits::answer_modal([&] { window.open_editor(); }, window,
                                                  [&] {
            QTableWidget *grid = window.table();
            QCOMPARE(window.cb_TerrainHatchingAs->currentIndex(), 0);
            grid->setCurrentCell(0, terrain_columns::dlugosc);
            clipboard->fake.content = "12m";
            // The paste goes to the current cell, set two lines above. "12m" is not a number, so
            // the message quotes it and the length stays 0; "12.5" then goes in as 12.5.
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(ui->fake.texts("error"), QStringList{"Niepoprawny format danych: \r\" 12m \""});
            QCOMPARE(odcinki[0].opisy_terenu[0].dlugosc, 0.0);
            clipboard->fake.content = "12.5";
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(odcinki[0].opisy_terenu[0].dlugosc, 12.5);
            window.cb_TerrainHatchingAs->setCurrentIndex(1);
            // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so
            // the test sends the signal itself.
            emit window.cb_TerrainHatchingAs->activated(1);
            QCOMPARE(odcinki[0].domysl_typ_kresk, uint8_t(1));
            checked = true;
        }));
        QVERIFY(checked);
    }

    // A "+" in the geo cell stands for a section without layers and "..." for one that has them;
    // Enter on the cell opens the soil profile window.
    void geoCellOpensTheSoilProfile()
    {
        przekroj p = blank_entry(przekroj{});
        p.nazwa = "A-A";
        p.wezel_id = 1;
        p.odleglosc = 10.0;
        odcinki[0].przekroje = {p};
        CrossSectionEditor editor;
        CrossSectionDialog window(editor);
        bool checked = false;
        QVERIFY(window_waits::answer_modal([&] { window.open_editor(); }, window,
                                                  [&] {
            QTableWidget *grid = window.table();
            QCOMPARE(cell_text(grid, 0, cross_section_columns::geo), QString("+"));
            // The Enter key starts a second modal window inside the first, so the key click
            // returns only after b_OK in the inner callback has closed it.
            QVERIFY(window_waits::answer_modal([&] { grid->setCurrentCell(0, cross_section_columns::geo); QTest::keyClick(grid, Qt::Key_Return); }, window.soil_profile(),
                                                      [&] {
                window.soil_profile().add_layer(false, false);
                window.soil_profile().b_OK->click();
            }));
            // One layer was added, so the string holds one name and one \x1E, which ends a layer's
            // entry.
            QCOMPARE(odcinki[0].przekroje[0].geo1, QString::fromUtf8("grunt próchniczy\x1E"));
            QCOMPARE(cell_text(grid, 0, cross_section_columns::geo), QString("..."));
            checked = true;
        }));
        QVERIFY(checked);
    }

    // Italic type marks a boundary with automat 1. The popup's action switches it to 0, and the
    // cell must lose its italics in the same step.
    void automaticBoundariesFromThePopup()
    {
        granica_opis b;
        b.opis_lewy = "12/3";
        b.automat = 1;
        odcinki[0].granice = {b};
        BoundaryEditor editor;
        BoundaryDialog window(editor);
        bool checked = false;
        QVERIFY(window_waits::answer_modal([&] { window.open_editor(); }, window,
                                                  [&] {
            QTableWidget *grid = window.table();
            QVERIFY(grid->item(0, 1)->font().italic());
            grid->setCurrentCell(0, 1);
            window.mi_Automatic->trigger();
            QVERIFY(!grid->item(0, 1)->font().italic());
            QCOMPARE(odcinki[0].granice[0].automat, uint8_t(0));
            checked = true;
        }));
        QVERIFY(checked);
    }

    void closingTheOrdinatesRecomputesTheProfile()
    {
        rzedne_npm r;
        r.rzedna1 = r.rzedna2 = 105.0;
        // The ordinate has to belong to the existing terrain, because that is the line searched
        // below.
        r.linia = rzedne_npm::existing_terrain;
        r.wezel_id = 1;
        r.odleglosc = 20.0;
        odcinki[0].rzedne = {r};
        OrdinateEditor editor;
        OrdinateDialog window(editor);
        // The test calls no recompute of its own, so the new vertex can only come from closing the
        // window with Escape.
        QVERIFY(window_waits::answer_modal([&] { window.open_editor(); }, window,
                                                  [&] { QTest::keyClick(window.table(), Qt::Key_Escape); }));
        bool vertex = false;
        // The ordinate 20 past node 1 is looked for at 120 on the kept line, with the height 105
        // typed into the record.
        for (const teren &v : kept_terrain_line(0, line_mode::existing_terrain, odcinki))
            vertex = vertex || (v.odl == 120.0 && v.wart.s1 == 105.0);
        QVERIFY(vertex);
    }

private:
    // Qt Test runs all tests on one object, so the fakes are optionals that init creates and
    // cleanup ends; plain members would last for the whole run.
    std::optional<platform::ScopedScriptedUi> ui;
    std::optional<platform::ScopedFakeClipboard> clipboard;
};

QTEST_MAIN(TableEditorWindowsTest)
#include "table_editor_windows_test.moc"
