/*
 * Drives the options dialog and its colour and media choosers with simulated clicks and keys, and
 * checks what reaches the shared globals. init() puts those globals and the scripted answers back
 * before each test, so a test sets up only what it needs on top. A modal window holds up its
 * caller, so window_waits takes two functions: one opens the window, the other works in it and
 * must close it. The grid helpers count rows from 1, as the state grids in topcje do, while direct
 * Qt calls count from 0.
 */
#include "core/model/project_state.h"
#include "trasomat_paths.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "core/helpers/number_helpers.h"
#include "files/language/caption_table.h"
#include "files/options_dialog/topcje_actions.h"
#include "files/language/language.h"
#include "files/language/language_file.h"
#include "files/language/ui/window_translator.h"
#include "files/rules/user_rules.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_registry.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/ui/option_grid.h"
#include "files/ui/ttkolory.h"
#include "files/ui/ttmedia.h"
#include "files/ui/ttopcje.h"
#include "global_state_support.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"
#include "platform/ui.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Changes what a control shows, as a user would, so that it differs from before.
bool change(QWidget *widget, platform::ScriptedUi &ui)
{
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        box->setChecked(!box->isChecked());
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
        // Cutting to one below maxLength leaves room for the added digit, which a full field would
        // drop: with a limit of 4, "1234" becomes "1237" and "12" becomes "127". The max() is for
        // a limit of 0, since left(-1) would return the whole text.
        edit->setText(edit->text().left(std::max(edit->maxLength() - 1, 0)) + "7");
        return true;
    }
    if (auto *box = qobject_cast<QComboBox *>(widget)) {
        // There must be a second entry to move to; index 1 then goes to 0 and any other index to
        // 1.
        if (box->count() < 2)
            box->addItem("extra");
        box->setCurrentIndex(box->currentIndex() == 1 ? 0 : 1);
        return true;
    }
    if (auto *spin = qobject_cast<QSpinBox *>(widget)) {
        // setValue() holds a number within the range, so one more than the maximum would change
        // nothing; at the maximum the value goes to the minimum instead.
        spin->setValue(spin->value() == spin->maximum() ? spin->minimum() : spin->value() + 1);
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        // Checking a button that is off switches off the one that was on, so the group's choice
        // changes. A group without such a button returns false, which the round-trip test reports
        // with the control's name.
        for (QRadioButton *button : group->findChildren<QRadioButton *>())
            if (!button->isChecked()) {
                button->setChecked(true);
                return true;
            }
        return false;
    }
    if (auto *panel = qobject_cast<QPushButton *>(widget)) {
        // The colour is queued before the click, because it is the click that asks for one.
        ui.colour_choices.push_back(QColor(12, 34, 56));
        panel->click();
        return true;
    }
    // A control of a kind not handled above counts as unchanged, so binding a new kind of control
    // fails the round-trip test until it gets a branch here.
    return false;
}

// Only the row is shifted: cell(grid, 1, 2) is Qt's item (0, 2). The state grids name the same
// cell as cell(2, 1), column first.
QTableWidgetItem *cell(OptionGrid *grid, int row, int col) { return grid->item(row - 1, col); }

// A double click as the mouse makes it: a click, then the second press that the system
// reports as a double click.
void double_click(QTableWidget *grid, QTableWidgetItem *item)
{
    // visualItemRect() is in the viewport's coordinates, so every mouse event here goes to the
    // viewport and not to the grid.
    const QPoint at = grid->visualItemRect(item).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent() returns only when the handlers are done, so a modal window opened straight from
    // the double click has closed before the release below is sent.
    QApplication::sendEvent(grid->viewport(), &event);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
}

void click_cell(OptionGrid *grid, int row, int col)
{
    grid->setFocus();
    const QRect rect = grid->visualItemRect(cell(grid, row, col));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
}

// Opens the cell's editor, types the text over it and presses Enter.
void type_into(OptionGrid *grid, int row, int col, const QString &text)
{
    grid->setFocus();
    grid->setCurrentCell(row - 1, col);
    grid->editItem(cell(grid, row, col));
    // The view makes its cell editor a child of the viewport, and only once editing has begun; no
    // editor here means that the cell did not open.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The selection makes the first typed key replace the old text. An empty text sends no key at
    // all, so Enter then hands back what the editor opened with.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Qt's item delegate queues the commit that Enter asks for, so the value reaches the state
    // only after a turn of the event loop.
    QCoreApplication::processEvents();
}

} // namespace

class TtopcjeTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controlsCarryTheirNamesAndTheTreeChoosesThePage();
    void everyControlRoundTripsThroughTheStateObject();
    void okTakesTheValuesBackCancelKeepsTheGlobals();
    void aFieldThatIsNoNumberIsNamedAndTheDialogStays();
    void aNumberBeyondTheMeasuresIsRefusedInEveryNumberField();
    void saveWritesTheSettingsFileAndCloses();
    void aDamagedSettingsFileChangesNothing();
    void layerGridKeys();
    void textClassWidthGetsItsPercent();
    void bandGridSwitchesAndKeys();
    void colourChooserOnTheLayerAndTextGrids();
    void mediaFilterFromTheTicks();
    void ruleGridAddsAndColours();
    void screenshots();

private:
    // One folder serves the whole run and goes with the test object, so a file that one test
    // writes is still there for the tests after it.
    QTemporaryDir dir_;
    platform::ScopedScriptedUi ui_;
};

void TtopcjeTest::init()
{
    // The reset comes before the assignments below, so that the two folder paths are set on top of
    // the fresh globals.
    reset_global_state();
    install_settings_blocks();
    katalog_konfiguracji = dir_.path() + "/";
    katalog_dokumentow = dir_.path() + "/docs/";
    // The scripted UI outlives each test: an answer left over would be taken by the next one, and
    // old messages would spoil its counts of errors and notices.
    ui_.fake.messages.clear();
    ui_.fake.answers.clear();
    ui_.fake.file_choices.clear();
    ui_.fake.colour_choices.clear();
    caption_table.clear();
}

void TtopcjeTest::controlsCarryTheirNamesAndTheTreeChoosesThePage()
{
    Ttopcje dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("topcje"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfiguracja"));
    QCOMPARE(dialog.PageControl1->count(), 17);
    const QStringList pages{"ts_Scale",     "ts_Table",     "ts_Lines",        "ts_Fonts",         "ts_Other",
                            "ts_DataTableColumns", "ts_CrossSection", "ts_Layers", "ts_AutoFill", "ts_Company",
                            "ts_Auto_list", "ts_AutoSave",  "ts_DrawingParams", "ts_DrawingParams2", "ts_DataTable",
                            "ts_Warnings",  "ts_Personnel"};
    // The pages are compared by position, so a page put in the middle fails at its own index even
    // if all the names are still there.
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(dialog.PageControl1->widget(i)->objectName(), pages[i]);
    // Node 1 is "Kadra", node 12 "Listy danych", counted over all nodes in tree order.
    dialog.select_node(1);
    // Nodes and pages are numbered differently: node 1 opens page 16 of the list above, and node
    // 12 opens page 10.
    QCOMPARE(dialog.PageControl1->currentWidget()->objectName(), QStringLiteral("ts_Personnel"));
    dialog.select_node(12);
    QCOMPARE(dialog.PageControl1->currentWidget()->objectName(), QStringLiteral("ts_Auto_list"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    // The click needs the item's place on screen. visualItemRect() is empty for an item under a
    // collapsed parent, so this branch has to be open when the dialog shows.
    QTreeWidgetItem *layers = dialog.tv_Config->topLevelItem(1)->child(0);
    QCOMPARE(layers->text(0), QStringLiteral("Warstwy"));
    QTest::mouseClick(dialog.tv_Config->viewport(), Qt::LeftButton, {},
                      dialog.tv_Config->visualItemRect(layers).center());
    QCOMPARE(dialog.PageControl1->currentWidget()->objectName(), QStringLiteral("ts_Layers"));
    for (const char *name : {"b_OK", "b_Cancel", "b_Default", "b_PreferencesOpen", "b_Save", "b_PreferencesSaveAs",
                             "sag_Layers", "sag_Lines", "sag_Fonts", "sag_CrossingsFonts", "sag_TableContent",
                             "sag_Rules", "sag_DataTable", "sb_ClearSettingsFile", "l_FileSettings", "cb_listy", "mm"})
        QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
}

void TtopcjeTest::everyControlRoundTripsThroughTheStateObject()
{
    // The fonts are set before the dialog is made and loaded, so that its font list has entries to
    // choose from.
    topcje.cb_fonts.Items = {"romans.shx", "Arial", "DejaVu Sans"};
    Ttopcje dialog;
    const QStringList names = dialog.bound_controls();
    // Guards the loop below: with an empty or much shortened list of names it would pass having
    // checked little or nothing.
    QVERIFY(names.size() > 120);
    for (const QString &name : names) {
        // First half, dialog to state: load() fills the controls, one of them is changed, and
        // store() must then alter the state.
        dialog.load();
        const TopcjeState before = topcje;
        QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(change(widget, ui_.fake), qPrintable(name));
        dialog.store();
        QVERIFY2(!(topcje == before), qPrintable(name + " changes no member of the state"));
        // State to dialog: the changed state shown again and taken back is the same.
        const TopcjeState changed = topcje;
        // The old state is shown first, so the control loses the value that change() left in it
        // and can get it back only from the second load(). For a tick box that was off: off is
        // shown, then on, the state goes back to off, and store() must turn it on again.
        topcje = before;
        dialog.load();
        topcje = changed;
        dialog.load();
        topcje = before;
        dialog.store();
        QVERIFY2(topcje == changed, qPrintable(name + " does not show its member"));
        // Each control starts from the same state, so a fault in one does not carry over to the
        // next.
        topcje = before;
    }
}

void TtopcjeTest::okTakesTheValuesBackCancelKeepsTheGlobals()
{
    Ttopcje dialog;
    // The spy counts over both showings: none after Cancel, one after OK.
    QSignalSpy applied(&dialog, &Ttopcje::options_applied);
    auto *gap = dialog.findChild<QLineEdit *>("e_odstep");
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.exec(), int(QDialog::Rejected)); }, dialog, [&] {
        gap->selectAll();
        QTest::keyClicks(gap, "3x3"); // the letter is refused
        QCOMPARE(gap->text(), QStringLiteral("33"));
        dialog.b_Cancel->click();
    }));
    // The field read 33 when Cancel closed the dialog; the global still holds the 15 it had after
    // the reset.
    QCOMPARE(int(opcja_odstep), 15);
    QCOMPARE(applied.count(), 0);

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.exec(), int(QDialog::Accepted)); }, dialog, [&] {
        QCOMPARE(gap->text(), QStringLiteral("15")); // each showing starts from the globals
        gap->selectAll();
        QTest::keyClicks(gap, "33");
        auto *rising = dialog.findChild<QCheckBox *>("cb_DropUp");
        rising->click();
        dialog.b_OK->click();
    }));
    QCOMPARE(int(opcja_odstep), 33);
    QCOMPARE(int(znak_spadku), -1);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.at(0).at(1).toBool(), true); // the slope sign changed: recompute
}

void TtopcjeTest::aFieldThatIsNoNumberIsNamedAndTheDialogStays()
{
    Ttopcje dialog;
    bool stayed = false;
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.exec(), int(QDialog::Accepted)); }, dialog, [&] {
        auto *wall = dialog.findChild<QLineEdit *>("e_SumpWallThickness");
        // setText() is not held back by a validator as typed keys are, so this text stays in the
        // field until OK looks at it.
        wall->setText("0.0.5"); // pasted
        dialog.b_OK->click();
        // Noted while the dialog runs, since by the time exec() returns it is hidden in any case.
        stayed = dialog.isVisible();
        // The test never chose this page: the refused OK brought the faulty field's page to the
        // front.
        QCOMPARE(dialog.PageControl1->currentWidget()->objectName(), QStringLiteral("ts_CrossSection"));
        wall->setText("0.08");
        dialog.b_OK->click();
    }));
    QVERIFY(stayed);
    const QStringList errors = ui_.fake.texts("error");
    // One error for two presses of OK: the corrected value went through without a message.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains("Grubość ścianki studzienki"), qPrintable(errors[0]));
    QCOMPARE(opcja_przekroj_grubosc_scianki, 0.08);
}

// The slope and the diameter every node appended takes, beyond the measures of a network
// (1e308 from the settings file), reached the project. A number so typed into any number
// field of the dialog that takes it is refused as a text that is no number, and the dialog
// stays on the field's page. Every field of the dialog that shows a number is one of the
// fields the dialog checks (option_number_edits): a number field left out of them takes any
// number.
void TtopcjeTest::aNumberBeyondTheMeasuresIsRefusedInEveryNumberField()
{
    Ttopcje dialog;
    QStringList unchecked, refused, typed;
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.exec(), int(QDialog::Accepted)); }, dialog, [&] {
        QStringList checked;
        for (const OptionNumberEdit &edit : option_number_edits())
            checked << edit.name;
        for (QLineEdit *edit : dialog.findChildren<QLineEdit *>()) {
            double v = 0.0;
            // A field counts as a number field if the text it shows right now parses as a number.
            // The line edit inside a spin box is left out, since the spin box keeps its own range.
            if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) &&
                parse_number_any_separator(edit->text(), &v) && !checked.contains(edit->objectName()))
                unchecked << edit->objectName();
        }
        for (const OptionNumberEdit &edit : option_number_edits()) {
            auto *field = dialog.findChild<QLineEdit *>(edit.name);
            QVERIFY2(field, edit.name);
            if (edit.integer)
                continue;
            const QString kept = field->text();
            field->selectAll();
            // Typed key by key, so that the field's length limit and validator act as they would
            // for a user.
            QTest::keyClicks(field, "10000000000000000"); // 1e16
            if (field->text() != "10000000000000000")
                continue; // the field takes fewer digits
            typed << edit.name;
            dialog.b_OK->click();
            // Being refused takes both: the dialog is still open, and the page in front is the one
            // that holds this field.
            if (dialog.isVisible() && dialog.PageControl1->currentWidget()->isAncestorOf(field))
                refused << edit.name;
            // The good text goes back before the next field is tried, so that each OK meets only
            // the one bad number just typed and gives one error.
            field->setText(kept);
        }
        dialog.b_OK->click();
    }));
    QVERIFY2(unchecked.isEmpty(), qPrintable(unchecked.join(", ")));
    // Without this, two empty lists would compare as equal below and the test would pass with no
    // field tried.
    QVERIFY2(typed.size() > 5, qPrintable(typed.join(", ")));
    QCOMPARE(refused, typed);
    const QStringList errors = ui_.fake.texts("error");
    // One message for each number typed also means that the last OK, with the old texts back, gave
    // none.
    QCOMPARE(errors.size(), typed.size());
    for (const QString &error : errors)
        QVERIFY2(error.contains("nie jest liczbą"), qPrintable(error));
}

void TtopcjeTest::saveWritesTheSettingsFileAndCloses()
{
    Ttopcje dialog;
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(dialog.exec(), int(QDialog::Accepted)); }, dialog, [&] {
        dialog.findChild<QLineEdit *>("e_odstep")->setText("27");
        dialog.b_Save->click();
    }));
    QCOMPARE(int(opcja_odstep), 27);
    const auto file = platform::read_ini_file(default_settings_file());
    QVERIFY(file.exists);
    // A missing key turns into an empty text, so the comparison fails and shows it, where reading
    // an empty optional would not be allowed.
    QCOMPARE(file.document.value("inne", "odstep").value_or(QString()), QStringLiteral("27"));
}

void TtopcjeTest::aDamagedSettingsFileChangesNothing()
{
    QFile damaged(dir_.filePath("damaged.ini"));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The gap of 3 stands before the unfit entry, and still must not come through: the field and
    // the global both keep 15.
    damaged.write("[inne]\r\nodstep=3\r\nobsypka=gruz\r\n");
    // Closing writes out the buffered text, so the dialog finds the whole file on disk.
    damaged.close();
    Ttopcje dialog;
    // The file choice and the Yes are queued ahead, to be taken while the click on
    // b_PreferencesOpen is handled.
    ui_.fake.file_choices = {damaged.fileName()};
    ui_.fake.answers = {platform::Answer::Yes};
    QVERIFY(window_waits::answer_modal([&] { dialog.exec(); }, dialog, [&] {
        dialog.b_PreferencesOpen->click();
        QCOMPARE(dialog.findChild<QLineEdit *>("e_odstep")->text(), QStringLiteral("15"));
        QVERIFY(dialog.findChild<QLabel *>("l_FileSettings")->toolTip().isEmpty());
        dialog.b_Cancel->click();
    }));
    QCOMPARE(int(opcja_odstep), 15);
    QCOMPARE(ui_.fake.texts("error").size(), 1);
    QVERIFY(ui_.fake.texts("error").at(0).contains("damaged.ini"));
}

void TtopcjeTest::layerGridKeys()
{
    Ttopcje dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.select_node(3);
    OptionGrid *grid = dialog.sag_Layers;
    grid->setFocus();
    // Qt row 0 is row 1 of the state. The state's row 0 is not shown as a grid row, so a
    // row_count() of 2 means a single layer.
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Delete); // the base layer stays
    QCOMPARE(topcje.sag_Layers.row_count(), 2);
    QTest::keyClick(grid, Qt::Key_Down); // on the last row: a new row
    QCOMPARE(topcje.sag_Layers.row_count(), 3);
    // Column 5 of the new row 2: the row starts with its tick off and its own number in column 0.
    QCOMPARE(topcje.sag_Layers.cell(5, 2), QString(TopcjeState::check_off));
    QCOMPARE(topcje.sag_Layers.cell(0, 2), QStringLiteral("2"));
    type_into(grid, 2, 1, "Sie c"); // the blank is refused
    QCOMPARE(topcje.sag_Layers.cell(1, 2), QStringLiteral("Siec"));
    grid->setCurrentCell(1, 5);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(topcje.sag_Layers.cell(5, 2), QString(TopcjeState::check_on));
    // Leaving the page gives the named row without a colour the colour 1.
    QCOMPARE(topcje.sag_Layers.cell(2, 2), QString());
    // Changing the page is what completes the row; until then the colour stays empty, as checked
    // just above.
    dialog.select_node(2);
    QCOMPARE(topcje.sag_Layers.cell(2, 2), QStringLiteral("1"));
}

void TtopcjeTest::textClassWidthGetsItsPercent()
{
    Ttopcje dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.select_node(5);
    // The letter is dropped and the percent sign added, so "8a5" is stored as "85%".
    type_into(dialog.sag_Fonts, 3, 4, "8a5");
    QCOMPARE(topcje.sag_Fonts.cell(4, 3), QStringLiteral("85%"));
    type_into(dialog.sag_Fonts, 3, 1, "");
    QCOMPARE(topcje.sag_Fonts.cell(1, 3), QStringLiteral("19"));
}

void TtopcjeTest::bandGridSwitchesAndKeys()
{
    dane_pod_profil terrain;
    terrain.klucz = "teren";
    terrain.opis = "Teren";
    terrain.widoczny = 1;
    terrain.flaga2 = 1;
    // The band is in place before the dialog is built, so the grid has a row for it when its page
    // opens.
    wiersze_pod_profilem = {terrain};
    Ttopcje dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.select_node(4);
    OptionGrid *grid = dialog.sag_TableContent;
    double_click(grid, cell(grid, 1, 8));
    QCOMPARE(int(wiersze_pod_profilem[0].flaga3), 0); // "Łącz" refused while "Węzeł" is on
    QCOMPARE(ui_.fake.texts("notice").size(), 1);
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(int(wiersze_pod_profilem[0].widoczny), 0);
    // Insert puts the new band before the current row, so the user's band becomes index 0 and the
    // terrain band moves to index 1, which is why the Delete below aims at Qt row 1.
    QTest::keyClick(grid, Qt::Key_Insert);
    QCOMPARE(wiersze_pod_profilem.size(), size_t(2));
    QCOMPARE(wiersze_pod_profilem[0].klucz, QStringLiteral("user"));
    QCOMPARE(grid->rowCount(), 2);
    type_into(grid, 1, 2, "Moja linia");
    QCOMPARE(wiersze_pod_profilem[0].opis, QStringLiteral("Moja linia"));
    grid->setCurrentCell(1, 2);
    QTest::keyClick(grid, Qt::Key_Delete); // a built-in band is hidden, not removed
    QCOMPARE(wiersze_pod_profilem.size(), size_t(2));
}

void TtopcjeTest::colourChooserOnTheLayerAndTextGrids()
{
    Ttkolory chooser;
    std::optional<int> chosen;
    // The second argument decides whether the colour may follow the layer. With false that choice
    // is disabled and the range ends at 255; with true 256 stands for it, as the next case shows.
    QVERIFY(window_waits::answer_modal([&] { chosen = chooser.choose("7", false, "sag_Layers"); }, chooser, [&] {
        QCOMPARE(chooser.se_kolor->value(), 7);
        QVERIFY(!chooser.st_bylayer->isEnabled());
        chooser.se_kolor->setValue(256); // held at the layer grid's maximum
        QCOMPARE(chooser.se_kolor->value(), 255);
        chooser.sb_ok->click();
    }));
    QCOMPARE(chosen, std::optional<int>(255));

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(chooser.choose("", true, "sag_Fonts"), std::optional<int>(256)); }, chooser, [&] {
        QCOMPARE(chooser.se_kolor->value(), 255); // an empty cell keeps the last value
        QTest::mouseClick(chooser.st_bylayer, Qt::LeftButton);
        QCOMPARE(chooser.p_kolor->text(), QStringLiteral("Jak Warstwa"));
        chooser.sb_ok->click();
    }));

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(chooser.choose("", true, "sag_Fonts"), std::optional<int>(10)); }, chooser, [&] {
        QTableWidget *grid = chooser.sag_Colors;
        // The double click both picks the colour and closes the chooser, so sb_ok is not pressed.
        double_click(grid, grid->item(0, 0));
    }));

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(chooser.choose("", true, "sag_Fonts"), std::optional<int>(255)); }, chooser, [&] {
        QTableWidget *grid = chooser.sag_GrayScale;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 5)).center());
        // In the grey scale a single click only selects; Return on the grid accepts the selected
        // colour.
        QTest::keyClick(grid, Qt::Key_Return);
    }));

    // Escape yields no value at all, so the caller can tell a cancelled choice from the "3" it
    // passed in.
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(chooser.choose("3", true, "sag_Fonts"), std::nullopt); }, chooser, [&] {
        QTest::keyClick(chooser.se_kolor, Qt::Key_Escape);
    }));

    // Through the dialog: a double click on a layer's colour writes the cell.
    Ttopcje dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.select_node(3);
    OptionGrid *grid = dialog.sag_Layers;
    // The double click does not return until the chooser it opens has closed, so the second
    // function has to be set up beforehand; it is handed the open chooser.
    QVERIFY(window_waits::when_modal<Ttkolory>([&] { double_click(grid, cell(grid, 1, 2)); }, [](Ttkolory &open) {
        open.se_kolor->setValue(42);
        open.sb_ok->click();
    }));
    QCOMPARE(topcje.sag_Layers.cell(2, 1), QStringLiteral("42"));
}

void TtopcjeTest::mediaFilterFromTheTicks()
{
    TtMedia media;
    // The letters follow the order of the list: "w,k," ticks items 0 and 1, and ticking items 3
    // and 6 instead gives "g,i,".
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(media.choose("w,k,"), std::optional<QString>("g,i,")); }, media, [&] {
        QCOMPARE(media.clb_Media->count(), 7);
        QCOMPARE(media.clb_Media->item(0)->checkState(), Qt::Checked);
        QCOMPARE(media.clb_Media->item(1)->checkState(), Qt::Checked);
        QCOMPARE(media.clb_Media->item(2)->checkState(), Qt::Unchecked);
        for (int i = 0; i < 7; ++i)
            media.clb_Media->item(i)->setCheckState(i == 3 || i == 6 ? Qt::Checked : Qt::Unchecked);
        media.b_OK->click();
    }));

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(media.choose("w,"), std::optional<QString>("a")); }, media, [&] {
        // click() flips the box, so it is first switched off to make sure that the click turns it
        // on; with everything ticked the answer is the short form "a".
        media.cb_CheckAll->setChecked(false);
        media.cb_CheckAll->click();
        media.b_OK->click();
    }));

    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(media.choose("a"), std::optional<QString>("")); }, media, [&] {
        media.cb_CheckAll->click(); // now off: none ticked
        media.b_OK->click();
    }));

    // Cancel returns no value, which differs from the empty text that OK gives when nothing is
    // ticked.
    QVERIFY(window_waits::answer_modal([&] { QCOMPARE(media.choose(""), std::nullopt); }, media, [&] {
        QCOMPARE(media.clb_Media->item(4)->checkState(), Qt::Checked); // empty: all ticked
        media.b_Cancel->click();
    }));
}

void TtopcjeTest::ruleGridAddsAndColours()
{
    Ttopcje dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
    dialog.select_node(15);
    OptionGrid *grid = dialog.sag_Rules;
    // The grid offers row 1 even while there are no rules, and the rule itself is made only when
    // text is entered there.
    type_into(grid, 1, 3, "Za plytko"); // the first edit makes the first rule
    QCOMPARE(reguly_uzytkownika.size(), size_t(1));
    QCOMPARE(reguly_uzytkownika[0].media, QStringLiteral("a"));
    ui_.fake.colour_choices = {QColor(10, 20, 30)};
    grid->setFocus();
    grid->setCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    // Red is in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    QCOMPARE(reguly_uzytkownika[0].kolor, colour_value(10 | 20 << 8 | 30 << 16));
    // Down on the last row adds a rule, as it adds a layer in the layer grid.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(reguly_uzytkownika.size(), size_t(2));
    QCOMPARE(grid->rowCount(), 2);
}

void TtopcjeTest::screenshots()
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    // The pictures are made only on request; without a folder the test is skipped, not failed.
    if (folder.isEmpty())
        QSKIP("TRASOMAT_SCREENSHOTS is not set");
    // A fixed list of faces keeps the font boxes from depending on what the machine has installed.
    platform::ScopedFakeFonts fonts;
    fonts.fake.faces = {"Arial", "DejaVu Sans", "Liberation Serif"};
    rule_add(0, true);
    reguly_uzytkownika[0].komunikat = "Zagłębienie @s mniejsze niż 1 m";
    reguly_uzytkownika[0].warunek = "@_td_zaglebienie<1";
    topcje.sag_CrossingsFonts.set_row(1, {"gaz", QString(TopcjeState::check_off), "2"});
    // The count includes row 0, so 3 makes room for the second layer that is set in row 2.
    topcje.sag_Layers.set_row_count(3);
    topcje.sag_Layers.set_row(2, {"2", "opisy", "3", "DASH", "1", QString(TopcjeState::check_off)});
    for (const char *language : {"polski", "english"}) {
        const QString file = QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/") + language + ".lng";
        plik_jezyka = file;
        apply_language_file(platform::read_ini_file(file).document);
        topcje.cb_Language = QString(language) == "polski" ? 1 : 0;
        czytaj_opcje(katalog_konfiguracji + "nofile.ini", "opcje");
        topcje.l_DefaultInfotableChoose = {topcje.l_DefaultInfotableChoose.Caption + "/ ... /metryka.tsm", "/metryka.tsm"};
        // A new dialog for each language starts from its own captions, not from those the pass
        // before has translated.
        Ttopcje dialog;
        translate_window(&dialog, caption_table);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, window_waits::window_ms));
        for (int node = 0; node < 17; ++node) {
            dialog.select_node(node);
            QCoreApplication::processEvents(); // the layouts it posted, before the picture
            const QString page = dialog.PageControl1->currentWidget()->objectName();
            // The page's object name goes into the file name, as in topcje_polski_ts_Layers.png,
            // so it does not change with the language.
            QVERIFY(dialog.grab().save(QDir(folder).filePath(QStringLiteral("topcje_%1_%2.png").arg(language, page))));
        }
        // The two choosers are windows of their own and are translated separately from the dialog.
        translate_window(dialog.tkolory, caption_table);
        translate_window(dialog.tMedia, caption_table);
        QVERIFY(window_waits::answer_modal([&] { dialog.tkolory->choose("5", true, "sag_Fonts"); }, *dialog.tkolory, [&] {
            // The picture has to be taken while the chooser is open, before reject() ends
            // choose().
            dialog.tkolory->grab().save(QDir(folder).filePath(QStringLiteral("tkolory_%1.png").arg(language)));
            dialog.tkolory->reject();
        }));
        QVERIFY(window_waits::answer_modal([&] { dialog.tMedia->choose("w,k,"); }, *dialog.tMedia, [&] {
            dialog.tMedia->grab().save(QDir(folder).filePath(QStringLiteral("tmedia_%1.png").arg(language)));
            dialog.tMedia->reject();
        }));
    }
}

QTEST_MAIN(TtopcjeTest)
#include "ttopcje_test.moc"
