// The estimate window's options and parameters dialogs, used with the mouse and keys: what
// they show, OK, Cancel, and a number that does not parse.
#include "annotations/ui/dialog_test_support.h"

#include "core/records/kosztorysy.h"
#include "core/state/folders.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tkosztorysoptions.h"
#include "costs/ui/tadd.h"
#include "costs/ui/tkosztorysprop.h"
#include "global_state_support.h"
#include "platform/locale.h"
#include "platform/profile_file.h"
#include "platform/ui.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <optional>

namespace {

// A click on a check box or radio button, on its box (the widget may be wider than its text).
void tick(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); }

} // namespace

// Operates the real options and parameters dialogs with simulated mouse and keyboard input. Qt
// Test calls init before and cleanup after every test slot, so each one starts from reset global
// state, scripted message boxes and an empty temporary directory. A test triggers an action of the
// main window through window_waits::answer_modal, whose last argument works the dialog while it is
// open. The outcome is then read from the globals and from files. A failed QVERIFY or QCOMPARE
// inside such a lambda returns only from the lambda, not from the test.
class EstimateDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        reset_global_state();
        // The expected texts, such as 20,00, depend on this global separator; cleanup sets the
        // point again.
        platform::set_decimal_separator(',');
        ui_.emplace();
        dir_.emplace();
        katalog_konfiguracji = dir_->path() + "/";
        kosztorysy &k = kosztorysy_projektu;
        k.wsp_m = k.wsp_s = 1.0;
        k.metoda_obliczen = 1;
        k.stawka_rg = 2000;
        k.stawki.n_vat = 23;
        k.plik_biblioteki = dir_->filePath("knrw.ini");
        k.numeracja_ciagla = true;
        // The library must be on disk before a test builds its window, because the window fills
        // its list from this file.
        platform::ProfileFile library = platform::ProfileFile::load(k.plik_biblioteki);
        library.write("S1000", "opis", "Studnia");
        QVERIFY(library.save(k.plik_biblioteki));
        tKosztorysOptions.m_IgnoredList = {"rura pe110"};
    }
    void cleanup()
    {
        platform::set_decimal_separator('.');
        // Scripted answers and files belong to one test only, so both are dropped before the
        // globals are reset.
        ui_.reset();
        dir_.reset();
        reset_global_state();
    }

    // The dialog works on its own widgets and copies them to the globals on OK. The first round
    // shows that Cancel discards the edits, the second that OK takes them.
    void optionsShowTheStateOkTakesTheFieldsCancelNothing()
    {
        TtKosztorys window;
        window.show();
        TtKosztorysOptions *dialog = window.tKosztorysOptions;
        // Cancel after changing a box and the list leaves the options alone.
        QVERIFY(window_waits::answer_modal([&] { window.a_CalcOptions->trigger(); }, *dialog,
                                                  [&] {
            QVERIFY(dialog->cb_ContinuousPosNumbering->isChecked());
            // The field shows only the file name; the full path is in the tooltip.
            QCOMPARE(dialog->e_CalcLibrary->text(), QString("knrw.ini"));
            QCOMPARE(dialog->e_CalcLibrary->toolTip(), kosztorysy_projektu.plik_biblioteki);
            QCOMPARE(dialog->m_IgnoredList->toPlainText(), QString("rura pe110"));
            tick(dialog->cb_ContinuousPosNumbering);
            tick(dialog->cb_OnlyActiveTab);
            QTest::mouseClick(dialog->b_Cancel, Qt::LeftButton);
        }));
        QVERIFY(kosztorysy_projektu.numeracja_ciagla);
        QVERIFY(!kosztorysy_projektu.tylko_aktywny);
        QCOMPARE(tKosztorysOptions.m_IgnoredList, QStringList{"rura pe110"});

        // OK: the boxes, a chosen catalogue file and a line typed into the list.
        const QString catalogue = dir_->filePath("ceny.rms");
        // An empty catalogue is saved first so that the file picked in the dialog really exists.
        QVERIFY(platform::ProfileFile().save(catalogue));
        // This is the answer the file dialog gives when the choose button is clicked below.
        ui_->fake.file_choices = {catalogue};
        QVERIFY(window_waits::answer_modal([&] { window.a_CalcOptions->trigger(); }, *dialog,
                                                  [&] {
            tick(dialog->cb_ContinuousPosNumbering);
            QTest::mouseClick(dialog->sb_ChooseCatalogFile, Qt::LeftButton);
            QCOMPARE(dialog->e_Catalog->text(), QString("ceny.rms"));
            // The list is on another page, which has to be current before its editor can take the
            // focus.
            dialog->pg_Options->setCurrentWidget(dialog->ts_CalcPropIgnoredList);
            dialog->m_IgnoredList->setFocus();
            // With the cursor at the end, Return opens a new line after "rura pe110". From the
            // start it would push the old entry down and put the typed text in front of it.
            dialog->m_IgnoredList->moveCursor(QTextCursor::End);
            QTest::keyClick(dialog->m_IgnoredList, Qt::Key_Return);
            QTest::keyClicks(dialog->m_IgnoredList, "studnia 1200");
            QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
        }));
        QVERIFY(!kosztorysy_projektu.numeracja_ciagla);
        QCOMPARE(kosztorysy_projektu.plik_katalogu, catalogue);
        QCOMPARE(tKosztorysOptions.m_IgnoredList, (QStringList{"rura pe110", "studnia 1200"}));
        QVERIFY(!QFile::exists(default_settings_file())); // OK stores nothing
    }

    // Fields are taken in order until one fails, so 1,5 is stored while the bad factor and the
    // mode after it are not. Cancel does not undo what was already taken.
    void parametersKeepEarlierFieldsOnABadNumberAndCancelChangesNothing()
    {
        TtKosztorys window;
        window.show();
        TtKosztorysProp *dialog = window.tKosztorysProp;
        // A factor that does not parse: the one before it is taken, the dialog stays open;
        // Cancel then leaves the rest as it was.
        bool stayed_open = false;
        QVERIFY(window_waits::answer_modal([&] { window.a_CalcParams->trigger(); }, *dialog,
                                                  [&] {
            QCOMPARE(dialog->pg_Calc->currentWidget(), dialog->ts_CalcPropParams);
            QCOMPARE(dialog->sag_Params->item(0, 1)->text(), QString("23"));
            QCOMPARE(dialog->e_JobRate->text(), QString("20,00"));
            QVERIFY(dialog->rb_CalculationMode[1]->isChecked());
            dialog->pg_Calc->setCurrentWidget(dialog->ts_CalcPropPrices);
            // Selecting everything first makes the typed text replace the old number instead of
            // being added to it.
            dialog->e_CorM->selectAll();
            QTest::keyClicks(dialog->e_CorM, "1.5");
            // The typed point turns into the separator in use, so either key gives a number that
            // parses.
            QCOMPARE(dialog->e_CorM->text(), QString("1,5"));
            dialog->e_CorS->selectAll();
            QTest::keyClicks(dialog->e_CorS, "1-2");
            tick(dialog->rb_CalculationMode[2]);
            QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
            // Noted before Cancel closes the dialog, because afterwards a dialog that stayed open
            // looks the same as one that closed on OK.
            stayed_open = dialog->isVisible();
            QTest::mouseClick(dialog->b_Cancel, Qt::LeftButton);
        }));
        QVERIFY(stayed_open);
        QCOMPARE(ui_->fake.texts("error").size(), 1);
        QCOMPARE(kosztorysy_projektu.wsp_m, 1.5);
        QCOMPARE(kosztorysy_projektu.wsp_s, 1.0);
        QCOMPARE(int(kosztorysy_projektu.metoda_obliczen), 1); // the radio choice was not taken

        // A factor of 0 is refused the same way; then OK with good numbers takes everything.
        QVERIFY(window_waits::answer_modal([&] { window.a_CalcParams->trigger(); }, *dialog,
                                                  [&] {
            // The dialog is filled again from the globals, so the factor kept from the failed
            // round appears, now with two decimals.
            QCOMPARE(dialog->e_CorM->text(), QString("1,50"));
            dialog->e_CorS->selectAll();
            QTest::keyClicks(dialog->e_CorS, "0");
            QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            dialog->e_CorS->selectAll();
            QTest::keyClicks(dialog->e_CorS, "0,9");
            tick(dialog->rb_CalculationMode[0]);
            dialog->sag_Params->item(0, 1)->setText("8");
            QTest::mouseClick(dialog->b_OK, Qt::LeftButton);
        }));
        // Messages add up over the test: one from the first round and one for the factor of 0.
        QCOMPARE(ui_->fake.texts("error").size(), 2);
        QCOMPARE(kosztorysy_projektu.wsp_s, 0.9);
        QCOMPARE(int(kosztorysy_projektu.metoda_obliczen), 0);
        QCOMPARE(int(kosztorysy_projektu.stawki.n_vat), 8);
        QVERIFY(!QFile::exists(default_settings_file()));
    }

    // Return in a field both takes the parameters and writes them to the default settings file,
    // whereas the OK button writes no file.
    void enterInTheParametersSavesThemAsDefaults()
    {
        TtKosztorys window;
        window.show();
        TtKosztorysProp *dialog = window.tKosztorysProp;
        QVERIFY(window_waits::answer_modal([&] { window.a_CalcParams->trigger(); }, *dialog,
                                                  [&] {
            dialog->pg_Calc->setCurrentWidget(dialog->ts_CalcPropPrices);
            dialog->e_JobRate->setFocus();
            dialog->e_JobRate->selectAll();
            QTest::keyClicks(dialog->e_JobRate, "35,5");
            QTest::keyClick(dialog->e_JobRate, Qt::Key_Return);
        }));
        QCOMPARE(kosztorysy_projektu.stawka_rg, 3550);
        const platform::ProfileFile saved = platform::ProfileFile::load(default_settings_file());
        // The saved text is formatted from the stored 3550, so the typed 35,5 comes back with two
        // decimals.
        QCOMPARE(saved.read("calc", "JobRate").value_or("?"), QString("35,50"));
    }

    // The library file changes after the window has filled its list. The dialog must show the new
    // description, so it has to read the entry from the file when the item is inserted.
    void theQuantityDialogShowsTheLibraryEntryAsTheFileHoldsItNow()
    {
        kosztorys e;
        e.elementy.resize(1);
        // An estimate with one element is in place before the window is built, so the inserted
        // item has somewhere to go.
        kosztorysy_projektu.otwarte_kosztorysy = {e};
        TtKosztorys window;
        window.show();
        QCOMPARE(window.lb_knrs->count(), 1);
        platform::ProfileFile library = platform::ProfileFile::load(kosztorysy_projektu.plik_biblioteki);
        library.write("S1000", "opis", "Studnia betonowa 1000");
        // Giving the entry a first parameter is what makes the e_par1 field visible; it starts at
        // 0 and the quantity at 1.
        library.write("S1000", "par1", QString::fromUtf8("Głębokość"));
        QVERIFY(library.save(kosztorysy_projektu.plik_biblioteki));
        bool shown = false;
        QVERIFY(window_waits::answer_modal([&] { window.lb_knrs->setCurrentRow(0); window.a_ItemInsert->trigger(); }, *window.tAdd,
                                                  [&] {
            QCOMPARE(window.tAdd->l_KnrDescription->text(), QString("Studnia betonowa 1000"));
            QVERIFY(window.tAdd->e_par1->isVisible());
            QCOMPARE(window.tAdd->e_par1->text(), QString("0"));
            QCOMPARE(window.tAdd->e_ilosc->text(), QString("1"));
            // Reached only when every check above has passed, so the flag also shows that the
            // dialog really opened.
            shown = true;
        }));
        QVERIFY(shown);
    }

private:
    // One test object serves all the slots, so these are optionals: init builds them anew and
    // cleanup destroys them each time.
    std::optional<platform::ScopedScriptedUi> ui_;
    std::optional<QTemporaryDir> dir_;
};

// The test class is declared in a source file with Q_OBJECT, so the moc output has to be included
// after it.
QTEST_MAIN(EstimateDialogsTest)
#include "estimate_dialogs_test.moc"
