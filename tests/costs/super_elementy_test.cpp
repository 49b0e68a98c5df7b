// The merged elements of all open estimates.
#include "costs/przelicz.h"
#include "tests/costs/cost_fixture_support.h"

namespace {

class SuperElementy : public CostTest {
protected:
    // An element named `opis` with one position of that description, unit and quantity,
    // priced 100 hundredths a unit.
    static koszt_element one_position(const QString &opis, double ilosc, uint16_t kat_jedn = 40,
                                      const QString &position_opis = "Rura")
    {
        koszt_pozycja p = position(ilosc, {component('r', 100, 1.0)}, position_opis);
        p.kat_jedn = kat_jedn;
        return element({p}, 1.0, opis);
    }

    // The sum of the merged positions' net values, which the merged element must equal.
    static int32_t positions_netto(const koszt_element &m)
    {
        int32_t sum = 0;
        for (const koszt_pozycja &q : m.pozycje)
            sum += q.wartosc.netto;
        return sum;
    }
};

TEST_F(SuperElementy, SignsLetterCaseUnitsAndTheDifferentialEstimate)
{
    struct Case {
        const char *name;
        std::vector<std::pair<koszt_element, int8_t>> estimates; // element, sign of its estimate
        std::size_t elements;
        std::size_t positions_of_first;
        double quantity_of_first;
        int32_t netto_of_first_position;
    };
    const koszt_element ten = one_position("Kanał", 10);
    const koszt_element four = one_position("Kanał", 4);
    const Case cases[] = {
        {"negative estimate subtracts", {{ten, 1}, {four, -1}}, 1, 1, 6, 600},
        {"different units stay apart", {{ten, 1}, {one_position("Kanał", 4, 60), 1}}, 1, 2, 10, 1000},
        {"letter case of elements counts", {{ten, 1}, {one_position("KANAŁ", 4), 1}}, 2, 1, 10, 1000},
        {"only in a negative estimate", {{four, -1}}, 1, 1, -4, -400},
        {"differential estimate adds nothing", {{ten, 1}, {four, 0}}, 1, 1, 10, 1000},
        {"only in the differential estimate", {{four, 0}}, 1, 1, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        for (const auto &[l, znak] : c.estimates)
            open({l}, znak);
        ASSERT_TRUE(przelicz().ok);
        ASSERT_EQ(super_elementy.size(), c.elements);
        const koszt_element &m = super_elementy[0];
        EXPECT_EQ(m.ilosc, 1.0);
        ASSERT_EQ(m.pozycje.size(), c.positions_of_first);
        EXPECT_EQ(m.pozycje[0].ilosc, c.quantity_of_first);
        EXPECT_EQ(m.pozycje[0].wartosc.netto, c.netto_of_first_position);
        // The merged element's total is the sum of its merged positions.
        EXPECT_EQ(m.wartosc.netto, positions_netto(m));
        EXPECT_EQ(m.wartosc.razem_r, static_cast<long double>(positions_netto(m)));
    }
}

// A merged element used to add its elements' values without the estimate's sign while its
// positions carried it, so with a negative estimate open its total (1400) was not the sum
// of its positions (600).
TEST_F(SuperElementy, MergedElementOfANegativeEstimateIsTheSumOfItsPositions)
{
    kosztorysy_projektu.stawki.n_vat = 23;
    open({one_position("Kanał", 10)});
    open({one_position("Kanał", 4)}, -1);
    ASSERT_TRUE(przelicz().ok);
    ASSERT_EQ(super_elementy.size(), 1u);
    const koszt_element &m = super_elementy[0];
    EXPECT_EQ(m.wartosc.netto, 600);
    EXPECT_EQ(m.wartosc.vat, 138);
    EXPECT_EQ(m.wartosc.brutto, 738);
}

TEST_F(SuperElementy, NamesAndFieldsComeFromTheFirstPositionMerged)
{
    koszt_element a = one_position("Kanał", 2, 40, "Rura");
    a.pozycje[0].kat_nazwa = "KNR 2-01";
    a.spec = "ST-01 Roboty ziemne";
    a.ilosc = 3.0;
    koszt_element b = one_position("Kanał", 5, 40, "Rura");
    b.pozycje[0].kat_nazwa = "AW";
    b.pozycje[0].materialy[0].cena = 300;
    open({a});
    open({b});
    ASSERT_TRUE(przelicz().ok);
    ASSERT_EQ(super_elementy.size(), 1u);
    const koszt_element &m = super_elementy[0];
    EXPECT_TRUE(m.spec.isEmpty());
    EXPECT_EQ(m.ilosc, 1.0);
    ASSERT_EQ(m.pozycje.size(), 1u); // same description and unit, other reference and price
    EXPECT_EQ(m.pozycje[0].kat_nazwa, "KNR 2-01");
    EXPECT_EQ(m.pozycje[0].ilosc, 7.0);
    EXPECT_EQ(m.pozycje[0].wartosc.netto, 200 + 1500);
    EXPECT_EQ(m.wartosc.netto, 600 + 1500); // element nets with their multipliers
}

TEST_F(SuperElementy, NoEstimateOrNoElementsGiveNoMergedElements)
{
    super_elementy.push_back(koszt_element{});
    ASSERT_TRUE(przelicz().ok);
    EXPECT_TRUE(super_elementy.empty());
    open({});
    ASSERT_TRUE(przelicz_super_eles());
    EXPECT_TRUE(super_elementy.empty());
}

TEST_F(SuperElementy, MergedSumOutOfRangeKeepsTheOldList)
{
    open({one_position("Kanał", 1)});
    ASSERT_TRUE(przelicz().ok);
    const std::vector<koszt_element> before = super_elementy;
    // Two estimates each within range whose merged net value is not.
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    for (int i = 0; i < 2; ++i) {
        kosztorys &e = open({one_position("Kanał", 1)});
        e.elementy[0].wartosc.netto = 2000000000;
        e.elementy[0].pozycje[0].wartosc.netto = 2000000000;
    }
    EXPECT_FALSE(przelicz_super_eles());
    ASSERT_EQ(super_elementy.size(), before.size());
    EXPECT_EQ(super_elementy[0].wartosc.netto, before[0].wartosc.netto);
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
}

} // namespace
