// The estimate parameters dialog: what it shows, the order it takes the fields in (a field
// that does not parse stops it, the ones before it taken), the job rate for all labour,
// saving as defaults, and a correction factor of 0.
#include "core/model/project_state.h"
#include "core/state/folders.h"
#include "costs/cost_fixture_support.h"
#include "costs/tkosztorys_state.h"
#include "costs/tkosztorysprop_state.h"
#include "costs/tmaterials_state.h"
#include "platform/locale.h"
#include "platform/profile_file.h"
#include "qt_gtest_printers.h"

#include <QTemporaryDir>

namespace {

// Checks how the estimate parameters move between the dialog's text fields and the global
// kosztorysy_projektu. FormShow returns the current values as a struct of strings, a test edits
// that copy, and b_OKClick or b_SaveClick parses it back field by field. Amounts are whole
// hundredths in memory and decimal text in the dialog. The decimal separator is global, so the
// fixture sets a comma for its tests and the destructor puts the point back for those that follow.
class KosztorysProp : public CostTest {
protected:
    KosztorysProp()
    {
        platform::set_decimal_separator(',');
        katalog_konfiguracji = dir.path() + "/";
        kosztorysy_projektu.stawka_rg = 2000;
        kosztorysy_projektu.stawki.n_vat = 23;
        kosztorysy_projektu.stawki.n_kpR = 65;
    }
    ~KosztorysProp() override { platform::set_decimal_separator('.'); }
    QTemporaryDir dir;
};

// With no estimate open, the global parameters are shown; once one is open, its own rates replace
// them. 2000 is shown as 20,00 and 3100 as 31,00. VAT is a whole number and gets no decimals,
// unlike the other percentages.
TEST_F(KosztorysProp, ShowsTheGlobalParametersOrThoseOfTheCurrentEstimate)
{
    kosztorysy_projektu.wsp_m = 1.5;
    kosztorysy_projektu.typ_kosztorysu = "ofertowy";
    KosztorysPropFields f = TtKosztorysPropState::FormShow();
    EXPECT_EQ(f.cb_CalcKind, "ofertowy");
    EXPECT_EQ(f.e_CorM, "1,50");
    EXPECT_EQ(f.e_JobRate, "20,00");
    EXPECT_EQ(f.rg_CalculationMode, 1);
    EXPECT_EQ(f.sag_Params[0], "23");
    EXPECT_EQ(f.sag_Params[1], "65,00");

    kosztorys &e = open({});
    e.stawka_rg = 3100;
    e.stawki.n_vat = 8;
    e.stawki.n_zS = 12.5;
    f = TtKosztorysPropState::FormShow();
    EXPECT_EQ(f.e_JobRate, "31,00");
    EXPECT_EQ(f.sag_Params[0], "8");
    EXPECT_EQ(f.sag_Params[5], "12,50");
}

// Empty text has three meanings, depending on the field: a factor becomes 1, the job rate becomes
// 0, and a percentage cell leaves the stored value alone.
TEST_F(KosztorysProp, OkTakesEveryFieldAndAnEmptyOneKeepsOrDefaults)
{
    KosztorysPropFields f = TtKosztorysPropState::FormShow();
    f.cb_SaveCalcParamsInTRS = true;
    f.cb_CalcKind = "inwestorski";
    f.e_CorM = "";
    f.e_CorS = "1,1";
    f.rg_CalculationMode = 0;
    f.e_JobRate = "";
    // Cell 1 is left empty, so n_kpR keeps the 65 set by the fixture. Cells 2 and 7 land in n_kpS
    // and n_zkpS.
    f.sag_Params = {"7", "", "10", "11", "12", "13", "14", "15,5"};
    ASSERT_TRUE(TtKosztorysPropState::b_OKClick(f));
    const kosztorysy &k = kosztorysy_projektu;
    EXPECT_TRUE(k.parametry_w_projekcie);
    EXPECT_EQ(k.typ_kosztorysu, "inwestorski");
    EXPECT_EQ(k.wsp_m, 1.0); // empty: 1
    EXPECT_DOUBLE_EQ(k.wsp_s, 1.1);
    EXPECT_EQ(k.metoda_obliczen, 0);
    EXPECT_EQ(k.stawka_rg, 0); // empty: 0
    EXPECT_EQ(k.stawki.n_vat, 7);
    EXPECT_EQ(k.stawki.n_kpR, 65.0); // an empty cell leaves its field
    EXPECT_EQ(k.stawki.n_kpS, 10.0);
    EXPECT_EQ(k.stawki.n_zkpS, 15.5);
    EXPECT_TRUE(ui.fake.messages.empty());
}

// Two estimates are open because the single rate has to reach the labour in both, not just in the
// current one.
TEST_F(KosztorysProp, OneJobRateForAllLabourSetsEveryLabourComponentAndRecomputes)
{
    open({element({position(2, {component('r', 1000, 1.0), component('m', 500, 1.0)})})});
    open({element({position(1, {component('r', 1500, 2.0)})})});
    KosztorysPropFields f = TtKosztorysPropState::FormShow();
    f.cb_SingleJobRate = true;
    f.e_JobRate = "35,5";
    ASSERT_TRUE(TtKosztorysPropState::b_OKClick(f));
    EXPECT_EQ(kosztorysy_projektu.stawka_rg, 3550);
    // 35,5 becomes 3550, and both price fields of a labour component take it. The material at 500
    // must stay as it is.
    for (std::size_t e : {0u, 1u}) {
        const koszt_material &labour = stored(e, 0, 0).materialy[0];
        EXPECT_EQ(labour.cena, 3550u);
        EXPECT_EQ(labour.cena2, 3550);
    }
    EXPECT_EQ(stored(0, 0, 0).materialy[1].cena, 500u);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[1].stawka_rg, 3550); // the computation ran
}

// Fields are taken one at a time with no rollback, so a bad one leaves the earlier ones stored and
// the later ones untouched. The percentages come after the VAT, which makes `taken` 4 when a
// percentage is the bad field.
TEST_F(KosztorysProp, ABadFieldStopsWithTheFieldsBeforeItTaken)
{
    // `taken`: how many of the fields CorM, CorS, job rate, VAT were taken before the stop.
    struct Case {
        const char *name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*spoil)(KosztorysPropFields &);
        int taken;
    };
    const Case cases[] = {
        {"factor not a number", [](KosztorysPropFields &f) { f.e_CorS = "1,x"; }, 1},
        {"factor 0", [](KosztorysPropFields &f) { f.e_CorS = "0"; }, 1},
        {"negative factor", [](KosztorysPropFields &f) { f.e_CorS = "-2"; }, 1},
        {"job rate", [](KosztorysPropFields &f) { f.e_JobRate = "12a"; }, 2},
        {"VAT above 255", [](KosztorysPropFields &f) { f.sag_Params[0] = "256"; }, 3},
        {"VAT with decimals", [](KosztorysPropFields &f) { f.sag_Params[0] = "8,5"; }, 3},
        {"percent", [](KosztorysPropFields &f) { f.sag_Params[3] = "abc"; }, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores some fields before it stops, so the starting values have to be put back
        // before FormShow reads them.
        kosztorysy_projektu.wsp_m = kosztorysy_projektu.wsp_s = 1.0;
        kosztorysy_projektu.stawka_rg = 2000;
        kosztorysy_projektu.stawki.n_vat = 23;
        kosztorysy_projektu.stawki.n_zR = 0;
        ui.fake.messages.clear();
        KosztorysPropFields f = TtKosztorysPropState::FormShow();
        f.e_CorM = "2";
        f.e_CorS = "3";
        f.e_JobRate = "40";
        f.sag_Params[0] = "5";
        f.sag_Params[3] = "9";
        // The fields hold good values up to here and exactly one is spoiled, so the stop can come
        // only from that one.
        c.spoil(f);
        EXPECT_FALSE(TtKosztorysPropState::b_OKClick(f));
        EXPECT_EQ(ui.fake.texts("error").size(), 1);
        EXPECT_EQ(kosztorysy_projektu.wsp_m, 2.0);
        // For a factor of 0, `taken` is 1: wsp_m is already 2, while wsp_s stays 1, the rate 2000
        // and the VAT 23. For a bad job rate it is 2, so wsp_s has become 3 as well.
        EXPECT_EQ(kosztorysy_projektu.wsp_s, c.taken >= 2 ? 3.0 : 1.0);
        EXPECT_EQ(kosztorysy_projektu.stawka_rg, c.taken >= 3 ? 4000 : 2000);
        EXPECT_EQ(kosztorysy_projektu.stawki.n_vat, c.taken >= 4 ? 5 : 23);
        // Zero in all cases: either the stop comes before this cell, or the cell itself is the bad
        // one.
        EXPECT_EQ(kosztorysy_projektu.stawki.n_zR, 0.0);
    }
}

// When the project names its own settings file, the parameters go there and the default file is
// not even created.
TEST_F(KosztorysProp, SaveStoresTheParametersInTheSettingsFileInUse)
{
    biezacy_projekt.plik_ustawien = dir.filePath("projekt.ini");
    KosztorysPropFields f = TtKosztorysPropState::FormShow();
    f.e_CorM = "1,25";
    f.rg_CalculationMode = 2;
    ASSERT_TRUE(TtKosztorysPropState::b_SaveClick(f));
    const platform::ProfileFile saved = platform::ProfileFile::load(dir.filePath("projekt.ini"));
    EXPECT_EQ(saved.read("calc", "CorM").value_or("?"), "1,25"); // in the system's decimal form
    EXPECT_EQ(saved.read("calc", "CalculationMode").value_or("?"), "2");
    EXPECT_FALSE(QFile::exists(default_settings_file()));
}

TEST_F(KosztorysProp, RecomputeReadsTheStoredModeNotWhatTheDialogShowed)
{
    open({element({position(2, {component('m', 500, 1.0)})})});
    kosztorysy_projektu.metoda_obliczen = 1;
    KosztorysPropFields f = TtKosztorysPropState::FormShow();
    // f is a local copy of the fields, so a change to it reaches the computation only through
    // b_OKClick.
    f.rg_CalculationMode = 2; // chosen, then cancelled: nothing is taken
    tKosztorys.a_CalcRecalc();
    EXPECT_GT(kosztorysy_projektu.otwarte_kosztorysy[0].wartosc.wart_m, 0);
}

// A typed price already includes the factor and is normally divided by it before storing. With a
// factor of 0 the division is skipped, so 12,5 is stored as 1250 and no message appears.
TEST_F(KosztorysProp, TheItemEditorTakesAPriceUnderAFactorOfZeroWithoutDividing)
{
    kosztorysy_projektu.wsp_m = 0.0; // as an old estimate file may hold it
    tMaterialsWindow.RefreshList();
    tMaterialProp.PrepareToShow(koszt_material{}, 0, 0, 0, false);
    tMaterialProp.rg_Kind = 1;
    tMaterialProp.e_Index = "77";
    tMaterialProp.e_Name = "Piasek";
    tMaterialProp.e_Price = "12,5";
    ASSERT_TRUE(tMaterialProp.b_OKClick());
    EXPECT_EQ(kosztorysy_projektu.katalog_rms.back().cena, 1250u);
    EXPECT_TRUE(ui.fake.messages.empty());
}

} // namespace
