// The estimate computation, checked against values worked out by hand.
#include "costs/computation_common.h"
#include "costs/przelicz.h"
#include "tests/costs/cost_fixture_support.h"

#include "core/helpers/lang_texts.h"
#include "files/language/language_file.h"
#include "platform/ini_file.h"

#include <QLocale>

namespace {

// Runs the estimate computation end to end on the shared project data in kosztorysy_projektu and
// compares the results with hand-worked amounts, which are whole or fractional hundredths of a
// złoty. A test first sets rates, factors or the rounding mode, then opens estimates built from
// components, positions and elements, calls przelicz(), and reads the results back from the stored
// positions, elements, estimates and project totals. Opening appends to the list of estimates, so
// a test that loops over cases has to clear that list before opening again. The money texts and
// the VAT step are also checked directly, without an estimate. The later tests cover the editor's
// preview and the rule that a failed run changes no values.
class Przelicz : public CostTest {};

// Traced by hand: 2500 × 1.5 = 3750 for one unit, times 2 units gives 7500 net; 23 % of that is
// 1725, and the gross is 9225. No step leaves a fraction, so both rounding modes must agree.
TEST_F(Przelicz, OneLabourComponentGivesNetVatAndGrossInBothRoundingModes)
{
    for (bool upward : {true, false}) {
        SCOPED_TRACE(upward);
        platform::ScopedEuroRounding mode(upward);
        // Without this the second pass would add a second estimate and the project net would be
        // 15000 instead of 7500.
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        kosztorysy_projektu.stawki.n_vat = 23;
        open({element({position(2.0, {component('r', 2500, 1.5)})})});
        const CostComputation result = przelicz();
        ASSERT_TRUE(result.ok);
        const koszt_wartosc &v = stored(0, 0, 0).wartosc;
        // The labour values belong to one unit of the position; the quantity of 2 enters first in
        // netto.
        EXPECT_EQ(v.wart_r, 3750.0L);
        EXPECT_EQ(v.razem_r, 3750.0L);
        EXPECT_EQ(v.netto, 7500);
        EXPECT_EQ(v.vat, 1725); // 0.23 × 7500 is not lifted to 1726 by binary noise
        EXPECT_EQ(v.brutto, 9225);
        const kosztorys &e = kosztorysy_projektu.otwarte_kosztorysy[0];
        EXPECT_EQ(e.elementy[0].wartosc.netto, 7500);
        EXPECT_EQ(e.wartosc.brutto, 9225);
        EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich.netto, 7500);
        EXPECT_EQ(result.l_SumAll, QStringLiteral("Wartość netto z narz.: %1, brutto: %2")
                                       .arg(money_text(7500), money_text(9225)));
    }
}

// The prices are złoty: an amount says "zł" on any desktop, in the desktop's own number
// format, and the words around it are those of the language in force. Under Polish the
// texts are Qt's own Polish money format, as they always were.
TEST_F(Przelicz, AmountsAreZlotyInTheDesktopsNumberFormatWithLabelsOfTheLanguage)
{
    // The non-breaking space stands before the currency sign in every row, and in the Polish rows
    // between the thousands as well. An ordinary space in the expected text would not compare
    // equal.
    const QString nbsp(QChar(0x00A0));
    struct Case {
        const char *locale;
        const char *language; // nullptr: no language file, the program's Polish
        long double hundredths;
        QString amount;
        QString sum;
    };
    // The locale decides separators and the form of a negative amount, brackets for en_GB and
    // pl_PL but a leading minus for de_DE. The language decides the label alone, so the two are
    // varied independently.
    const Case cases[] = {
        {"en_GB", nullptr, 1234567, "12,345.67" + nbsp + "zł", "Wartość netto z narz.: "},
        {"en_GB", "english", 1234567, "12,345.67" + nbsp + "zł", "Net value with overheads: "},
        {"en_GB", "english", -5, "(0.05" + nbsp + "zł)", "Net value with overheads: "},
        {"pl_PL", "english", 1234567, "12" + nbsp + "345,67" + nbsp + "zł", "Net value with overheads: "},
        {"pl_PL", "polski", 1234567, "12" + nbsp + "345,67" + nbsp + "zł", "Wartość netto z narz.: "},
        {"pl_PL", nullptr, -1234567, "(12" + nbsp + "345,67" + nbsp + "zł)", "Wartość netto z narz.: "},
        {"de_DE", "english", -1234567, "-12.345,67" + nbsp + "zł", "Net value with overheads: "},
        {"en_US", "english", 0, "0.00" + nbsp + "zł", "Net value with overheads: "},
    };
    // The default locale is process-wide, so it is kept here and put back after the loop. The
    // checks in between are EXPECTs, which do not leave the function on a failure, so the
    // restoring line is still reached.
    const QLocale previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + (c.language ? c.language : "(none)"));
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // Drops the texts loaded for the previous row. Without it a row with no language file
        // would still show the labels of the row before it.
        clear_teksty_jezyka();
        if (c.language)
            apply_language_file(platform::read_ini_file(QStringLiteral(TRASOMAT_SOURCE_DIR "/lang/%1.lng")
                                                            .arg(QString::fromLatin1(c.language)))
                                    .document);
        EXPECT_EQ(money_text(c.hundredths), c.amount);
        // The gross is passed as 0 to keep it apart from the net amount of the row. Its label is
        // picked from the language of the expected net label.
        EXPECT_EQ(sum_values_text(c.hundredths, 0), c.sum + c.amount + ", " + money_text(0).prepend(
                                                                                 c.sum.startsWith("Net") ? "gross: " : "brutto: "));
        // Under Polish the text is the one Qt writes for Polish money.
        if (QLocale().language() == QLocale::Polish) {
            EXPECT_EQ(money_text(c.hundredths), QLocale().toCurrencyString(double(c.hundredths / 100.0L)));
        }
    }
    QLocale::setDefault(previous);
}

// The VAT was rounded from rate × net and the gross, apart, from (1 + rate) × net: a tie
// to even and the binary noise of the rate made the gross differ from net + VAT by a grosz.
TEST_F(Przelicz, VatIsRoundedOnceAndTheGrossIsNetPlusVatInBothRoundingModes)
{
    // The expected VAT comes from integer arithmetic alone, so no binary fraction of the rate can
    // hide an error shared by the test and the computation.
    for (bool upward : {true, false}) {
        platform::ScopedEuroRounding mode(upward);
        for (const uint8_t rate : {uint8_t(23), uint8_t(8), uint8_t(10), uint8_t(5)}) {
            int wrong = 0;
            for (int32_t netto = 1; netto <= 20000; ++netto) {
                koszt_wartosc v;
                v.netto = netto;
                set_vat_and_gross(v, rate, CostPlace{0, 0, 0});
                // The VAT worked out in whole numbers: rate × net in hundredths of a grosz.
                const int64_t exact = int64_t(rate) * netto;
                int64_t vat = exact / 100;
                const int64_t rest = exact % 100;
                // Upward lifts any remainder: 23 % of 1 is 0.23 and becomes 1. To nearest lifts
                // above one half and sends a tie to the even number: 5 % of 10 is 0.50 and stays
                // 0, while 5 % of 30 is 1.50 and becomes 2.
                if (upward ? rest > 0 : (rest > 50 || (rest == 50 && vat % 2 == 1)))
                    ++vat;
                // The gross is compared with the VAT that was produced, not the expected one, so
                // it tests that net, VAT and gross add up even where the VAT itself is wrong.
                if (v.vat != vat || v.brutto != netto + v.vat) {
                    // Prints the first three mismatches of a mode and rate and merely counts the
                    // rest, since a systematic error could give up to 20000 of them.
                    if (++wrong <= 3)
                        ADD_FAILURE() << (upward ? "upward" : "to nearest") << ", VAT " << int(rate) << " %, net "
                                      << netto << ": VAT " << v.vat << " (wanted " << vat << "), gross " << v.brutto;
                }
            }
            EXPECT_EQ(wrong, 0) << (upward ? "upward" : "to nearest") << ", VAT " << int(rate) << " %";
        }
    }
}

// To nearest, the tie 1234.5 goes to the even 1234, and 3 × 1234 = 3702. Upward it becomes 1235,
// and 3 × 1235 = 3705. Rounding once after the quantity would give 3704 in both modes.
TEST_F(Przelicz, TheUnitPriceIsRoundedBeforeTheQuantityInTheModeInForce)
{
    // 2469 × 0.5 = 1234.5 hundredths a unit, 3 units.
    struct Case {
        bool upward;
        int32_t netto;
    };
    for (const Case c : {Case{false, 3702}, Case{true, 3705}}) {
        SCOPED_TRACE(c.upward);
        platform::ScopedEuroRounding mode(c.upward);
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        open({element({position(3.0, {component('r', 2469, 0.5)})})});
        ASSERT_TRUE(przelicz().ok);
        // The unit total keeps its half; the rounded unit price is used for the net value and is
        // not written back here.
        EXPECT_EQ(stored(0, 0, 0).wartosc.razem_r, 1234.5L);
        EXPECT_EQ(stored(0, 0, 0).wartosc.netto, c.netto); // not Round(3703.5)
    }
}

TEST_F(Przelicz, OverheadsProfitsExtrasAndFactorsFollowTheirOrder)
{
    kosztorysy &k = kosztorysy_projektu;
    // These rates are percentages, whereas pomR and pomS of the position below are hundredths of a
    // percent.
    k.stawki.n_kpR = 70.0;
    k.stawki.n_zR = 12.0;
    k.stawki.n_zkpR = 12.0;
    k.stawki.n_zM = 10.0;
    k.stawki.n_kpS = 20.0;
    k.wsp_m = 1.1;
    k.wsp_s = 0.5;
    // Quantity 1 and norms of 1, 2 and 1 keep the sums readable: labour starts from 10000,
    // material from 1000 × 2 and equipment from 999, before the project factors wsp_m and wsp_s.
    koszt_pozycja p = position(1.0, {component('r', 10000, 1.0), component('m', 1000, 2.0), component('s', 999, 1.0)});
    p.pomR = 1050; // 10.50 %
    p.pomS = 100;  // 1 %
    open({element({p})});
    ASSERT_TRUE(przelicz().ok);
    const koszt_wartosc &v = stored(0, 0, 0).wartosc;
    EXPECT_EQ(v.wart_r, 10000.0L);
    EXPECT_EQ(v.dodatek_r, 1050.0L);
    // Overhead is 70 % of the bare labour value 10000, not of 11050 with the extra included. The
    // profit of 1200 below likewise takes 12 % of 10000.
    EXPECT_EQ(v.wart_kpR, 7000.0L);
    EXPECT_EQ(v.wart_zkpR, 840.0L); // profit on the overhead just computed
    EXPECT_EQ(v.wart_zR, 1200.0L);
    // 10000 + 1050 + 7000 + 840 + 1200.
    EXPECT_EQ(v.razem_r, 20090.0L);
    EXPECT_EQ(v.wart_m, 2200.0L); // 1000 × 2 × 1.1, not lifted by binary noise
    EXPECT_EQ(v.wart_zM, 220.0L);
    EXPECT_EQ(v.razem_m, 2420.0L);
    EXPECT_EQ(v.wart_s, 499.5L);    // 999 × 0.5
    EXPECT_EQ(v.dodatek_s, 5.0L);   // R2(4.995) upward
    EXPECT_EQ(v.wart_kpS, 99.9L);   // R2(0.2 × 499.5)
    // The sum is 23114.4, so 23115 depends on rounding up, the mode in force when a test does not
    // choose one; to nearest would give 23114.
    EXPECT_EQ(v.netto, 23115);      // Round(20090 + 2420 + 604.4)
}

// In modes 0 and 2 a nonzero wart_netto replaces the priced net value, and VAT is taken from it:
// 23 % of 100000 is 23000. The component values are then left as they were, which the stale 777
// shows. Mode 1 prices the component, giving 500, and overwrites the 777.
TEST_F(Przelicz, FixedNetValueCountsInModesZeroAndTwoOnly)
{
    kosztorysy_projektu.stawki.n_vat = 23;
    for (uint8_t mode : {0, 2, 1}) {
        SCOPED_TRACE(int(mode));
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        kosztorysy_projektu.metoda_obliczen = mode;
        koszt_pozycja p = position(1.0, {component('r', 500, 1.0)});
        p.wartosc.wart_netto = 100000;
        p.wartosc.wart_r = 777; // left by an earlier run
        open({element({p})});
        ASSERT_TRUE(przelicz().ok);
        const koszt_wartosc &v = stored(0, 0, 0).wartosc;
        EXPECT_EQ(v.wart_netto, 100000);
        if (mode == 1) {
            EXPECT_EQ(v.netto, 500);
            EXPECT_EQ(v.wart_r, 500.0L);
        } else {
            EXPECT_EQ(v.netto, 100000);
            EXPECT_EQ(v.vat, 23000);
            EXPECT_EQ(v.brutto, 123000);
            EXPECT_EQ(v.wart_r, 777.0L);
        }
    }
}

// The unknown kind is skipped without failing the run, so 5000 is left out and the net is the 100
// of the labour component.
TEST_F(Przelicz, ComponentOfAnotherKindCountsForNothing)
{
    open({element({position(1.0, {component('x', 5000, 1.0), component('r', 100, 1.0)})})});
    ASSERT_TRUE(przelicz().ok);
    EXPECT_EQ(stored(0, 0, 0).wartosc.netto, 100);
}

// Net is 1001 × 2 = 2002, while the labour values of the element stay at 1001. In an element with
// a multiplier other than 1 the parts therefore do not add up to the net, and the estimate sums
// the multiplied net.
TEST_F(Przelicz, ElementMultiplierAppliesToNetValuesOnly)
{
    open({element({position(1.0, {component('r', 1001, 1.0)})}, 2.0)});
    ASSERT_TRUE(przelicz().ok);
    const koszt_element &l = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0];
    EXPECT_EQ(l.wartosc.netto, 2002);
    EXPECT_EQ(l.wartosc.wart_r, 1001.0L);
    EXPECT_EQ(l.wartosc.razem_r, 1001.0L);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].wartosc.netto, 2002);
}

TEST_F(Przelicz, ElementValuesArePositionValuesTimesQuantityRounded)
{
    // The mode matters here: upward, 330.33 would become 331 and the net 381.
    platform::ScopedEuroRounding nearest(false);
    // 0.33 of 1001 hundredths a unit: 330.33 rounds to 330 in the element.
    open({element({position(0.33, {component('r', 1001, 1.0)}), position(1.0, {component('m', 50, 1.0)})})});
    ASSERT_TRUE(przelicz().ok);
    const koszt_element &l = kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0];
    EXPECT_EQ(l.wartosc.wart_r, 330.0L);
    EXPECT_EQ(l.wartosc.wart_m, 50.0L);
    EXPECT_EQ(l.wartosc.netto, 380);
}

TEST_F(Przelicz, AllEstimatesAddPositivelyAndEquipmentIsTheRemainder)
{
    open({element({position(1.0, {component('r', 1000, 1.0), component('s', 500, 1.0)})})});
    // The second argument is -1, yet this estimate's 300 is added to the project total and not
    // subtracted: 1500 + 300 = 1800.
    open({element({position(1.0, {component('r', 300, 1.0)})})}, -1);
    ASSERT_TRUE(przelicz().ok);
    const koszt_wartosc &t = kosztorysy_projektu.wartosc_wszystkich;
    EXPECT_EQ(t.netto, 1800);
    EXPECT_EQ(t.razem_r, 1300.0L);
    // Equipment is net minus labour minus material: 1800 - 1300 - 0 = 500.
    EXPECT_EQ(t.razem_s, 500.0L);

    // A multiplier of 0.5 leaves the net value below R + M: the remainder is 0, not negative.
    kosztorysy_projektu.otwarte_kosztorysy.clear();
    // The multiplier halves the net to 500 but leaves labour at 1000, so the plain remainder would
    // be -500.
    open({element({position(1.0, {component('r', 1000, 1.0)})}, 0.5)});
    ASSERT_TRUE(przelicz().ok);
    EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich.netto, 500);
    EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich.razem_s, 0.0L);
}

TEST_F(Przelicz, RatesAreCopiedIntoEveryEstimateAndElement)
{
    kosztorysy_projektu.stawki.n_kpR = 65.0;
    kosztorysy_projektu.stawka_rg = 2150;
    kosztorys &e = open({element({})});
    // Gives the estimate a rate that differs from the project's 65, so the comparison below proves
    // that the project rates overwrite an estimate's own.
    e.stawki.n_kpR = 1.0;
    ASSERT_TRUE(przelicz().ok);
    const kosztorys &after = kosztorysy_projektu.otwarte_kosztorysy[0];
    EXPECT_EQ(after.stawki, kosztorysy_projektu.stawki);
    EXPECT_EQ(after.elementy[0].stawki, kosztorysy_projektu.stawki);
    EXPECT_EQ(after.stawka_rg, 2150);
    EXPECT_EQ(after.elementy[0].wartosc, wart_zero()); // no positions: all zero
}

TEST_F(Przelicz, NoOpenEstimateGivesEmptyStatusAndZeroTotals)
{
    // A leftover total shows that the run resets the project values even when there is nothing to
    // add up.
    kosztorysy_projektu.wartosc_wszystkich.netto = 5;
    const CostComputation result = przelicz();
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.l_SumAll.isEmpty());
    EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich, wart_zero());
    EXPECT_TRUE(super_elementy.empty());
}

// Builds a position that has a catalogue reference but no components, so what it contributes to
// the test is its entry in the list.
koszt_pozycja referenced(const QString &nazwa, const QString &nr)
{
    koszt_pozycja p;
    p.kat_nazwa = nazwa;
    p.kat_nr = nr;
    return p;
}

TEST_F(Przelicz, CatalogueListHoldsEveryWholeReferenceOnceSorted)
{
    struct Case {
        std::vector<std::pair<QString, QString>> references;
        QString list;
    };
    // Letter case does not make a reference different: the two KNR spellings give one entry, shown
    // in the spelling entered first.
    const Case cases[] = {
        {{{"KNR 2-01", "0101"}, {"knr 2-01", "0101"}, {"AW", "1"}}, "AW 1, KNR 2-01 0101"},
        // A reference inside a longer one is a reference of its own.
        {{{"AW", "12"}, {"AW", "1"}}, "AW 1, AW 12"},
        // A position without a reference adds nothing.
        {{{"", ""}, {"AW", "3"}}, "AW 3"},
        {{{"", ""}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list.toStdString());
        kosztorysy_projektu.otwarte_kosztorysy.clear();
        std::vector<koszt_pozycja> positions;
        for (const auto &[nazwa, nr] : c.references)
            positions.push_back(referenced(nazwa, nr));
        open({element(positions)});
        ASSERT_TRUE(przelicz().ok);
        EXPECT_EQ(kosztorysy_projektu.lista_katalogow, c.list);
    }
}

TEST_F(Przelicz, PreviewPricesTheWorkingCopyOfTheSelectedPositionOfTheCurrentEstimate)
{
    open({element({position(1.0, {component('r', 100, 1.0)}), position(1.0, {component('r', 200, 1.0)})})});
    open({element({position(1.0, {component('r', 100, 1.0)}), position(1.0, {component('r', 200, 1.0)})})});
    // The index counts from zero, so this selects the second estimate. Both estimates hold the
    // same data, which reveals a preview applied to the wrong one.
    biezacy_kosztorys = 1;
    kosztorysy_projektu.stawki.n_vat = 10;
    koszt_pozycja working = position(2.0, {component('r', 1000, 1.0)});
    // The second flag is the cancelled one, followed by the element and position indexes and the
    // working copy that is priced in place of the stored position.
    EditorPreview preview{true, false, 0, 1, &working};
    ASSERT_TRUE(przelicz(preview).ok);
    EXPECT_EQ(stored(1, 0, 1).wartosc.netto, 2000);
    EXPECT_EQ(stored(1, 0, 1).materialy[0].cena, 200u); // the stored position is not changed
    // The values go to the working copy as well as to the stored position: 1000 × 2 = 2000 net,
    // plus 10 % VAT, gives 2200.
    EXPECT_EQ(working.wartosc.netto, 2000);
    EXPECT_EQ(working.wartosc.brutto, 2200);
    EXPECT_EQ(stored(0, 0, 1).wartosc.netto, 200); // same place in another estimate
    // The previewed 2000 reaches the element sum together with the untouched first position's 100.
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[1].elementy[0].wartosc.netto, 2100);

    // Cancel brings back the values of the stored data.
    preview.cancelled = true;
    ASSERT_TRUE(przelicz(preview).ok);
    EXPECT_EQ(stored(1, 0, 1).wartosc.netto, 200);
}

TEST_F(Przelicz, PreviewOfAnElementTakesTheEditedMultiplier)
{
    open({element({position(1.0, {component('r', 100, 1.0)})}, 1.0)});
    koszt_pozycja working;
    working.ilosc = 3.0;
    // A position index of -1 means the element itself is being edited. The quantity of the working
    // copy then serves as the element's multiplier: 100 × 3 = 300.
    EditorPreview preview{true, false, 0, -1, &working};
    ASSERT_TRUE(przelicz(preview).ok);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].wartosc.netto, 300);
    // Back to 100 without a preview, so the edited multiplier was never written to the stored
    // element.
    ASSERT_TRUE(przelicz().ok);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].elementy[0].wartosc.netto, 100);
}

// An amount beyond 32 bits used to stop the computation halfway, leaving some values new
// and some old; now nothing changes and the message names the place.
TEST_F(Przelicz, AmountOutOfRangeKeepsEveryValueAndNamesThePlace)
{
    kosztorys &e = open({element({position(1.0, {component('r', 100, 1.0)}),
                                  position(1.0, {component('r', 100, 1.0)}, "Rura")},
                                 1.0, "Kanał")});
    e.dane.inwestor = "Gmina";
    ASSERT_TRUE(przelicz().ok);
    // A full copy taken after a successful run, so the later comparisons are against real amounts
    // and not zeros.
    const kosztorysy before = kosztorysy_projektu;
    const std::vector<koszt_element> merged_before = super_elementy;

    // The position that fails comes after this one, so a computation that stored results as it
    // went would already have written the new price here.
    stored(0, 0, 0).materialy[0].cena = 200; // would change the first position
    stored(0, 0, 1).ilosc = 3e7;             // 3,000,000,000 hundredths: beyond 32 bits
    const CostComputation result = przelicz();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.l_SumAll.isEmpty());
    EXPECT_EQ(stored(0, 0, 0).wartosc, before.otwarte_kosztorysy[0].elementy[0].pozycje[0].wartosc);
    EXPECT_EQ(kosztorysy_projektu.otwarte_kosztorysy[0].wartosc, before.otwarte_kosztorysy[0].wartosc);
    EXPECT_EQ(kosztorysy_projektu.wartosc_wszystkich, before.wartosc_wszystkich);
    EXPECT_EQ(super_elementy.size(), merged_before.size());
    // Exactly one message is expected, and the assertion stops the test before front() is called
    // on an empty list.
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    const QString text = ui.fake.texts("error").front();
    EXPECT_EQ(text, result.error);
    // The message counts places from 1, so stored(0, 0, 1) appears as position 2. The investor and
    // the names of the element and position are quoted next to their numbers.
    EXPECT_TRUE(text.contains("kosztorys 1 \"Gmina\", element 1 \"Kanał\", pozycja 2 \"Rura\"")) << text.toStdString();
}

TEST_F(Przelicz, SumOfNetValuesOutOfRangeIsCaughtToo)
{
    // Each position fits; their sum in the element does not.
    const koszt_pozycja big = position(1.0, {component('r', 2000000000u, 1.0)});
    open({element({big, big})});
    const CostComputation result = przelicz();
    EXPECT_FALSE(result.ok);
    // The first position was priced without trouble, yet it keeps its initial zeros because the
    // run failed later.
    EXPECT_EQ(stored(0, 0, 0).wartosc, wart_zero());
    // The place named is the position whose net value pushed the sum over the limit.
    EXPECT_TRUE(result.error.contains("pozycja 2")) << result.error.toStdString();
}

} // namespace
