// The catalogue window and the item editor: filters, search, sorting, deleting, price
// copying, the catalogue actions and the item editor's prices.
#include "core/helpers/lang_texts.h"
#include "costs/katalog_rms.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztoryspoz_state.h"
#include "costs/tmaterials_state.h"
#include "files/options/window_choices.h"
#include "tests/costs/cost_fixture_support.h"

#include <QTemporaryDir>

namespace {

// Drives the catalogue window and the item editor over a small catalogue of four items. Tests set
// the filter fields of tMaterialsWindow, call RefreshList to rebuild its rows, and then act on
// those rows or open tMaterialProp on an item. Results are read from the global catalogue, the
// stored estimates or the editor's working copy. One material and one piece of equipment share
// index 12, so an action that ignores the kind shows up as a wrong price. The item priced 0 serves
// the zero-price cases.
class CatalogueWindow : public CostTest {
protected:
    static koszt_material item(char kind, int32_t indeks, uint32_t cena, const QString &nazwa)
    {
        koszt_material m = component(kind, cena, 0.0, indeks);
        m.mat.jednostka = 20;
        m.mat.nazwa = nazwa;
        return m;
    }
    CatalogueWindow()
    {
        kosztorysy_projektu.katalog_rms = {item('m', 12, 500, "Rura PVC"), item('m', 1200, 0, "Kolano rury"),
                                           item('r', 7, 2000, "Robotnik"), item('s', 12, 900, "Koparka")};
        tMaterialsWindow.shown = true;
    }
    // Names in the order shown, which depends on filters and sorting; catalogue_names gives the
    // order of the catalogue itself.
    static QStringList names()
    {
        QStringList out;
        for (const MaterialsRow &r : tMaterialsWindow.rows)
            out << r.name;
        return out;
    }
    static QStringList catalogue_names()
    {
        QStringList out;
        for (const koszt_material &m : kosztorysy_projektu.katalog_rms)
            out << m.mat.nazwa;
        return out;
    }
};

// Narrow search matches the beginning of the text and wide search any part of it, both ignoring
// case. "ru" finds Rura PVC either way, but Kolano rury only when wide.
TEST_F(CatalogueWindow, SearchModesAndFilters)
{
    TtMaterialsState &w = tMaterialsWindow;
    struct Case {
        QString text;
        int in;
        int wide;
        QStringList found;
    };
    // Auto chooses by the text: digits alone search the indexes, anything else the names. So 12
    // finds 12, 1200 and the equipment 12, while r12 finds nothing.
    const std::vector<Case> cases{
        {"ru", TtMaterialsState::Nazwa, 0, {"Rura PVC"}},
        {"ru", TtMaterialsState::Nazwa, 1, {"Rura PVC", "Kolano rury"}},
        {"12", TtMaterialsState::Auto, 1, {"Rura PVC", "Kolano rury", "Koparka"}}, // indexes
        {"r12", TtMaterialsState::Auto, 1, {}},                                     // names
        {"12", TtMaterialsState::Indeks, 0, {"Rura PVC", "Kolano rury", "Koparka"}},
        {"KOP", TtMaterialsState::Auto, 1, {"Koparka"}},
    };
    for (const Case &c : cases) {
        w.e_search = c.text;
        w.rg_SearchIn = c.in;
        // The width of the search lives in tMaterials, not in the window state that holds the
        // other filters.
        tMaterials.rg_SearchWide = c.wide;
        w.cb_SortBy = 1;
        w.RefreshList();
        QStringList got = names();
        QStringList want = c.found;
        // Order is left to the sorting test, so both lists are sorted before they are compared.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want) << c.text.toStdString();
    }
    w.e_search.clear();
    w.cb_m = false;
    w.RefreshList();
    EXPECT_EQ(names(), (QStringList{"Robotnik", "Koparka"}));
    w.cb_m = true;
    // The filters add up: the empty search and all three kinds are back, and the price alone
    // narrows the list to one item.
    w.cb_OnlyWithZeroPrice = true;
    w.RefreshList();
    EXPECT_EQ(names(), QStringList{"Kolano rury"});
    EXPECT_EQ(w.l_Found, "Znaleziono: 1");
    EXPECT_EQ(w.rows[0].price_colour, QColor(Qt::red));
}

TEST_F(CatalogueWindow, SortingAndOnlyUsed)
{
    TtMaterialsState &w = tMaterialsWindow;
    // 2 sorts by name and 1 by index. By index the order is 7, 12, 12, 1200, with the material
    // ahead of the equipment at 12.
    w.cb_SortBy = 2;
    w.RefreshList();
    EXPECT_EQ(names(), (QStringList{"Kolano rury", "Koparka", "Robotnik", "Rura PVC"}));
    w.cb_SortBy = 1;
    w.RefreshList();
    EXPECT_EQ(names(), (QStringList{"Robotnik", "Rura PVC", "Koparka", "Kolano rury"}));
    open({element({position(2, {component('s', 900, 1.0, 12)})})});
    w.cb_OnlyUsed = true;
    w.RefreshList();
    EXPECT_EQ(names(), QStringList{"Rura PVC"}); // usage is counted by index alone
    EXPECT_TRUE(w.rows[0].bold);
}

// Row numbers refer to the sorted view and must be mapped to catalogue items before anything is
// erased. Rows 0 and 3 are catalogue items 1 and 0; taken as catalogue positions they would remove
// Koparka instead of Kolano rury.
TEST_F(CatalogueWindow, DeletingSeveralRowsOfASortedListRemovesTheSelectedItems)
{
    TtMaterialsState &w = tMaterialsWindow;
    w.cb_SortBy = 2; // Kolano, Koparka, Robotnik, Rura
    w.RefreshList();
    w.delete_rows({0, 3}); // Kolano rury and Rura PVC
    EXPECT_EQ(catalogue_names(), (QStringList{"Robotnik", "Koparka"}));
    EXPECT_TRUE(catalogue_marked_modified());
    EXPECT_EQ(names(), (QStringList{"Koparka", "Robotnik"}));
}

TEST_F(CatalogueWindow, PriceCopyingMatchesKindAndIndex)
{
    kosztorys &e = open({element({position(1, {component('m', 0, 1.0, 12), component('s', 0, 1.0, 12),
                                               component('m', 0, 1.0, 1200)})})});
    // Cleared so that the check below can tell that the name is copied along with the price.
    e.elementy[0].pozycje[0].materialy[0].mat.nazwa.clear();
    tMaterialsWindow.load_prices_from_catalogue();
    // A reference into the stored position, so the later checks see each copy without fetching it
    // again.
    const auto &m = stored(0, 0, 0).materialy;
    EXPECT_EQ(m[0].cena, 500u);
    EXPECT_EQ(m[0].mat.nazwa, "Rura PVC");
    EXPECT_EQ(m[1].cena, 0u);   // not the material's price: the kinds differ
    EXPECT_EQ(m[2].cena, 0u);   // a catalogue price of 0 is not copied
    // The argument is a position in the catalogue: item 3 is Koparka, equipment with index 12. The
    // material with the same index keeps its 500.
    tMaterialsWindow.Kopiuj_cene_z_Katalogu(3);
    EXPECT_EQ(m[0].cena, 500u);
    EXPECT_EQ(m[1].cena, 900u); // the equipment item of its index

    // From the estimate to the catalogue: only the item of the same kind.
    stored(0, 0, 0).materialy[1].cena = 950;
    stored(0, 0, 0).materialy[1].cena2 = 950;
    tMaterialsWindow.tab = TtMaterialsState::Kosztorys;
    // With labour and materials unticked, Koparka is the only row left, so the copy back has a
    // single source.
    tMaterialsWindow.cb_r = tMaterialsWindow.cb_m = false;
    tMaterialsWindow.RefreshList();
    ASSERT_EQ(names(), QStringList{"Koparka"});
    tMaterialsWindow.Kopiuj_cene_Koszt2Kat();
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[3].cena, 950u);
    // Rura PVC has index 12 too, but it is a material, so the 950 must not reach it.
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[0].cena, 500u);
}

// Components of the same kind and index share one row. Stored prices 100 and 300 under a factor of
// 2 show as 2.00-6.00, in blue because they differ, and the two quantities of 1 add up to 2.
TEST_F(CatalogueWindow, EstimateTabShowsPriceRangesUnderTheFactors)
{
    kosztorysy_projektu.wsp_m = 2.0;
    open({element({position(1, {component('m', 100, 1.0, 12), component('m', 300, 1.0, 12)})})});
    tMaterialsWindow.tab = TtMaterialsState::Kosztorys;
    tMaterialsWindow.RefreshList();
    ASSERT_EQ(tMaterialsWindow.rows.size(), 1u);
    EXPECT_EQ(tMaterialsWindow.rows[0].price, "2.00-6.00");
    EXPECT_EQ(tMaterialsWindow.rows[0].price_colour, QColor(Qt::blue));
    EXPECT_EQ(tMaterialsWindow.rows[0].quantity, "2.0000");

    // The item editor shows the price in blue and asks before changing them all.
    tMaterialProp.PrepareToShow(tMaterialsWindow.item_of(tMaterialsWindow.rows[0]), 0, 0, 0, false);
    EXPECT_TRUE(tMaterialProp.price_blue);
    tMaterialProp.e_Price = "5";
    ui.fake.answers = {platform::Answer::Yes};
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    // The typed 5 is a price under the factor, so 500 / 2 = 250 is stored in both components.
    // Their norms are not touched.
    EXPECT_EQ(stored(0, 0, 0).materialy[0].cena, 250u);
    EXPECT_EQ(stored(0, 0, 0).materialy[1].cena, 250u);
    EXPECT_EQ(stored(0, 0, 0).materialy[1].naklad, 1.0);
}

TEST_F(CatalogueWindow, ItemEditorPricesUnderAFactorAndCutToHundredths)
{
    kosztorysy_projektu.wsp_m = 1.25;
    tMaterialsWindow.RefreshList();
    tMaterialProp.PrepareToShow(koszt_material{}, 0, 0, 0, false);
    EXPECT_EQ(tMaterialProp.cb_Unit, "szt.");
    tMaterialProp.rg_Kind = 1;
    tMaterialProp.e_Index = "77";
    tMaterialProp.e_Name = "Nowy";
    tMaterialProp.e_Price = "12,5";
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    // The factor is divided out before storing: 1250 / 1.25 = 1000. Opening the item again
    // multiplies it back to 12.50.
    EXPECT_EQ(kosztorysy_projektu.katalog_rms.back().cena, 1000u);
    tMaterialProp.PrepareToShow(kosztorysy_projektu.katalog_rms.back(), 0, 0, 0, false);
    EXPECT_EQ(tMaterialProp.e_Price, "12.50");

    tMaterialProp.PrepareToShow(koszt_material{}, 0, 0, 0, false);
    tMaterialProp.rg_Kind = 0;
    tMaterialProp.e_Index = "78";
    tMaterialProp.e_Price = "12,345";
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    // Kind 0 is not subject to wsp_m, so 12,345 gives 1234.5 hundredths, which is cut to 1234 and
    // not rounded up.
    EXPECT_EQ(kosztorysy_projektu.katalog_rms.back().cena, 1234u);

    // A duplicate index keeps the editor open; a bad index is refused.
    tMaterialProp.PrepareToShow(koszt_material{}, 0, 0, 0, false);
    tMaterialProp.e_Index = "78";
    EXPECT_FALSE(tMaterialProp.b_OKClick());
    EXPECT_EQ(ui.fake.texts("notice").size(), 1);
    tMaterialProp.e_Index = "-3";
    EXPECT_FALSE(tMaterialProp.b_OKClick());
}

// A formula norm belongs to library positions. In an estimate it is refused and the old norm
// stays, after which the same open editor still accepts a plain number.
TEST_F(CatalogueWindow, EstimateComponentsRefuseAFormulaNorm)
{
    koszt_material sand = component('m', 100, 1.0, 12);
    sand.mat.jednostka = 60;
    open({element({position(1, {sand})})});
    tKosztorys.tabs_odswiez(0);
    tKosztorysPoz.open_estimate(0, 0);
    tMaterialsWindow.shown = false;
    tMaterialProp.PrepareToShow(edytowana_pozycja.materialy[0], 0, 0, 0, true);
    tMaterialProp.e_Naklad = "@_x*2";
    EXPECT_FALSE(tMaterialProp.b_OKClick());
    EXPECT_EQ(edytowana_pozycja.materialy[0].naklad, 1.0);
    tMaterialProp.e_Naklad = "2,5";
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    EXPECT_EQ(edytowana_pozycja.materialy[0].naklad, 2.5);

    // In a library position the formula is kept.
    tKosztorysPoz.open_library(-1);
    sand.naklad = 0;
    tKosztorysPoz.MatInsert(sand, true, true);
    tMaterialProp.PrepareToShow(edytowana_pozycja.materialy[0], 0, 0, 0, false);
    tMaterialProp.e_Naklad = "@_x*2";
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    // The formula is kept as text, just as it was typed.
    EXPECT_EQ(edytowana_pozycja.materialy[0].tekst2, "@_x*2");
}

TEST_F(CatalogueWindow, NewCatalogueFromEstimatesStopsOnCancelAndCancelledImportsMarkNothing)
{
    open({element({position(1, {component('m', 100, 1.0, 55)})})});
    mark_catalogue_modified();
    ui.fake.answers = {platform::Answer::Cancel};
    // Cancel has to stop the action before the old catalogue is cleared, so all four items are
    // still there.
    EXPECT_FALSE(tMaterialsWindow.new_from_estimates());
    EXPECT_EQ(kosztorysy_projektu.katalog_rms.size(), 4u);

    tMaterials.tc_CatCal[0] = "Katalog";
    EXPECT_FALSE(tMaterialsWindow.import_price_list(QChar('m')));
    EXPECT_FALSE(catalogue_marked_modified());

    ui.fake.answers = {platform::Answer::No};
    // Without a Cancel the catalogue is replaced, not extended: the four items give way to the
    // single one used in the estimate, index 55.
    EXPECT_TRUE(tMaterialsWindow.new_from_estimates());
    ASSERT_EQ(kosztorysy_projektu.katalog_rms.size(), 1u);
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[0].mat.indeks, 55);
    EXPECT_TRUE(catalogue_marked_modified());
}

TEST_F(CatalogueWindow, SaveAsksForANameAndClearsTheMark)
{
    QTemporaryDir dir;
    mark_catalogue_modified();
    // No file choice is scripted yet, which acts as a cancelled dialog. Nothing is saved, so the
    // mark has to stay.
    EXPECT_FALSE(tMaterialsWindow.catalogue_save()); // dialog cancelled
    EXPECT_TRUE(catalogue_marked_modified());
    ui.fake.file_choices = {dir.filePath("k.rms")};
    ASSERT_TRUE(tMaterialsWindow.catalogue_save());
    EXPECT_EQ(plik_rms, dir.filePath("k.rms"));
    EXPECT_FALSE(catalogue_marked_modified());
    EXPECT_TRUE(QFile::exists(plik_rms));
    // Closing with a marked catalogue asks; Cancel keeps the window.
    mark_catalogue_modified();
    ui.fake.answers = {platform::Answer::Cancel};
    EXPECT_FALSE(tMaterialsWindow.close());
}

// The question was read by the key "msg_SaveCatalogQuestion", so a language file that
// words it under "msg_CatalogSaveQuestion" was not heard.
TEST_F(CatalogueWindow, TheSaveQuestionSpeaksTheLanguageOfTheLanguageFile)
{
    load_teksty_jezyka({{"msg_CatalogSaveQuestion", "Save the changes to the RMS catalogue?"}});
    mark_catalogue_modified();
    ui.fake.answers = {platform::Answer::No};
    EXPECT_EQ(tMaterialsWindow.czy_zapis_katalog_rms(), platform::Answer::No);
    // The loaded texts are global, so they are removed before they can affect other tests.
    clear_teksty_jezyka();
    EXPECT_EQ(ui.fake.texts("ask"), QStringList{"Save the changes to the RMS catalogue?"});
}

} // namespace
