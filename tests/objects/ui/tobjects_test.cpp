/*
 * Drives the object browser and the object property editor through real widget events, each test
 * starting from a fresh temporary configuration folder filled with the shipped catalogue and from
 * the sample project. A modal window blocks its caller, so each test passes two functions to the
 * waiting helper: one opens the window, the other acts on it while it is open. Results are then
 * read from the widgets, from the global window state behind them, from the global project and
 * from the saved file. Since all of that state is shared, the setup and teardown around each test
 * have to reset it.
 */
#include "core/model/project_state.h"
#include "trasomat_paths.h"
#include "core/objects/node_lookup.h"
#include "core/state/folders.h"
#include "core/state/sg1_state.h"
#include "files/open_save/project_open.h"
#include "global_state_support.h"
#include "objects/default_catalogue.h"
#include "objects/object_library.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "objects/ui/tobjectprop.h"
#include "objects/ui/tobjects.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

void save_screenshot(QWidget *window, const QString &name)
{
    // With the variable unset or empty no picture is taken, so ordinary runs write nothing. The
    // result of saving is ignored: a picture that cannot be written does not fail a test.
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + "/" + name + ".png");
}

} // namespace

class TtObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void browsesTheShippedCatalogueWithKeysAndSearch();
    void okInPickModePutsAManholeIntoTheNode();
    void previewOpensTheEditorWhichSavesTheFile();
    void editorTakesTypedValuesAndTheKindFromItsList();

private:
    // Held as optionals so that every test gets new objects: emplace builds them in init and reset
    // destroys them in cleanup, which also removes the folder from the disk.
    std::optional<QTemporaryDir> dir_;
    std::optional<platform::ScopedScriptedUi> ui_;
};

void TtObjectsTest::init()
{
    reset_global_state();
    dir_.emplace();
    ui_.emplace();
    // The folder must exist before its path is taken, and the path is set before the catalogue is
    // installed and the project opened.
    katalog_konfiguracji = dir_->path() + "/";
    QVERIFY(install_default_catalogue(shipped_catalogue_folder("/nonexistent"), object_library_folder()));
    QVERIFY(otworz(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs"));
    biezacy_projekt.studzienki.clear(); // the sample's own manholes: the tests count those they add
    aktywny_profil = 0;
}

void TtObjectsTest::cleanup()
{
    // Torn down in the reverse order of init.
    ui_.reset();
    dir_.reset();
    reset_global_state();
}

void TtObjectsTest::browsesTheShippedCatalogueWithKeysAndSearch()
{
    TtObjects browser;
    // A failed check inside the lambda returns from the lambda only, so this flag, set after the
    // last check, shows that the whole script ran.
    bool checked = false;
    // decltype does not evaluate its operand: the window is not opened here, only the result type
    // is taken.
    decltype(browser.run(1, QString())) answer{};
    QVERIFY(window_waits::answer_modal([&] { answer = browser.run(1, QString()); }, browser,
                                              [&] {
        QVERIFY(browser.lb_Kinds->count() >= 7);
        const QStringList kinds = tObjectsWindow.lb_Kinds.Items;
        // The row is looked up by the kind's name, so the test does not depend on the order of the
        // kinds.
        browser.lb_Kinds->setCurrentRow(int(kinds.indexOf("sump")));
        QCOMPARE(browser.lb_Objects->count(), 9);
        QTest::keyClicks(browser.e_Search, "betonowa");
        QCOMPARE(browser.lb_Objects->count(), 3); // two concrete manholes and the water-meter chamber
        QCOMPARE(browser.l_Found->text(), QString("Znaleziono: 3 oraz ukrytych: 0"));
        // The keys go to the search field, yet they move the selection in the list: with three
        // objects found, Ctrl+Down ends on the last row, 2, and Ctrl+Up on row 0.
        QTest::keyClick(browser.e_Search, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(browser.lb_Objects->currentRow(), 2);
        QTest::keyClick(browser.e_Search, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(browser.lb_Objects->currentRow(), 0);
        QVERIFY(browser.sb->text().endsWith(".tso"));
        browser.e_Search->clear();
        QTest::keyClick(browser.e_Search, Qt::Key_Backspace);
        // The search text is also held in the window state, so it is emptied there too and the
        // objects are listed again before another kind is chosen.
        tObjectsWindow.e_Search.clear();
        tObjectsWindow.odswiez_obiekty();
        browser.lb_Kinds->setCurrentRow(int(kinds.indexOf("pipe")));
        save_screenshot(&browser, "tobjects");
        checked = true;
        browser.b_OK->click();
    }));
    QCOMPARE(answer, int(QDialog::Accepted));
    QVERIFY(checked);
    QVERIFY(biezacy_projekt.typoszeregi.size() == 3); // browse mode: the sample's own three, nothing added
    QVERIFY(biezacy_projekt.studzienki.empty());
}

void TtObjectsTest::okInPickModePutsAManholeIntoTheNode()
{
    // The second row below the fixed ones, which stands for node 1 of section 0 in the checks at
    // the end.
    sg1.Row = sg1.FixedRows + 1;
    TtObjects browser;
    decltype(browser.run(0, "sump")) answer{};
    QVERIFY(window_waits::answer_modal([&] { answer = browser.run(0, "sump"); }, browser,
                                              [&] {
        QCOMPARE(tObjectsWindow.selected_kind(), QString("sump"));
        // visualItemRect gives viewport coordinates, so the clicks are sent to the viewport and
        // not to the list itself.
        const QRect second = browser.lb_Objects->visualItemRect(browser.lb_Objects->item(1));
        QTest::mouseClick(browser.lb_Objects->viewport(), Qt::LeftButton, {}, second.center());
        // The double click alone accepts the window; OK is never pressed.
        QTest::mouseDClick(browser.lb_Objects->viewport(), Qt::LeftButton, {}, second.center());
    }));
    QCOMPARE(answer, int(QDialog::Accepted));
    QCOMPARE(biezacy_projekt.studzienki.size(), size_t(1));
    QCOMPARE(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), int16_t(0));
    QCOMPARE(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, odcinki[0].wezly[1].wez);
}

void TtObjectsTest::previewOpensTheEditorWhichSavesTheFile()
{
    TtObjects browser;
    bool edited = false;
    decltype(browser.run(1, QString())) answer{};
    QVERIFY(window_waits::answer_modal([&] { answer = browser.run(1, QString()); }, browser,
                                              [&] {
        browser.lb_Kinds->setCurrentRow(int(tObjectsWindow.lb_Kinds.Items.indexOf("sump")));
        browser.lb_Objects->setCurrentRow(0);
        // Taken before the editor opens and captured by value, so the saved file can be read back
        // by its path.
        const QString file = tObjectsWindow.selected_file();
        // A second modal window inside the first: the click returns only once the editor is
        // closed, which the inner script does with Cancel after saving.
        const bool previewed = window_waits::when_modal<TtObjectProp>([&] { browser.tb_Preview->click(); }, [&, file](TtObjectProp &opened) {
            TtObjectProp *editor = &opened;
            QVERIFY(editor->tb_Save->isEnabled());
            QVERIFY(!editor->tb_Open->isEnabled());
            QCOMPARE(editor->sag_ObjectProps->item(13, 1)->text(), QString("1.2")); // the pump station DN1200
            tObjectProp.take_cell(2, "Studnia DN1000 zmieniona");
            save_screenshot(editor, "tobjectprop_manhole");
            editor->tb_Save->click();
            // Read from the disk while the editor is still open, so it is the Save button that
            // wrote the new name, not the closing.
            QCOMPARE(platform::ProfileFile::load(file).read("object", "name"), QString("Studnia DN1000 zmieniona"));
            edited = true;
            editor->b_Cancel->click();
        });
        QVERIFY(previewed);
        // The new name is 24 characters long; whatever the list shows after it is left out of the
        // comparison.
        QCOMPARE(browser.lb_Objects->item(0)->text().left(24), QString("Studnia DN1000 zmieniona"));
        browser.b_Cancel->click();
    }));
    QCOMPARE(answer, int(QDialog::Rejected));
    QVERIFY(edited);
}

void TtObjectsTest::editorTakesTypedValuesAndTheKindFromItsList()
{
    TtObjectProp editor;
    bool checked = false;
    QVERIFY(window_waits::answer_modal([&] { editor.run_project("sump", -1); }, editor,
                                              [&] {
        QTableWidget *grid = editor.sag_ObjectProps;
        grid->setFocus();
        grid->setCurrentCell(13, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        // The line edit is a child of the grid that F2 creates for the current cell, so it can be
        // looked up only now.
        auto *line = grid->findChild<QLineEdit *>();
        QVERIFY(line);
        line->selectAll();
        // The comma becomes a dot and the last two characters are refused, which leaves 1.5.
        QTest::keyClicks(line, "1,5x|");
        QCOMPARE(line->text(), QString("1.5"));
        QTest::keyClick(line, Qt::Key_Return);
        // The cell shows 1.5 while the working manhole keeps 1500, a thousand times as much. The
        // check is retried while events run, as the value may arrive after the key press.
        QTRY_COMPARE(tObjectProp.robocza_studzienka.diameter, uint16_t(1500));
        grid->setCurrentCell(22, 1);
        // In this row Return opens a list instead of a line edit; Down and Return then take the
        // next entry, which changes both the stored letter and the cell's text.
        QTest::keyClick(grid, Qt::Key_Return);
        QVERIFY(editor.lb_listy->isVisible());
        QTest::keyClick(editor.lb_listy, Qt::Key_Down);
        QTest::keyClick(editor.lb_listy, Qt::Key_Return);
        QCOMPARE(tObjectProp.robocza_studzienka.kind, QChar('r'));
        QCOMPARE(grid->item(22, 1)->text(), QString("rozdzielcza"));
        grid->setCurrentCell(24, 1);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(tObjectProp.robocza_studzienka.without_bottom, uint8_t(1));
        save_screenshot(&editor, "tobjectprop_edit");
        checked = true;
        editor.b_Cancel->click();
    }));
    QVERIFY(checked);
}

// The class is declared in a .cpp file, so the code moc generates for it has to be included here,
// after the declaration.
QTEST_MAIN(TtObjectsTest)
#include "tobjects_test.moc"
