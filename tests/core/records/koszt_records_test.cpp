// Unit codes and the reference text of cost positions.
#include "core/records/koszt_jednostki.h"
#include "core/records/koszt_pozycja.h"
#include "core/records/kosztorysy.h"

#include <gtest/gtest.h>

namespace {

// A code without a text gives "szt.", inside the table as with 22 and outside it as with 0 or 255,
// so a caller cannot tell it from code 20.
TEST(KosztJednostki, CodeToText)
{
    struct Case {
        int code;
        QString text;
    };
    const Case cases[] = {
        {20, "szt."}, {21, "otwór"}, {40, "m"},     {148, "m-g"}, {149, "r-g"}, {178, "przyłącze"},
        {190, "kurs"}, {22, "szt."}, {0, "szt."},  {19, "szt."}, {191, "szt."}, {255, "szt."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(koszt_jedn2txt(uint8_t(c.code)), c.text);
    }
}

TEST(KosztJednostki, TextToCode)
{
    struct Case {
        QString text;
        int code;
    };
    const Case cases[] = {
        {"m", 40}, {"m3", 60}, {"kurs", 190}, {"próba", 172}, {"szt.", 20},
        {"", 22},          // the first code without a text
        {"M", 20},         // texts compare exactly
        {"metr", 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(koszt_txt2jedn(c.text), c.code);
    }
    // Codes showing "szt." are skipped because that text is shared and converts back to 20,
    // whichever code gave it. The other texts must be unique for the way back to work.
    for (int code = 20; code <= 190; ++code) {
        if (koszt_jedn2txt(uint8_t(code)) != "szt.") {
            EXPECT_EQ(koszt_txt2jedn(koszt_jedn2txt(uint8_t(code))), code);
        }
    }
}

TEST(KosztZwrocKnr, TableThenFreeReferenceThenCatalogueName)
{
    koszt_pozycja p;
    p.kat_nazwa = "KNR 2-01";
    p.kat_nr = "0101";
    EXPECT_EQ(koszt_zwroc_knr(p), "KNR 2-01");
    p.knr_nr = "własny opis";
    EXPECT_EQ(koszt_zwroc_knr(p), "własny opis");
    // The table number now takes precedence over knr_nr, which is still set. Numbers are padded
    // with zeros: table 101 gives "0101", and column 2 with variant 3 gives "0203".
    p.kat_tab = 101;
    p.kat_kol = 2;
    p.kat_wer = 3;
    EXPECT_EQ(koszt_zwroc_knr(p), "KNR 2-01 0101 0101-0203");
}

TEST(KosztorysyState, FreshStartHasNoOpenEstimate)
{
    // The estimates are global, so the reset keeps the result independent of tests run earlier.
    reset_kosztorysy_projektu();
    EXPECT_TRUE(kosztorysy_projektu.otwarte_kosztorysy.empty());
    EXPECT_EQ(biezacy_kosztorys, 0);
    const kosztorys fresh;
    EXPECT_EQ(fresh.znak, 1);
    EXPECT_FALSE(fresh.zmieniony);
    EXPECT_TRUE(fresh.elementy.empty());
}

} // namespace
