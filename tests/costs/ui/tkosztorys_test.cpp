// The estimate window, the position editor, the quantity dialog, the catalogue window and
// the item editor, used with keys and the mouse on a fixed estimate.
#include "annotations/ui/dialog_test_support.h"
#include "core/records/kosztorysy.h"
#include "trasomat_paths.h"
#include "core/state/folders.h"
#include "costs/katalog_rms.h"
#include "costs/tkosztorys_state.h"
#include "costs/tmaterials_state.h"
#include "costs/ui/tadd.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztoryspoz.h"
#include "costs/ui/tmaterials.h"
#include "files/language/language_file.h"
#include "files/language/ui/window_translator.h"
#include "global_state_support.h"
#include "platform/ini_file.h"
#include "platform/locale.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QTabBar>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// Opens the cell's editor, types the text into it key by key and ends the edit with Enter.
void type_into_cell(QTableWidget *grid, int row, int column, const QString &text)
{
    // The failed check on the editor returns from this helper alone, not from the test that called
    // it, so callers compare the resulting values themselves.
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    // Qt item views parent a cell's editor to the viewport, so the open line edit is found there
    // once editItem has run.
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // The editor opens with the cell's present text; selecting it makes the first typed character
    // replace that text instead of adding to it.
    editor->selectAll();
    for (const QChar c : text)
        QTest::keyClick(editor, c.toLatin1());
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits the edit from the event loop
}

// Pictures are taken only when TRASOMAT_SCREENSHOTS names a folder. The result of the save is
// ignored, so a missing folder loses the picture without failing the test.
void save_screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + "/" + name + ".png");
}

// Prices are whole hundredths, so 2500 is 25.00, and cena2 starts equal to cena. naklad is the
// amount of the component used per unit of the position. The same builder serves the catalogue,
// where naklad is 0.
koszt_material component(char kind, uint32_t cena, double naklad, int32_t indeks, const QString &nazwa)
{
    koszt_material c;
    c.rodzaj = QChar(kind);
    c.cena = cena;
    c.cena2 = int32_t(cena);
    c.naklad = naklad;
    c.mat.indeks = indeks;
    c.mat.nazwa = nazwa;
    c.mat.jednostka = kind == 'r' ? 149 : 40;
    return c;
}

// The reference fields are the same for each position made here. The amounts test expects them as
// "KNR 2-01 0201-0102": table 201 padded to four digits, then column 1 and variant 2 padded to two
// each. Unit 40 appears there as "m".
koszt_pozycja position(const QString &opis, double ilosc, std::vector<koszt_material> materialy)
{
    koszt_pozycja p;
    p.opis = opis;
    p.ilosc = ilosc;
    p.kat_jedn = 40;
    p.kat_nazwa = "KNR";
    p.kat_nr = "2-01";
    p.kat_tab = 201;
    p.kat_kol = 1;
    p.kat_wer = 2;
    p.materialy = std::move(materialy);
    return p;
}

// The fixed estimate: two elements with two and one positions, 23 % VAT.
void fixed_estimate(const QString &library)
{
    kosztorysy &k = kosztorysy_projektu;
    // With both factors at 1.0 an amount is quantity × norm × price: 10 × 0.5 × 25.00 = 125.00 for
    // Wykop, 8 × 1.1 × 12.00 = 105.60 for Zasypka and 50 × 1.0 × 45.00 = 2250.00 for the pipe.
    // Together that is 2480.60 net and, with 23 % VAT, 3051.14 gross. Changing a price, norm or
    // quantity below changes the texts expected by the amounts test.
    k.wsp_m = k.wsp_s = 1.0;
    k.metoda_obliczen = 0;
    k.stawki.n_vat = 23;
    kosztorys e;
    e.dane.inwestor = "Gmina Lipno";
    koszt_element a;
    a.opis = "Roboty ziemne";
    a.pozycje = {position("Wykop", 10, {component('r', 2500, 0.5, 1, "Robotnik")}),
                 position("Zasypka", 8, {component('m', 1200, 1.1, 12, "Piasek")})};
    koszt_element b;
    b.opis = "Rurociąg";
    b.pozycje = {position("Rura PVC 200", 50, {component('m', 4500, 1.0, 31, "Rura PVC 200")})};
    e.elementy = {a, b};
    // The whole list is replaced, so the fixture is estimate 0 and the current index must point to
    // it. Tests read the estimate back through index 0.
    k.otwarte_kosztorysy = {e};
    biezacy_kosztorys = 0;
    // The position library: one manhole with a labour component.
    k.plik_biblioteki = library;
    // The path lies in a temporary folder made new for each test, so the section written here is
    // all the library holds and the library list shows one entry.
    platform::ProfileFile file = platform::ProfileFile::load(library);
    file.write("S1000", "opis", QString::fromUtf8("Studnia betonowa"));
    file.write("S1000", "kat_jedn", "20");
    // The component line holds the kind letter and two further fields, separated by the character
    // U+00A4. Inserting the entry must turn this line into exactly one component of the new
    // position.
    file.write("S1000", "1", QStringLiteral("r") + QChar(0xA4) + "2" + QChar(0xA4) + "1");
    file.save(library);
    // Indices 1, 12 and 31 are those used by the positions above, with the same prices. Koparka is
    // used by no position and has price 0, which gives the catalogue test an unpriced row to look
    // for.
    k.katalog_rms = {component('r', 2500, 0, 1, "Robotnik"), component('m', 1200, 0, 12, "Piasek"),
                     component('m', 4500, 0, 31, "Rura PVC 200"), component('s', 0, 0, 40, "Koparka")};
}

// Gives the descriptions in stored order, so one comparison checks both which positions an element
// holds and where they were inserted. The element index is not checked and must exist.
QStringList position_names(int el)
{
    QStringList out;
    for (const koszt_pozycja &p : kosztorysy_projektu.otwarte_kosztorysy[0].elementy[std::size_t(el)].pozycje)
        out << p.opis;
    return out;
}

} // namespace

// The windows work on global state, so each test, and each data row of the amounts test, runs
// between its own init and cleanup. Most dialogs are modal: the action that opens one blocks, and
// the handler given to answer_modal does the work inside it.
class TtKosztorysTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addsAnElementAndInsertsALibraryEntryWithAQuantity();
    void editsWithThePreviewAndCancelRestores();
    void grossGivesAFixedNetValueOnOk();
    void aFieldsContextMenuTakesNothingFromIt();
    void copiesPastesDeletesAndZeroes();
    void catalogueWindowFiltersSortsDeletesAndEditsItems();
    void savesAndReopensThroughTheWindow();
    void windowsTakeTheEnglishTexts();
    void amountsAreZlotyInTheDesktopsFormatWithWordsOfTheLanguage_data();
    void amountsAreZlotyInTheDesktopsFormatWithWordsOfTheLanguage();
    void asksTheMainWindowForParticularsTemplatesAndSearch();

private:
    // Held as an optional so that init can build a new scripted interface and cleanup can end it.
    // Answers left unused and messages recorded by one test do not reach the next.
    std::optional<platform::ScopedScriptedUi> ui_;
    std::optional<QTemporaryDir> dir_;
};

void TtKosztorysTest::init()
{
    // The reset has to come first, since it would otherwise wipe the estimate, catalogue and
    // library path that fixed_estimate stores in the global state. The folder must exist before
    // the library is written into it.
    reset_global_state();
    ui_.emplace();
    dir_.emplace();
    fixed_estimate(dir_->filePath("knrw.ini"));
}

void TtKosztorysTest::cleanup()
{
    ui_.reset();
    dir_.reset();
    reset_global_state();
}

void TtKosztorysTest::addsAnElementAndInsertsALibraryEntryWithAQuantity()
{
    // The comma separator is what turns the typed "2.5" into "2,5" in the quantity field checked
    // below.
    platform::set_decimal_separator(',');
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QCOMPARE(window.tv_koszt->topLevelItemCount(), 2);
    QCOMPARE(window.tab_koss->tabText(0), QString("Gmina Lipno"));
    QCOMPARE(window.tv_koszt->topLevelItem(1)->child(0)->text(0), QString("1. Rura PVC 200"));
    save_screenshot(&window, "estimate-window-pl");

    // A new element goes to the end, takes the next number and becomes the current item. The tab
    // shows the investor's name, and the added " *" marks the estimate as changed.
    window.a_ElementAdd->trigger();
    QCOMPARE(window.tv_koszt->topLevelItemCount(), 3);
    QCOMPARE(window.tv_koszt->currentItem()->text(0), QString("3. ELEMENT."));
    QCOMPARE(window.tab_koss->tabText(0), QString("Gmina Lipno *"));

    // The library entry goes first into the selected element, with 2.5 typed as 2,5.
    QCOMPARE(window.lb_knrs->count(), 1);
    // A failed check inside the handler leaves only the handler. The flag, set after the checks
    // there and verified outside, shows that the dialog did open and that the handler got that
    // far.
    bool asked = false;
    // Return on the library row opens the quantity dialog and does not come back until it closes,
    // so both steps are passed as the action while the handler types and confirms.
    QVERIFY(window_waits::answer_modal([&] { window.lb_knrs->setCurrentRow(0); QTest::keyClick(window.lb_knrs, Qt::Key_Return); }, *window.tAdd,
                                              [&] {
        TtAdd *dialog = window.tAdd;
        QCOMPARE(dialog->l_KnrDescription->text(), QString("Studnia betonowa"));
        QVERIFY(!dialog->e_par1->isVisible());
        QTest::keyClicks(dialog->e_ilosc, "2.5");
        QCOMPARE(dialog->e_ilosc->text(), QString("2,5"));
        save_screenshot(dialog, "quantity-dialog-pl");
        asked = true;
        QTest::keyClick(dialog->e_ilosc, Qt::Key_Return);
    }));
    QVERIFY(asked);
    QCOMPARE(position_names(2), QStringList{"Studnia betonowa"});
    // The field shows the text "2,5", but the stored quantity must be the number 2.5, read with
    // the comma as the decimal mark. Index 2 is the element added above.
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[2].pozycje[0].ilosc, 2.5);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[2].pozycje[0].materialy.size(), size_t(1));
    QCOMPARE(window.tv_koszt->currentItem()->text(0), QString("1. Studnia betonowa"));
}

void TtKosztorysTest::editsWithThePreviewAndCancelRestores()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    window.tv_koszt->setFocus();
    window.tv_koszt->setCurrentItem(window.tv_koszt->topLevelItem(0)->child(0));
    // Taken after the window is shown, because fixed_estimate itself computes no values. It is the
    // reference for the comparison after Cancel.
    const int32_t before = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje[0].wartosc.netto;
    bool edited = false;
    QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(window.tv_koszt, Qt::Key_Return); }, *window.tKosztorysPoz,
                                              [&] {
        TtKosztorysPoz *editor = window.tKosztorysPoz;
        QTableWidget *grid = editor->sag_Position;
        // Column 1 holds the values. The rows used in these tests are 2 for the description, 3 for
        // the quantity, 6 for net, 8 for VAT and 9 for gross.
        QCOMPARE(grid->item(2, 1)->text(), QString("Wykop"));
        const QString net = grid->item(6, 1)->text();
        type_into_cell(grid, 3, 1, "20");
        // The editor works on edytowana_pozycja, a separate record. The typed 20 shows up there
        // and in the previewed net value, while the position in the estimate still has 10 until
        // the edit is accepted.
        QCOMPARE(edytowana_pozycja.ilosc, 20.0);
        QVERIFY(grid->item(6, 1)->text() != net); // the preview
        QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje[0].ilosc, 10.0);
        save_screenshot(editor, "position-editor-pl");
        edited = true;
        editor->b_Cancel->click();
    }));
    QVERIFY(edited);
    // After Cancel the quantity and net value are the earlier ones and the estimate is not marked
    // as changed, so merely looking at a position causes no question about saving.
    const koszt_pozycja &p = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].pozycje[0];
    QCOMPARE(p.ilosc, 10.0);
    QCOMPARE(p.wartosc.netto, before);
    QVERIFY(!kosztorysy_projektu.otwarte_kosztorysy[0].zmieniony);
}

void TtKosztorysTest::grossGivesAFixedNetValueOnOk()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    window.tv_koszt->setFocus();
    window.tv_koszt->setCurrentItem(window.tv_koszt->topLevelItem(1)->child(0));
    QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(window.tv_koszt, Qt::Key_Return); }, *window.tKosztorysPoz,
                                              [&] {
        QTableWidget *grid = window.tKosztorysPoz->sag_Position;
        // Gross is turned back into net with the 23 % rate: 123.00 / 1.23 = 100.00, leaving 23.00
        // of VAT.
        type_into_cell(grid, 9, 1, "123.00");
        QCOMPARE(grid->item(6, 1)->text(), QString("100.00"));
        QCOMPARE(grid->item(8, 1)->text(), QString("23.00"));
        window.tKosztorysPoz->b_OK->click();
    }));
    const koszt_pozycja &p = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[1].pozycje[0];
    // The accepted net value is stored in hundredths as a fixed amount, replacing the 2250.00 that
    // the components would give.
    QCOMPARE(p.wartosc.wart_netto, 10000);
    QCOMPARE(p.wartosc.brutto, 12300);
    // The prefix appears now that the net value is fixed. For the same position calculated from
    // its components, the amounts test expects a description that starts with the quantity.
    QVERIFY(window.l_Descr->text().startsWith("[m] "));
}

// The context menu of a reference field took the field's value as it opened: a number out
// of range reported its message box inside the menu's own event.
void TtKosztorysTest::aFieldsContextMenuTakesNothingFromIt()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    window.tv_koszt->setFocus();
    window.tv_koszt->setCurrentItem(window.tv_koszt->topLevelItem(0)->child(0));
    QStringList errors_under_menu;
    bool checked = false;
    QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(window.tv_koszt, Qt::Key_Return); }, *window.tKosztorysPoz,
                                              [&] {
        QLineEdit *table = window.tKosztorysPoz->e_KnrTab;
        // Focus works only in the active window, so the editor is activated first; without focus
        // the field would not be in the state a user leaves it in when opening the menu.
        QApplication::setActiveWindow(window.tKosztorysPoz);
        table->setFocus();
        QVERIFY(table->hasFocus());
        table->selectAll();
        QTest::keyClicks(table, "99999");
        // The event is sent straight to the field, with both its local and its global position, so
        // the field's own menu handling runs as for a right click.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), table->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(table, &menu);
        // The popup may need some turns of the event loop to appear, so this waits for it instead
        // of checking once.
        QTRY_VERIFY(QApplication::activePopupWidget());
        // Errors are copied while the menu is still open, so that messages caused by closing the
        // menu or leaving the field are not mixed in. The comparison itself waits until the editor
        // has closed.
        errors_under_menu = ui_->fake.texts("error");
        QApplication::activePopupWidget()->close();
        checked = true;
        QCOMPARE(table->text(), QString("99999"));
        window.tKosztorysPoz->b_Cancel->click();
    }));
    QVERIFY(checked);
    QCOMPARE(errors_under_menu, QStringList());
}

void TtKosztorysTest::copiesPastesDeletesAndZeroes()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QTreeWidget *tree = window.tv_koszt;
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
    // With an element selected rather than a position, the paste goes to the front of that
    // element, hence Wykop before the pipe, and the pasted position becomes the current item.
    tree->setCurrentItem(tree->topLevelItem(1));
    QTest::keyClick(tree, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(position_names(1), (QStringList{"Wykop", "Rura PVC 200"}));
    QCOMPARE(tree->currentItem()->text(0), QString("1. Wykop"));

    // The answer must be queued before the key is pressed, because the delete asks at once and
    // takes its reply from the script.
    ui_->fake.answers = {platform::Answer::Yes};
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(position_names(1), QStringList{"Rura PVC 200"});
    QCOMPARE(ui_->fake.texts("ask").value(0), QString("Czy napewno usunąć: \r\"1. Wykop\"?"));
    // With the position gone, the selection moves to the element that held it, so the tree still
    // has a current item for the next command.
    QCOMPARE(tree->currentItem()->text(0), QString("2. Rurociąg."));

    ui_->fake.answers = {platform::Answer::Yes};
    window.a_CalcZero->trigger();
    // Zeroing reaches the components of each position in the estimate, not just those of the
    // selected element.
    for (const koszt_element &el : kosztorysy_projektu.otwarte_kosztorysy[0].elementy)
        for (const koszt_pozycja &p : el.pozycje)
            for (const koszt_material &m : p.materialy)
                QCOMPARE(m.cena, 0u);
    QVERIFY(window.l_Sum->text().contains(QLocale().toCurrencyString(0.0)));
}

void TtKosztorysTest::catalogueWindowFiltersSortsDeletesAndEditsItems()
{
    TtMaterialProp editor;
    // The catalogue window is given a pointer to the item editor, so the editor is declared first
    // and is destroyed last.
    TtMaterials window(&editor);
    // The close question of the changed catalogue, whenever it comes: No.
    ui_->fake.answers = {platform::Answer::No, platform::Answer::No, platform::Answer::No};
    bool checked = false;
    QString edited_name;
    QVERIFY(window_waits::answer_modal([&] { window.run(TtMaterialsState::Katalog); }, window,
                                              [&] {
        QCOMPARE(window.sag_mats->rowCount(), 4);
        // The lower-case "pia" leaves only Piasek of the four items, so the search ignores case.
        QTest::keyClicks(window.e_search, "pia");
        QCOMPARE(window.sag_mats->rowCount(), 1);
        QCOMPARE(window.l_Found->text(), QString("Znaleziono: 1"));
        window.e_search->clear();
        window.cb_SortBy->setCurrentIndex(2); // Koparka, Piasek, Robotnik, Rura PVC 200
        QCOMPARE(window.sag_mats->item(0, 2)->text(), QString("Koparka"));
        // Koparka is the item with price 0, and its cell in column 4 is red.
        QCOMPARE(window.sag_mats->item(0, 4)->foreground().color(), QColor(Qt::red));
        save_screenshot(&window, "catalogue-window-pl");
        // Two rows of the sorted list deleted: Koparka and Robotnik.
        window.sag_mats->setFocus();
        window.sag_mats->selectRow(0);
        // Ctrl adds row 2 to the selected row 0. These rows are Koparka and Robotnik in the sorted
        // list but places 3 and 0 in the stored catalogue. The delete must map rows to items,
        // leaving Piasek and the pipe in their stored order.
        QTest::mouseClick(window.sag_mats->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          window.sag_mats->visualItemRect(window.sag_mats->item(2, 2)).center());
        QTest::keyClick(window.sag_mats, Qt::Key_Delete);
        QCOMPARE(kosztorysy_projektu.katalog_rms.size(), size_t(2));
        QCOMPARE(kosztorysy_projektu.katalog_rms[0].mat.nazwa, QString("Piasek"));
        QCOMPARE(kosztorysy_projektu.katalog_rms[1].mat.nazwa, QString("Rura PVC 200"));
        QVERIFY(window.tc_CatCal->tabText(0).endsWith("*"));
        // The item editor on Enter: a new price.
        window.sag_mats->setCurrentCell(0, 0);
        QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(window.sag_mats, Qt::Key_Return); }, editor, [&] {
            // The handler does nothing while the editor is not on screen. If it never appears,
            // edited_name stays empty and the comparison after the handler fails.
            if (!editor.isVisible())
                return;
            edited_name = editor.e_Name->text();
            save_screenshot(&editor, "item-editor-pl");
            editor.e_Price->selectAll();
            QTest::keyClicks(editor.e_Price, "13.5");
            editor.b_OK->click();
        }));
        QCOMPARE(edited_name, QString("Piasek"));
        // The typed 13.5 is stored as 1350 hundredths. Row 0 of the sorted list and item 0 of the
        // catalogue are both Piasek after the delete.
        QCOMPARE(kosztorysy_projektu.katalog_rms[0].cena, 1350u);
        checked = true;
        window.b_OK->click();
    }));
    QVERIFY(checked);
}

void TtKosztorysTest::savesAndReopensThroughTheWindow()
{
    QTemporaryDir dir;
    // The trailing slash is part of the folder setting.
    katalog_kosztorysow = dir.path() + "/";
    TtKosztorys window;
    QVERIFY(show_active(&window));
    window.tv_koszt->setFocus();
    // The scripted choice stands for the user's answer in the file dialog, and is set again before
    // the open below.
    ui_->fake.file_choices = {dir.filePath("lipno.kst")};
    QTest::keyClick(window.tv_koszt, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(QFile::exists(dir.filePath("lipno.kst")));
    QCOMPARE(window.windowTitle(), QString("Kosztorys")); // the window keeps its own title
    QTest::keyClick(window.tv_koszt, Qt::Key_N, Qt::ControlModifier); // saved: no question
    QCOMPARE(window.tv_koszt->topLevelItemCount(), 0);
    // A new estimate has no investor, so its tab carries three spaces instead of a name.
    QCOMPARE(window.tab_koss->tabText(0), QString("   "));
    ui_->fake.file_choices = {dir.filePath("lipno.kst")};
    QTest::keyClick(window.tv_koszt, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.tv_koszt->topLevelItemCount(), 2);
    QCOMPARE(window.tv_koszt->topLevelItem(1)->child(0)->text(0), QString("1. Rura PVC 200"));
    QCOMPARE(window.tab_koss->tabText(0), QString("Gmina Lipno"));
    // Neither the new estimate nor the open asked anything, which shows that saving had cleared
    // the changed state and that the empty estimate did not count as changed.
    QVERIFY(ui_->fake.texts("ask").isEmpty());
}

void TtKosztorysTest::windowsTakeTheEnglishTexts()
{
    // The language file must be applied before the windows are translated, since translate_window
    // looks the texts up in the table it fills.
    apply_language_file(platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/english.lng").document);
    TtKosztorys window;
    for (QWidget *w : std::initializer_list<QWidget *>{&window, window.tKosztorysPoz, window.tMaterials,
                                                       window.tMaterialProp, window.tAdd})
        translate_window(w, caption_table);
    // These two windows have further texts of their own, set by retranslate after the general pass
    // over the captions. The row and column headings are checked below.
    window.tKosztorysPoz->retranslate();
    window.tMaterials->retranslate();
    QVERIFY(show_active(&window));
    // The amounts and descriptions are composed by the window, so they are written again once the
    // language has changed.
    window.refresh();
    QCOMPARE(window.windowTitle(), QString("Cost estimate"));
    QCOMPARE(window.a_ItemInsert->text(), QString("Insert from the library"));
    save_screenshot(&window, "estimate-window-en");

    window.tv_koszt->setFocus();
    window.tv_koszt->setCurrentItem(window.tv_koszt->topLevelItem(0)->child(0));
    QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(window.tv_koszt, Qt::Key_Return); }, *window.tKosztorysPoz,
                                              [&] {
        TtKosztorysPoz *editor = window.tKosztorysPoz;
        QCOMPARE(editor->sag_Position->item(3, 0)->text(), QString("Quantity"));
        QCOMPARE(editor->sag_Details->horizontalHeaderItem(4)->text(), QString("Norm"));
        save_screenshot(editor, "position-editor-en");
        editor->b_Cancel->click();
    }));

    QVERIFY(window_waits::answer_modal([&] { window.a_CalcRms->trigger(); }, *window.tMaterials,
                                              [&] {
        TtMaterials *catalogue = window.tMaterials;
        QCOMPARE(catalogue->windowTitle().isEmpty(), false);
        QCOMPARE(catalogue->sag_mats->horizontalHeaderItem(5)->text(), QString("Quantity"));
        QCOMPARE(catalogue->cb_r->text(), QString("Labour"));
        save_screenshot(catalogue, "catalogue-window-en");
        catalogue->sag_mats->setCurrentCell(0, 0);
        // The item editor opens over the catalogue, so a second modal wait runs inside the first.
        // The inner dialog has to be closed before the catalogue's OK can be clicked.
        QVERIFY(window_waits::answer_modal([&] { QTest::keyClick(catalogue->sag_mats, Qt::Key_Return); }, *window.tMaterialProp, [&] {
            if (!window.tMaterialProp->isVisible())
                return;
            QCOMPARE(window.tMaterialProp->b_CopyPriceFromCatalogue->text(), QString("Copy from cat."));
            save_screenshot(window.tMaterialProp, "item-editor-en");
            window.tMaterialProp->b_Cancel->click();
        }));
        catalogue->b_OK->click();
    }));

    QVERIFY(window_waits::answer_modal([&] { window.tv_koszt->setCurrentItem(window.tv_koszt->topLevelItem(0)); window.a_ItemInsert->trigger(); }, *window.tAdd,
                                              [&] {
        QCOMPARE(window.tAdd->windowTitle(), QString("Enter the quantity..."));
        save_screenshot(window.tAdd, "quantity-dialog-en");
        window.tAdd->b_Cancel->click();
    }));
}

// "Dane", "Podgląd" and "Szukaj" belong to the main window: the estimate window asks for
// them by its signals, once per command.
void TtKosztorysTest::amountsAreZlotyInTheDesktopsFormatWithWordsOfTheLanguage_data()
{
    // Qt Test calls this function for the rows of the test with the same name. Number format and
    // language are separate columns, and the mixed rows show that neither decides the other.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("position");
    // The currency format puts a no-break space before "zł"; an ordinary space in the expected
    // text would not compare equal.
    const QString nbsp(QChar(0x00A0));
    QTest::newRow("en_GB english") << "en_GB" << "english"
                                   << "Net value with overheads: 2,480.60" + nbsp + "zł, gross: 3,051.14" + nbsp + "zł"
                                   << "Quantity: 50.00 m, net value of the position with overheads: 2,250.00" + nbsp
                                          + "zł [KNR 2-01 0201-0102]";
    QTest::newRow("en_GB polski") << "en_GB" << "polski"
                                  << QString::fromUtf8("Wartość netto z narz.: 2,480.60") + nbsp
                                         + QString::fromUtf8("zł, brutto: 3,051.14") + nbsp + QString::fromUtf8("zł")
                                  << QString::fromUtf8("Obmiar: 50.00 m, Wartość pozycji netto z narz.: 2,250.00") + nbsp
                                         + QString::fromUtf8("zł [KNR 2-01 0201-0102]");
    // The Polish format uses a decimal comma and puts no group separator in a four-digit amount,
    // so 2,480.60 becomes 2480,60 even with English words around it.
    QTest::newRow("pl_PL english") << "pl_PL" << "english"
                                   << "Net value with overheads: 2480,60" + nbsp + "zł, gross: 3051,14" + nbsp + "zł"
                                   << "Quantity: 50,00 m, net value of the position with overheads: 2250,00" + nbsp
                                          + "zł [KNR 2-01 0201-0102]";
    QTest::newRow("pl_PL polski") << "pl_PL" << "polski"
                                  << QString::fromUtf8("Wartość netto z narz.: 2480,60") + nbsp
                                         + QString::fromUtf8("zł, brutto: 3051,14") + nbsp + QString::fromUtf8("zł")
                                  << QString::fromUtf8("Obmiar: 50,00 m, Wartość pozycji netto z narz.: 2250,00") + nbsp
                                         + QString::fromUtf8("zł [KNR 2-01 0201-0102]");
}

// Under an English desktop the estimate showed the złoty prices as pounds ("£2,480.60"),
// with Polish words. An amount is złoty on any desktop, written in the desktop's number
// format, and the words are the language's; Polish under Polish as they always were.
void TtKosztorysTest::amountsAreZlotyInTheDesktopsFormatWithWordsOfTheLanguage()
{
    QFETCH(QString, locale);
    QFETCH(QString, language);
    QFETCH(QString, sum);
    QFETCH(QString, position);
    // The member is initialised before the constructor's body runs, so it holds the default locale
    // from before the change. The destructor puts it back even when a failed comparison returns
    // early, keeping the change from later rows and tests.
    struct DesktopLocale {
        QLocale previous;
        explicit DesktopLocale(const QString &name) { QLocale::setDefault(QLocale(name)); }
        ~DesktopLocale() { QLocale::setDefault(previous); }
    } desktop(locale);
    apply_language_file(
        platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/" + language + ".lng").document);
    TtKosztorys window;
    translate_window(&window, caption_table);
    QVERIFY(show_active(&window));
    window.refresh();
    QTreeWidget *tree = window.tv_koszt;
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(0));
    // End goes to the last visible row. It reaches the pipe position, and not its element, because
    // the tree is shown expanded.
    QTest::keyClick(tree, Qt::Key_End); // the last element's position
    QCOMPARE(tree->currentItem()->text(0), QString("1. Rura PVC 200"));
    save_screenshot(&window, "estimate-amounts-" + locale + "-" + language);
    // The three labels are joined so that one check covers them all and a failure prints the full
    // text.
    const QString shown = window.l_Sum->text() + "\n" + window.l_Descr->text() + "\n" + window.l_SumAll->text();
    QVERIFY2(!shown.contains(QChar(0x00A3)), qPrintable(shown)); // no pound
    QCOMPARE(window.l_Sum->text(), sum);
    QCOMPARE(window.l_SumAll->text(), sum); // one estimate: the whole is the same
    QCOMPARE(window.l_Descr->text(), position);
    if (locale == "pl_PL") {
        // Amounts are passed in hundredths, 248060 for 2480.60. Only the Polish locale can serve
        // as the reference here, since its own currency is the złoty; the British one would write
        // pounds.
        QCOMPARE(money_text(248060), QLocale(locale).toCurrencyString(2480.60));
    }
}

void TtKosztorysTest::asksTheMainWindowForParticularsTemplatesAndSearch()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QSignalSpy particulars(&window, &TtKosztorys::particulars_requested);
    QSignalSpy preview(&window, &TtKosztorys::preview_requested);
    QSignalSpy search(&window, &TtKosztorys::search_requested);
    // The actions are triggered directly, and a count of exactly 1 for each signal also catches a
    // command connected twice.
    window.a_CalcData->trigger();
    window.a_CalcPreview->trigger();
    window.a_CalcSearch->trigger();
    QCOMPARE(particulars.count(), 1);
    QCOMPARE(preview.count(), 1);
    QCOMPARE(search.count(), 1);
    QVERIFY(window.a_CalcData->isVisible());
    QVERIFY(window.a_CalcPreview->isVisible());
}

// Supplies a main with an application object, which the widgets need. The moc file is included
// afterwards because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TtKosztorysTest)
#include "tkosztorys_test.moc"
