// The estimate window's "Utwórz", "Utwórz różnicowy" and "Kosztorys ujemny", used with
// keys and menus.
#include "annotations/ui/dialog_test_support.h"
#include "core/model/error_list.h"
#include "trasomat_paths.h"
#include "core/records/kosztorysy.h"
#include "costs/tkosztorys_state.h"
#include "core/state/folders.h"
#include "costs/katalog_rms.h"
#include "costs/tkosztorysoptions_state.h"
#include "costs/ui/tkosztorys.h"
#include "costs/ui/tmaterials.h"
#include "global_state_support.h"
#include "platform/ui.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

QString data_file(const QString &name) { return QDir(QStringLiteral(TRASOMAT_TEST_DATA)).filePath("costs/" + name); }

koszt_material catalogue_item(char kind, int32_t index, uint32_t price)
{
    koszt_material m;
    m.rodzaj = QChar(kind);
    m.mat.indeks = index;
    m.cena = price;
    m.cena2 = int32_t(price);
    return m;
}

// A catalogue file of `items`, as the program writes it, in place of the one at `path`.
bool write_catalogue(const QString &path, const std::vector<koszt_material> &items)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(katalog_rms_bytes(items)) > 0;
}

koszt_material named_item(char kind, int32_t index, uint32_t price, const char *name, uint8_t unit)
{
    koszt_material m = catalogue_item(kind, index, price);
    m.mat.nazwa = QString::fromUtf8(name);
    m.mat.jednostka = unit;
    return m;
}

// The position "Wykop" (labour 999, material 12) of the current estimate.
const koszt_pozycja &wykop()
{
    return kosztorysy_projektu.otwarte_kosztorysy.at(biezacy_kosztorys).elementy.at(1).pozycje.at(0);
}

} // namespace

class TtKosztorysGenerationTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void ctrlDGeneratesAfterTheDrawingAndAsksForTheWarnings();
    void aMissingSchemeIsNamedAndNothingIsMade();
    void differentialEstimateAndTheNegativeMark();
    void menuAndToolbarOfferTheCommands();
    void positionsWithoutAPriceAreMarkedAndCounted();
    void utworzPricesFromTheCatalogueFileAsItNowIs();
    void aMaterialWithoutAPriceMarksItsPosition();
    void catalogueLoadOpensWhereTheCatalogueIs();

private:
    std::optional<platform::ScopedScriptedUi> ui_;
};

void TtKosztorysGenerationTest::init()
{
    reset_global_state();
    ui_.emplace();
    kosztorysy_projektu.szablon_kosztorysu = data_file("calculation_scheme.ini");
    kosztorysy_projektu.plik_biblioteki = data_file("knrw.ini");
    kosztorysy_projektu.wsp_m = kosztorysy_projektu.wsp_s = 1.0;
    kosztorysy_projektu.stawki.n_vat = 23;
}

void TtKosztorysGenerationTest::cleanup()
{
    ui_.reset();
    reset_global_state();
}

void TtKosztorysGenerationTest::ctrlDGeneratesAfterTheDrawingAndAsksForTheWarnings()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QSignalSpy drawing(&window, &TtKosztorys::draw_make_requested);
    QSignalSpy warnings(&window, &TtKosztorys::warnings_requested);
    bool estimate_when_drawn = true;
    connect(&window, &TtKosztorys::draw_make_requested, this,
            [&] { estimate_when_drawn = !kosztorysy_projektu.otwarte_kosztorysy.empty(); });

    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(drawing.count(), 1);
    QVERIFY(!estimate_when_drawn); // the drawing is made before the estimate
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), size_t(1));
    QCOMPARE(window.tab_koss->count(), 1);
    QCOMPARE(window.tv_koszt->topLevelItemCount(), 3);
    // "Tablica informacyjna" is not in the library: the tree opens and the warnings show.
    QCOMPARE(warnings.count(), 1);
    for (int i = 0; i < window.tv_koszt->topLevelItemCount(); ++i)
        QVERIFY(window.tv_koszt->topLevelItem(i)->isExpanded());
    QCOMPARE(window.tv_koszt->topLevelItem(1)->child(0)->text(0), QString("1. Wykop liniowy"));
    QCOMPARE(window.windowTitle(), QString("Kosztorys")); // its own title, whatever it made

    // A second run adds a tab and shows it.
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.tab_koss->count(), 2);
    QCOMPARE(window.tab_koss->currentIndex(), 1);
    // The earlier run's warnings were taken off: the missing library position and the
    // position without a price (the catalogue is empty).
    QCOMPARE(lista_bledow.size(), size_t(2));
}

void TtKosztorysGenerationTest::aMissingSchemeIsNamedAndNothingIsMade()
{
    kosztorysy_projektu.szablon_kosztorysu = data_file("missing_scheme.ini");
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QSignalSpy drawing(&window, &TtKosztorys::draw_make_requested);
    window.a_CalcMake->trigger();
    QCOMPARE(drawing.count(), 0);
    QVERIFY(kosztorysy_projektu.otwarte_kosztorysy.empty());
    const QStringList errors = ui_->fake.texts("error");
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains("missing_scheme.ini"));
}

void TtKosztorysGenerationTest::differentialEstimateAndTheNegativeMark()
{
    TtKosztorys window;
    QVERIFY(show_active(&window));
    window.a_CalcMake->trigger();
    window.a_CalcMake->trigger();
    QMenu *calc = window.menu->findChild<QMenu *>("mi_Calc");
    QVERIFY(calc);

    // The second estimate negative: the check mark follows the current estimate.
    window.tab_koss->setCurrentIndex(1);
    window.a_CalcNegative->trigger();
    QCOMPARE(window.tab_koss->tabText(1).left(4), QString("[-] "));
    emit calc->aboutToShow();
    QVERIFY(window.a_CalcNegative->isChecked());
    window.tab_koss->setCurrentIndex(0);
    emit calc->aboutToShow();
    QVERIFY(!window.a_CalcNegative->isChecked());

    // Equal estimates of opposite signs: the differential holds quantities 0.
    window.a_CalcDiff->trigger();
    QCOMPARE(window.tab_koss->count(), 3);
    QCOMPARE(window.tab_koss->currentIndex(), 2);
    QCOMPARE(window.windowTitle(), QString("Kosztorys"));
    const kosztorys &d = kosztorysy_projektu.otwarte_kosztorysy[2];
    QCOMPARE(d.znak, int8_t(0));
    QCOMPARE(d.elementy.size(), size_t(3));
    QCOMPARE(d.elementy[1].pozycje.at(0).ilosc, 0.0);
    window.a_CalcNegative->trigger(); // a differential estimate keeps its sign
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy[2].znak, int8_t(0));
    QVERIFY(!window.tab_koss->tabText(2).startsWith("[-]"));
}

void TtKosztorysGenerationTest::menuAndToolbarOfferTheCommands()
{
    TtKosztorys window;
    QMenu *calc = window.menu->findChild<QMenu *>("mi_Calc");
    QVERIFY(calc);
    QCOMPARE(calc->actions().at(0), window.a_CalcMake);
    QCOMPARE(calc->actions().at(1), window.a_CalcDiff);
    QVERIFY(calc->actions().at(2)->isSeparator());
    QCOMPARE(window.tools->actions().at(0), window.a_CalcMake);
    QCOMPARE(window.a_CalcMake->text(), QString::fromUtf8("Utwórz"));
    QCOMPARE(window.a_CalcDiff->text(), QString::fromUtf8("Utwórz różnicowy"));
}

// A position without a price stands out in the tree (its text as ever, in red, with a
// warning mark and the mark's text as its tip) and the summary counts such positions;
// priced positions are drawn as before. The generated estimate used to show a position the
// library lacks as a plain 0,00 among the priced ones.
void TtKosztorysGenerationTest::positionsWithoutAPriceAreMarkedAndCounted()
{
    kosztorysy_projektu.katalog_rms = {catalogue_item('r', 999, 4500), catalogue_item('m', 12, 800)};
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QTreeWidgetItem *missing = window.tv_koszt->topLevelItem(0)->child(0);
    QTreeWidgetItem *priced = window.tv_koszt->topLevelItem(1)->child(0);
    QCOMPARE(missing->text(0), QString("1. Tablica informacyjna"));
    QVERIFY(!missing->icon(0).isNull());
    QCOMPARE(missing->toolTip(0), QString("bez ceny"));
    QCOMPARE(missing->foreground(0).color(), QColor(192, 0, 0));
    QCOMPARE(priced->text(0), QString("1. Wykop liniowy"));
    QVERIFY(priced->icon(0).isNull());
    QVERIFY(priced->toolTip(0).isEmpty());
    QVERIFY(window.l_Unpriced->isVisible());
    QCOMPARE(window.l_Unpriced->text(), QString("1 pozycja bez ceny"));
    QCOMPARE(window.l_Unpriced->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    if (const QString folder = qEnvironmentVariable("TRASOMAT_SCREENSHOTS"); !folder.isEmpty())
        window.grab().save(folder + "/estimate-window-unpriced.png");

    // "Zeruj", answered Yes: no position keeps a price.
    ui_->fake.answers = {platform::Answer::Yes};
    window.a_CalcZero->trigger();
    priced = window.tv_koszt->topLevelItem(1)->child(0);
    QVERIFY(!priced->icon(0).isNull());
    QCOMPARE(window.l_Unpriced->text(), QString("2 pozycje bez ceny"));

    // An estimate whose positions all have a price (the missing one ignored) has no line.
    tKosztorysOptions.m_IgnoredList = {"Tablica informacyjna"};
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(window.tab_koss->currentIndex(), 1);
    QVERIFY(window.tv_koszt->topLevelItem(1)->child(0)->icon(0).isNull());
    QVERIFY(!window.l_Unpriced->isVisible());
}

// "Utwórz" prices from the catalogue as its file now is. A price changed and a material
// added by hand in the file were not seen: the estimate took the catalogue read earlier,
// the old price and a material without a name or price ("Materiał", szt., 0,00).
void TtKosztorysGenerationTest::utworzPricesFromTheCatalogueFileAsItNowIs()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("catalog.rms");
    QVERIFY(write_catalogue(file, {named_item('r', 999, 4500, "Robotnik", 149)}));
    QVERIFY(koszt_czytaj_katalog_rms(file, false));
    TtKosztorys window;
    QVERIFY(show_active(&window));

    // Edited outside the program, even within the same second and at the same size.
    QVERIFY(write_catalogue(file, {named_item('r', 999, 5000, "Robotnik", 149),
                                   named_item('m', 12, 800, "Piasek", 60)}));
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(wykop().materialy.size(), std::size_t(2));
    QCOMPARE(wykop().materialy[0].cena, 5000u);
    QCOMPARE(wykop().materialy[1].mat.nazwa, QString("Piasek"));
    QCOMPARE(wykop().materialy[1].cena, 800u);
    QVERIFY(window.tv_koszt->topLevelItem(1)->child(0)->icon(0).isNull());
    QVERIFY(ui_->fake.texts("ask").isEmpty()); // the catalogue had no edits: read without a word

    // A catalogue with edits of its own: the user says whether the file replaces it.
    kosztorysy_projektu.katalog_rms[0].cena = 4600;
    mark_catalogue_modified();
    QVERIFY(write_catalogue(file, {named_item('r', 999, 5200, "Robotnik", 149),
                                   named_item('m', 12, 900, "Piasek", 60)}));
    ui_->fake.answers = {platform::Answer::No};
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(2));
    QCOMPARE(wykop().materialy[0].cena, 4600u); // the catalogue in memory
    QCOMPARE(ui_->fake.texts("ask").size(), 1);
    QVERIFY(ui_->fake.texts("ask")[0].contains("catalog.rms"));
    QVERIFY(catalogue_marked_modified());

    ui_->fake.answers = {platform::Answer::Cancel};
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(2)); // nothing made

    ui_->fake.answers = {platform::Answer::Yes};
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(kosztorysy_projektu.otwarte_kosztorysy.size(), std::size_t(3));
    QCOMPARE(wykop().materialy[0].cena, 5200u);
    QCOMPARE(wykop().materialy[1].cena, 900u);
    QVERIFY(!catalogue_marked_modified());

    // Saved from the program, the file is the catalogue again: nothing to ask.
    kosztorysy_projektu.katalog_rms[0].cena = 5300;
    mark_catalogue_modified();
    QVERIFY(koszt_zapisz_katalog_rms(file));
    const int asked = int(ui_->fake.texts("ask").size());
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(int(ui_->fake.texts("ask").size()), asked);
    QCOMPARE(wykop().materialy[0].cena, 5300u);
}

// A position whose material the catalogue lacks ("Materiał", 0,00) is priced without it:
// it was marked nowhere, since its labour gave it a price. It is marked and counted as a
// position without a price, the tree opens and the warnings name it and its material.
void TtKosztorysGenerationTest::aMaterialWithoutAPriceMarksItsPosition()
{
    kosztorysy_projektu.katalog_rms = {catalogue_item('r', 999, 4500)};
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QSignalSpy warnings(&window, &TtKosztorys::warnings_requested);
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(wykop().wartosc.netto > 0); // its labour is priced
    QCOMPARE(wykop().materialy[1].mat.nazwa, QString::fromUtf8("Materiał"));
    QTreeWidgetItem *item = window.tv_koszt->topLevelItem(1)->child(0);
    QCOMPARE(item->text(0), QString("1. Wykop liniowy"));
    QVERIFY(!item->icon(0).isNull());
    QCOMPARE(item->toolTip(0), QString("bez ceny"));
    QCOMPARE(window.l_Unpriced->text(), QString("2 pozycje bez ceny"));
    QVERIFY(item->parent()->isExpanded());
    QCOMPARE(warnings.count(), 1);
    const auto entry = std::find_if(lista_bledow.begin(), lista_bledow.end(), [](const error_spec &e) { return e.kod == u'p'; });
    QVERIFY(entry != lista_bledow.end());
    QCOMPARE(entry->klucz, QString("bez ceny"));
    QCOMPARE(entry->tekst, QString::fromUtf8("Wykop liniowy: Materiał [12]"));
    QCOMPARE(entry->odcinek_idx, int16_t(3)); // the tree's fourth node, top down
    QCOMPARE(std::count_if(lista_bledow.begin(), lista_bledow.end(), [](const error_spec &e) { return e.kod == u'p'; }),
             1); // "Tablica informacyjna" is on the list as a missing library position

    // Priced in full, the mark and the entry go.
    kosztorysy_projektu.katalog_rms.push_back(catalogue_item('m', 12, 800));
    QTest::keyClick(window.tv_koszt, Qt::Key_D, Qt::ControlModifier);
    QVERIFY(window.tv_koszt->topLevelItem(1)->child(0)->icon(0).isNull());
    QCOMPARE(window.l_Unpriced->text(), QString("1 pozycja bez ceny"));
    QVERIFY(std::none_of(lista_bledow.begin(), lista_bledow.end(), [](const error_spec &e) { return e.kod == u'p'; }));
}

// The catalogue window's "Wczytaj" opens in the folder of the catalogue, the
// configuration folder, rather than in a "calculations" folder below it, which holds none.
void TtKosztorysGenerationTest::catalogueLoadOpensWhereTheCatalogueIs()
{
    QTemporaryDir dir;
    katalog_konfiguracji = dir.path() + "/";
    kosztorysy_projektu.plik_katalogu = katalog_konfiguracji + "catalog.rms";
    QVERIFY(write_catalogue(kosztorysy_projektu.plik_katalogu, {named_item('r', 999, 4500, "Robotnik", 149)}));
    TtKosztorys window;
    QVERIFY(show_active(&window));
    QVERIFY(window_waits::answer_modal([&] { window.a_CalcRms->trigger(); }, *window.tMaterials, [&] {
        QAction *load = window.tMaterials->findChild<QAction *>("a_CatalogLoad");
        QVERIFY(load);
        load->trigger(); // the dialog cancelled
    }));
    QCOMPARE(ui_->fake.open_folders, QStringList{katalog_konfiguracji});
}

QTEST_MAIN(TtKosztorysGenerationTest)
#include "tkosztorys_generation_test.moc"
