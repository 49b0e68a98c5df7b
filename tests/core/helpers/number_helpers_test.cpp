#include "qt_gtest_printers.h"

#include "core/helpers/number_helpers.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
QString with_sep(QString text, QChar sep)
{
    text.replace(QChar('.'), sep);
    return text;
}
const QChar separators[] = {QChar('.'), QChar(',')};
} // namespace

TEST(ZaokraglijDo, FollowsTheRoundingMode)
{
    struct Case {
        bool upward;
        int n;
        double x, rounded;
    };
    const Case cases[] = {
        {false, 2, 2.125, 2.12}, // a binary tie goes to the even hundredth
        {false, 2, 2.135, 2.13}, // 2.13499999999999996...
        {false, 0, 2.5, 2.0},
        {false, 0, 3.5, 4.0},
        {true, 2, 2.125, 2.13},
        {true, 2, 2.121, 2.13},
        {true, 2, -2.129, -2.12},
        {true, 0, 0.01, 1.0},
        {true, 3, 1.0, 1.0},
        {true, 2, 1e20, 1e20},  // x * 10^n beyond 2^63: unchanged
        {true, 2, -1e20, -1e20},
        {true, -1, 2.121, 2.121}, // negative decimals: unchanged
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.upward ? "upward " : "nearest ") << c.n << " " << c.x);
        platform::ScopedEuroRounding mode(c.upward);
        EXPECT_EQ(zaokraglij_do(c.n, c.x), c.rounded);
    }
    EXPECT_TRUE(std::isnan(zaokraglij_do(2, std::nan(""))));
}

// Upward rounding used to turn 1.10 into 1.11: 1.1 * 100 is 110.00000000000001 in binary,
// which rounds up to 111. The product is now snapped to 110 before it is rounded.
TEST(ZaokraglijDo, BinaryNoiseDoesNotRoundUp)
{
    platform::ScopedEuroRounding upward(true);
    EXPECT_EQ(zaokraglij_do(2, 1.1), 1.1);
    EXPECT_EQ(zaokraglij_do(2, 0.7), 0.7);
    EXPECT_EQ(zaokraglij_do(2, 4.35), 4.35);
    EXPECT_EQ(zaokraglij_do(1, 0.1 + 0.2), 0.3);
    for (int cents = 0; cents < 100000; ++cents) {
        const double amount = cents / 100.0;
        ASSERT_EQ(zaokraglij_do(2, amount), amount) << amount;
    }
}

// The snap tolerance used to be 1e-12 of the scaled value: 4e9 + 0.001 scaled to
// 400000000000.1 was snapped to 400000000000, and the thousandth was lost.
TEST(ZaokraglijDo, LargeValuesKeepSmallFractions)
{
    platform::ScopedEuroRounding upward(true);
    EXPECT_EQ(zaokraglij_do(2, 4e9 + 0.001), 4000000000.01);
    EXPECT_EQ(zaokraglij_do(2, 123456789.001), 123456789.01);
    EXPECT_EQ(zaokraglij_do(2, 40000000.1), 40000000.1);     // binary noise of a large amount
    EXPECT_EQ(zaokraglij_do(2, 12345678.91), 12345678.91);
}

TEST(FormatujLiczbe, RoundsHalfTowardPlusInfinityWithTheSystemSeparator)
{
    struct Case {
        int n;
        double x;
        const char *text;
    };
    const Case cases[] = {
        {2, 1.245, "1.25"},
        {2, -1.245, "-1.24"},
        {2, -1.246, "-1.25"},
        {2, 0.499999999, "0.50"}, // written 0.5000 first
        {2, 2.0, "2.00"},
        {0, 2.5, "3"},
        {0, -2.5, "-2"},
        {1, -0.04, "0.0"},        // no "-0.0"
        {3, 1.0005, "1.001"},
        {-7, 1.03, "1.05"},       // steps of 0.05
        {-7, 1.02, "1.00"},
        {-7, 1.025, "1.05"},
        {-6, 1.24, "1.0"},        // steps of 0.5
        {-6, 1.25, "1.5"},
        {-6, -1.25, "-1.0"},
        {-5, 12.0, "10"},         // steps of 5
    };
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.n << " " << c.x << " sep " << char(sep.unicode()));
            EXPECT_EQ(formatuj_liczbe(c.n, c.x), with_sep(c.text, sep));
        }
    }
}

// The digit text used to be cut to its first 9 characters, so large values lost their
// last digits: (2, 1234567.891) gave "1234567.90" and (2, 12345678.91) "12345679.00".
TEST(FormatujLiczbe, LargeValuesKeepEveryDigit)
{
    platform::ScopedDecimalSeparator scoped(',');
    EXPECT_EQ(formatuj_liczbe(2, 1234567.891), "1234567,89");
    EXPECT_EQ(formatuj_liczbe(2, 12345678.91), "12345678,91");
    EXPECT_EQ(formatuj_liczbe(2, -98765432.105), "-98765432,10");
    EXPECT_EQ(formatuj_liczbe(0, 1e20), "100000000000000000000");
    EXPECT_EQ(formatuj_liczbe(2, 1.5e300).size(), 301 + 3);
    EXPECT_EQ(formatuj_liczbe(2, std::nan("")), "NAN");
}

// Slopes computed from inverts carry binary noise: 0.95 % came out as 0.9500000000000123
// and 0.9499999999999886, which were rounded as they stood and shown "1.0" and "0.9"
// alternately along one profile of equal slopes.
TEST(TekstLiczby, ComputedValuesRoundAtTheShownDigitWithoutBinaryNoise)
{
    struct Case {
        double x;
        uint8_t precyzja;
        const char *text;
    };
    const Case cases[] = {
        {0.9500000000000123, 1, "1.0"},
        {0.9499999999999886, 1, "1.0"},
        {(101.20 - 100.725) / 50.0 * 100.0, 1, "1.0"},
        {-0.9499999999999886, 1, "-1.0"}, // half away from zero
        {0.125, 2, "0.13"},
        {1.005, 2, "1.01"},                // 1.00499999999999989... as a double
        {0.499999999, 2, "0.50"},
        {0.94, 1, "0.9"},
        {0.9499, 1, "0.9"},
        {2.5, 0, "3"},
        {-0.04, 1, "0.0"},                 // no "-0.0"
        {0.0, 2, "0.00"},
        {1234567.891, 2, "1234567.89"},
        {1e20, 0, "100000000000000000000"},
        {1.03, 7, "1.05"},                 // the steps of 0.05 stay as they were
    };
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.x << " at " << int(c.precyzja) << " sep " << char(sep.unicode()));
            EXPECT_EQ(tekst_liczby(c.x, c.precyzja), with_sep(c.text, sep));
        }
    }
    EXPECT_EQ(tekst_liczby(std::nan(""), 2), "NAN");
}

TEST(KwotaNaGrosze, AmountsBecomeHundredths)
{
    struct Case {
        const char *amount; // written with "."; run with both separators
        const char *hundredths;
    };
    const Case cases[] = {
        {"12.5", "01250"}, {"12", "01200"}, {"", "0"},        {"12.345", "01234"},
        {"0.07", "0007"},   {"1 234.56", "0123456"},           {"12.", "01200"},
        {"12.5 zł", "01250"},
    };
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.amount << " sep " << char(sep.unicode()));
            EXPECT_EQ(kwota_na_grosze(with_sep(c.amount, sep)), QString(c.hundredths));
        }
    }
    platform::ScopedDecimalSeparator comma(',');
    EXPECT_EQ(kwota_na_grosze("12.5"), "01250"); // the other separator is accepted too
}

TEST(TylkoCyfry, KeepsAsciiDigitsAfterALeadingZero)
{
    EXPECT_EQ(tylko_cyfry("a1-2,3 x٤"), "0123");
    EXPECT_EQ(tylko_cyfry(""), "0");
}

TEST(PoprawSeparator, BothSeparatorsBecomeTheSystemOne)
{
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        EXPECT_EQ(popraw_separator("1.5;2,5"), QString("1") + sep + "5;2" + sep + "5");
    }
}

TEST(ParseNumberAnySeparator, EitherSeparatorReadsUnderEitherSystemSeparator)
{
    const struct {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5}, {"-2,25", true, -2.25}, {" 7 ", true, 7.0}, {"1.000,5", false, 0.0},
        {"", false, 0.0},   {"1,5x", false, 0.0},   {"1e3", true, 1000.0},
    };
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.text) + " with " + QString(sep).toStdString());
            double value = -99.0;
            EXPECT_EQ(parse_number_any_separator(c.text, &value), c.ok);
            EXPECT_EQ(value, c.ok ? c.value : -99.0);
        }
    }
}

TEST(KeyFilters, AcceptOrRefuseWithABeep)
{
    platform::ScopedScriptedUi ui;
    for (const QChar sep : separators) {
        platform::ScopedDecimalSeparator scoped(sep);
        EXPECT_EQ(filtr_liczby('.', "12"), sep);
        EXPECT_EQ(filtr_liczby(',', "12"), sep);
        EXPECT_EQ(filtr_liczby('.', QString("1") + sep + "2"), QChar(0)); // a second separator
        EXPECT_EQ(filtr_liczby('7', QString("1") + sep + "2"), QChar('7'));
    }
    EXPECT_EQ(filtr_liczby('-', ""), QChar('-'));
    EXPECT_EQ(filtr_liczby(QChar(8), ""), QChar(8));
    EXPECT_EQ(filtr_liczby(QChar(13), ""), QChar(13));
    EXPECT_EQ(filtr_liczby('e', ""), QChar(0));
    EXPECT_EQ(filtr_calkowitej('5'), QChar('5'));
    EXPECT_EQ(filtr_calkowitej('-'), QChar('-'));
    EXPECT_EQ(filtr_calkowitej('.'), QChar(0));
    EXPECT_EQ(filtr_calkowitej(' '), QChar(0));
    EXPECT_EQ(ui.fake.texts("beep").size(), 5);
}
