/*
 * Pins down how kwota_slownie writes an amount in Polish words, złote first and then grosze, and
 * how the smaller functions split a number and pick the noun's form. Amounts are rounded to whole
 * grosze, and those that cannot be written give std::nullopt. The tests share no state and can run
 * in any order.
 */
#include "templates/kwota_slownie.h"

#include "templates/templates_test_support.h"

#include <limits>

namespace {

TEST(KwotaSlownieTest, AmountsInWords)
{
    // The noun follows the number: "złoty" for exactly 1, "złote" for a last digit of 2 to 4
    // outside the teens, "złotych" otherwise. So 1001 takes "złotych" although it ends in 1.
    // Thousands follow the same pattern: 22000 has "tysiące", but 12000 and 21000 have "tysięcy".
    const struct {
        // The L suffix on the fractional literals keeps them from being rounded to double first.
        // 0.125 is exact in binary, so its 12.5 grosze is a true tie.
        long double amount;
        const char *words;
    } cases[] = {
        {0, "zero złotych zero groszy"},
        {1, "jeden złoty zero groszy"},
        {0.01L, "zero złotych jeden grosz"},
        {0.02L, "zero złotych dwa grosze"},
        {0.05L, "zero złotych pięć groszy"},
        {0.15L, "zero złotych piętnaście groszy"},
        {12.50L, "dwanaście złotych pięćdziesiąt groszy"},
        {22.22L, "dwadzieścia dwa złote dwadzieścia dwa grosze"},
        {30, "trzydzieści złotych zero groszy"},
        {1000, "jeden tysiąc złotych zero groszy"},
        {1001, "jeden tysiąc jeden złotych zero groszy"},
        {2000, "dwa tysiące złotych zero groszy"},
        {5000, "pięć tysięcy złotych zero groszy"},
        {12000, "dwanaście tysięcy złotych zero groszy"},
        {21000, "dwadzieścia jeden tysięcy złotych zero groszy"},
        {22000, "dwadzieścia dwa tysiące złotych zero groszy"},
        {112000, "sto dwanaście tysięcy złotych zero groszy"},
        {1000000, "jeden milion złotych zero groszy"},
        {2000000, "dwa miliony złotych zero groszy"},
        {11000000, "jedenaście milionów złotych zero groszy"},
        {21000000, "dwadzieścia jeden milionów złotych zero groszy"},
        {999999999.99L, "dziewięćset dziewięćdziesiąt dziewięć milionów dziewięćset dziewięćdziesiąt dziewięć tysięcy "
                        "dziewięćset dziewięćdziesiąt dziewięć złotych dziewięćdziesiąt dziewięć groszy"},
        {345.67L, "trzysta czterdzieści pięć złotych sześćdziesiąt siedem groszy"},
        {1.999L, "dwa złote zero groszy"},    // 99.9 grosze carry into the złoty
        {0.125L, "zero złotych dwanaście groszy"}, // 12.5 grosze round to the even 12
    };
    for (const auto &c : cases) {
        // Every case fails on the same line, so the amount is added to the message.
        SCOPED_TRACE(static_cast<double>(c.amount));
        EXPECT_EQ(kwota_slownie(c.amount), QString::fromUtf8(c.words));
    }
}

// The currency word of a number ending in 12 to 14 used to follow its last digit alone
// ("sto dwanaście złote"); like every teen it takes "złotych".
TEST(KwotaSlownieTest, TeensAboveTwentyTakeTheGenitive)
{
    // The last two digits decide before the last one: 112 ends in 12 and takes "złotych", while
    // 122 ends in 22 and takes "złote".
    EXPECT_EQ(kwota_slownie(112), QStringLiteral("sto dwanaście złotych zero groszy"));
    EXPECT_EQ(kwota_slownie(1013), QStringLiteral("jeden tysiąc trzynaście złotych zero groszy"));
    EXPECT_EQ(kwota_slownie(122), QStringLiteral("sto dwadzieścia dwa złote zero groszy"));
    EXPECT_EQ(forma_zlotych(214), QStringLiteral("złotych"));
    EXPECT_EQ(forma_zlotych(224), QStringLiteral("złote"));
}

TEST(KwotaSlownieTest, AmountsWithoutWords)
{
    EXPECT_EQ(kwota_slownie(-1), std::nullopt);
    EXPECT_EQ(kwota_slownie(-0.01L), std::nullopt);
    // The upper limit is exclusive and holds after rounding: 999999999.99 still has words, but
    // 999999999.999 becomes 1000000000.00 and has none.
    EXPECT_EQ(kwota_slownie(1e9L), std::nullopt);
    EXPECT_EQ(kwota_slownie(999999999.999L), std::nullopt); // rounds up to a billion
    EXPECT_EQ(kwota_slownie(std::numeric_limits<long double>::infinity()), std::nullopt);
    // Every ordered comparison with NaN is false, so a check for "below 0 or at least 1e9" would
    // let it through.
    EXPECT_EQ(kwota_slownie(std::numeric_limits<long double>::quiet_NaN()), std::nullopt);
}

TEST(KwotaSlownieTest, Parts)
{
    // The lowest three digits are split singly, 9, 8 and 7, while thousands and millions stay
    // whole groups, 456 and 123.
    const RozbitaLiczba r = rozbij_liczbe(123456789);
    EXPECT_EQ(r.jednostki, 9);
    EXPECT_EQ(r.dziesiatki, 8);
    EXPECT_EQ(r.setki, 7);
    EXPECT_EQ(r.tysiace, 456);
    EXPECT_EQ(r.miliony, 123);
    // Zero gives an empty text here, whereas kwota_slownie(0) writes "zero".
    EXPECT_EQ(setki_slownie(0), "");
    // The trailing space is part of the result, so the next word can be appended directly.
    EXPECT_EQ(setki_slownie(110), QStringLiteral("sto dziesięć "));
    EXPECT_EQ(liczba_slownie(0), "");
    EXPECT_EQ(forma_groszy(1), "grosz");
    // No form is returned for 0, so "zero groszy" cannot be built from this function alone.
    EXPECT_EQ(forma_groszy(0), "");
}

} // namespace
