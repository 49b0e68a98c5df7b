// The labour, material and equipment summaries and the catalogue usage.
#include "core/records/kosztorysy.h"
#include "costs/tkosztorys_state.h"
#include "costs/zestawienie_rms.h"
#include "tests/costs/cost_fixture_support.h"

namespace {

class ZestawienieRms : public CostTest {};

TEST_F(ZestawienieRms, PriceRangeQuantitiesAndCatalogueUsage)
{
    koszt_material used;
    used.mat.indeks = 12;
    kosztorysy_projektu.katalog_rms = {used};
    // Material 12 at 5.00 and 6.50 in two estimates; 3 units of norm 1.5 in an element of
    // multiplier 2 count 4.5, not 9.
    open({element({position(3.0, {component('m', 500, 1.5, 12), component('r', 2000, 1.0, 7)})}, 2.0)});
    open({element({position(2.0, {component('m', 650, 1.0, 12), component('x', 1, 1.0, 8)})})});
    koszt_zestawienie_rms();
    const kosztorysy &k = kosztorysy_projektu;
    ASSERT_EQ(k.zestawienie_m.size(), 1u);
    EXPECT_EQ(k.zestawienie_m[0].cena, 650u);
    EXPECT_EQ(k.zestawienie_m[0].cena2, 500);
    EXPECT_EQ(k.zestawienie_m[0].mat.ilosc, 6.5);
    ASSERT_EQ(k.zestawienie_r.size(), 1u);
    EXPECT_EQ(k.zestawienie_r[0].mat.ilosc, 3.0);
    EXPECT_TRUE(k.zestawienie_s.empty()); // kind 'x' is not listed
    EXPECT_EQ(k.katalog_rms[0].mat.ilosc, 6.5);

    // The usage accumulates until a caller sets it back; the summaries are rebuilt.
    koszt_zestawienie_rms();
    EXPECT_EQ(k.katalog_rms[0].mat.ilosc, 13.0);
    EXPECT_EQ(k.zestawienie_m[0].mat.ilosc, 6.5);
}

// All estimates closed, the summary the project holds stays; an empty estimate then opened
// for its particulars made no summary until the next drawing, which emptied it: a look at
// the preview changed what a save writes.
TEST_F(ZestawienieRms, AnEstimateOpenedForItsParticularsBringsTheSummaryAlong)
{
    open({element({position(3.0, {component('r', 2000, 1.0, 7)})})});
    koszt_zestawienie_rms();
    ASSERT_EQ(kosztorysy_projektu.zestawienie_r.size(), 1u);
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    tKosztorys.current_or_new();
    ASSERT_EQ(kosztorysy_projektu.otwarte_kosztorysy.size(), 1u);
    EXPECT_TRUE(kosztorysy_projektu.zestawienie_r.empty());
}

// An estimate whose amounts are out of range is not priced, but its summary of labour,
// material and equipment is made all the same, as the next drawing makes it: it was left
// as before, and a look at the preview then changed what a save writes.
TEST_F(ZestawienieRms, AnEstimateOutOfRangeStillGetsItsSummary)
{
    open({element({position(1.0e7, {component('r', 2000000, 1.0, 7)})})});
    EXPECT_FALSE(tKosztorys.przelicz().ok);
    ASSERT_EQ(kosztorysy_projektu.zestawienie_r.size(), 1u);
    EXPECT_EQ(kosztorysy_projektu.zestawienie_r[0].mat.ilosc, 1.0e7);
}

TEST_F(ZestawienieRms, LowestPriceOfZeroDiffersForLabourAndMaterial)
{
    struct Case {
        char kind;
        int32_t lowest;
    };
    for (const Case c : {Case{'r', 2000}, Case{'m', 0}, Case{'s', 0}}) {
        SCOPED_TRACE(c.kind);
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        open({element({position(1.0, {component(c.kind, 0, 1.0, 4), component(c.kind, 2000, 1.0, 4)})})});
        koszt_zestawienie_rms();
        const std::vector<koszt_material> &list = c.kind == 'r'   ? kosztorysy_projektu.zestawienie_r
                                                  : c.kind == 'm' ? kosztorysy_projektu.zestawienie_m
                                                                  : kosztorysy_projektu.zestawienie_s;
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].cena, 2000u);
        EXPECT_EQ(list[0].cena2, c.lowest);
        EXPECT_EQ(list[0].mat.ilosc, 2.0);
    }
}

TEST_F(ZestawienieRms, OnlyTheCurrentEstimateWhenAskedAndItsValuesBecomeTheTotals)
{
    open({element({position(1.0, {component('m', 100, 1.0, 1)})})});
    kosztorys &second = open({element({position(1.0, {component('m', 300, 2.0, 2)})})});
    second.wartosc.netto = 600;
    kosztorysy_projektu.wartosc_wszystkich.netto = 700;
    kosztorysy_projektu.tylko_aktywny = true;
    biezacy_kosztorys = 1;
    koszt_zestawienie_rms();
    ASSERT_EQ(kosztorysy_projektu.zestawienie_m.size(), 1u);
    EXPECT_EQ(kosztorysy_projektu.zestawienie_m[0].mat.indeks, 2);
    EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich.netto, 600);
}

TEST_F(ZestawienieRms, SingleComponentRoutinesMatchThePass)
{
    koszt_material item;
    item.mat.indeks = 3;
    kosztorysy_projektu.katalog_rms = {item};
    koszt_material c = component('s', 900, 0.0, 3);
    c.mat.ilosc = 1.5;
    koszt_dodaj_do_rms(c);
    koszt_dodaj_do_koszt_rms(c);
    c.cena = 100;
    koszt_dodaj_do_koszt_rms(c);
    c.mat.indeks = 99;
    koszt_dodaj_do_rms(c); // no catalogue item of that index: nothing
    EXPECT_EQ(kosztorysy_projektu.katalog_rms[0].mat.ilosc, 1.5);
    ASSERT_EQ(kosztorysy_projektu.zestawienie_s.size(), 1u);
    EXPECT_EQ(kosztorysy_projektu.zestawienie_s[0].cena, 900u);
    EXPECT_EQ(kosztorysy_projektu.zestawienie_s[0].cena2, 100);
    EXPECT_EQ(kosztorysy_projektu.zestawienie_s[0].mat.ilosc, 3.0);
}

} // namespace
