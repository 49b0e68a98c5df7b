/*
 * Exercises the codec between a pair of numbers and the cell text that holds it, written
 * "left/right" or as one number when both sides agree. The text cases run in a fixture that swaps
 * the shared decimal separator and puts the old one back. Tables write their numbers with ".", and
 * local() converts input and expectation alike, so one table serves both runs. Where messages
 * matter, a scripted UI is set up before the call and collects them, which tells a silent 0 from a
 * reported one. The last two tests work on numbers alone and run once.
 */
#include "core/model/value_pair_codec.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

// Runs every case with "." and with "," as the system decimal separator. Texts in the
// tables are written with "." and converted to the separator in force.
class CodecTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override
    {
        // Has to be read before the next line overwrites it; in the other order TearDown would
        // restore the test's own separator, and later tests would inherit it.
        saved_ = platform::decimal_separator();
        platform::set_decimal_separator(QChar(GetParam()));
    }
    void TearDown() override { platform::set_decimal_separator(saved_); }

    // Replaces every ".", so "1.2.3" turns into "1,2,3" in the comma run and stays malformed there
    // too. Texts that must keep the separator they are written with bypass this helper.
    static QString local(const char *text)
    {
        QString t = QString::fromUtf8(text);
        t.replace(QChar(u'.'), platform::decimal_separator());
        return t;
    }

private:
    QChar saved_;
};

TEST_P(CodecTest, ZlaczJoinsOrMergesSides)
{
    struct Case {
        double l, p;
        uint8_t zao;
        const char *expected;
    };
    // Step rounding goes to the nearest multiple: with 0.5, 1.26 is 2.52 steps, so 3 steps and
    // "1.5"; with 0.05, 1.03 is 20.6 steps and gives 1.05, while 1.02 is 20.4 steps and gives
    // 1.00.
    const Case cases[] = {
        {101.2, 100.9, 2, "101.20/100.90"},
        {1.5, 1.5000000001, 2, "1.50"},           // equal after rounding to nine decimals
        {1.5, 1.5000000001, 10, "1.5000000000"},  // the same, though they would print apart
        {2.0, 2.004, 2, "2.00/2.00"},             // print alike, yet differ: both shown
        {2.004, 2.0, 2, "2.00/2.00"},
        {2.0, 2.006, 2, "2.00/2.01"},
        {110, 160, 0, "110/160"},
        {-1.26, -1.26, 1, "-1.3"},
        {0.0, 0.0, 3, "0.000"},
        // The last three precisions of the list are rounding steps of 0.5, 0.05 and 0.005;
        // taken as decimals, a column set to "0.5" showed six decimals.
        {1.26, 1.26, 6, "1.5"},
        {1.03, 1.02, 7, "1.05/1.00"},
        {2.0012, 2.0012, 8, "2.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(zlacz(c.l, c.p, c.zao), local(c.expected));
    }
    EXPECT_EQ(zlacz(dwie_wart{3.0, 4.0}, 1), local("3.0/4.0"));
}

TEST_P(CodecTest, WyciagReadsCellTexts)
{
    struct Case {
        const char *text;
        PairSide co;
        double expected;
        int errors; // number-format messages shown
    };
    using S = PairSide;
    // An empty side counts as 0 and takes part in min and max: "3/" gives 3 for max and 0 for min.
    // A side holding a blank is no number, so "1/ " reads 0 even for s1. As "7/4" shows, min and
    // max go by value, not by position.
    const Case cases[] = {
        {"/2.5", S::s1, 0.0, 0},    {"/2.5", S::s2, 2.5, 0},   {"3/", S::max, 3.0, 0},
        {"3/", S::min, 0.0, 0},     {"4/7", S::min, 4.0, 0},   {"4/7", S::max, 7.0, 0},
        {"7/4", S::min, 4.0, 0},    {"7/4", S::max, 7.0, 0},   {"5", S::s2, 5.0, 0},
        {" 3.25 ", S::s1, 3.25, 0}, {"-1.5/2", S::s1, -1.5, 0},
        // A pair with a side that is not a number reads 0 whatever the selector, silently.
        {"1/abc", S::s1, 0.0, 0},   {"abc/1", S::s2, 0.0, 0},  {"1/2/3", S::s1, 0.0, 0},
        {"1/ ", S::s1, 0.0, 0},     {"/", S::max, 0.0, 0},
        // A single value that is not a number is reported once and reads 0.
        {"abc", S::s1, 0.0, 1},     {"", S::max, 0.0, 1},      {"1.2.3", S::s1, 0.0, 1},
        {"nan", S::s1, 0.0, 1},     {"inf", S::s1, 0.0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Created anew for each case, so the message counts below start from zero.
        platform::ScopedScriptedUi ui;
        EXPECT_DOUBLE_EQ(wyciag(local(c.text), c.co), c.expected);
        EXPECT_EQ(ui.fake.texts("error").size(), c.errors);
        // With the total equal to the error count, no message of another kind was shown.
        EXPECT_EQ(ui.fake.messages.size(), c.errors);
    }
}

TEST_P(CodecTest, EitherSeparatorIsAcceptedInInput)
{
    platform::ScopedScriptedUi ui;
    // Written without local(), so in either run one of these two lines uses the separator that is
    // not in force.
    EXPECT_DOUBLE_EQ(wyciag(QStringLiteral("2.5"), PairSide::s1), 2.5);
    EXPECT_DOUBLE_EQ(wyciag(QStringLiteral("2,5"), PairSide::s1), 2.5);
    EXPECT_DOUBLE_EQ(wyciag(QStringLiteral("1,5/2.5"), PairSide::s2), 2.5);
    EXPECT_TRUE(ui.fake.messages.empty());
}

TEST_P(CodecTest, NumberFormatErrorNamesTheOriginalText)
{
    platform::ScopedScriptedUi ui;
    // Only the message matters here. The comma has to survive in it in the "." run as well, so the
    // text quoted is the one passed in, not a form converted for parsing.
    wyciag(QStringLiteral("12,x"), PairSide::s1);
    ASSERT_EQ(ui.fake.texts("error").size(), 1);
    EXPECT_EQ(ui.fake.texts("error").front(), QStringLiteral("Niepoprawny format danych: \r\" 12,x \""));
}

TEST_P(CodecTest, SelectorTexts)
{
    platform::ScopedScriptedUi ui;
    const QString cell = local("4/7");
    EXPECT_DOUBLE_EQ(wyciag(cell, QStringLiteral("s1")), 4.0);
    EXPECT_DOUBLE_EQ(wyciag(cell, QStringLiteral("s2")), 7.0);
    EXPECT_DOUBLE_EQ(wyciag(cell, QStringLiteral("min")), 4.0);
    EXPECT_DOUBLE_EQ(wyciag(cell, QStringLiteral("max")), 7.0);
    // An unknown selector text reads 0 without a message, so a misspelt selector looks just like a
    // cell holding 0.
    EXPECT_DOUBLE_EQ(wyciag(cell, QStringLiteral("mid")), 0.0);
    EXPECT_FALSE(pair_side_from_text(QStringLiteral("S1")).has_value());
    EXPECT_TRUE(ui.fake.messages.empty());
}

// Reading both sides of a bad cell with two wyciag calls shows the message twice;
// parse_pair reads the cell once.
TEST_P(CodecTest, ParsePairReportsABadCellOnce)
{
    struct Case {
        const char *text;
        dwie_wart expected;
        int errors;
    };
    // A single number fills both sides. One bad side zeroes the whole pair silently: "x/2" loses
    // its 2, and only the bad single value "x" is reported.
    const Case cases[] = {
        {"2.5", {2.5, 2.5}, 0}, {"1/2", {1.0, 2.0}, 0}, {"/2", {0.0, 2.0}, 0},
        {"x/2", {0.0, 0.0}, 0}, {"x", {0.0, 0.0}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScopedScriptedUi ui;
        EXPECT_EQ(parse_pair(local(c.text)), c.expected);
        EXPECT_EQ(ui.fake.texts("error").size(), c.errors);
    }
}

TEST_P(CodecTest, PairIfNumbersRefusesAnyPartThatIsNoNumberSilently)
{
    platform::ScopedScriptedUi ui;
    EXPECT_EQ(pair_if_numbers(local("101.20/100.90")), (dwie_wart{101.2, 100.9}));
    EXPECT_EQ(pair_if_numbers(local("2.5")), (dwie_wart{2.5, 2.5}));
    EXPECT_EQ(pair_if_numbers(QStringLiteral("1,5")), (dwie_wart{1.5, 1.5}));
    EXPECT_EQ(pair_if_numbers(QStringLiteral("/2")), (dwie_wart{0.0, 2.0}));
    // "1.000,5" holds both separators, so it is refused whichever one is in force. The empty text
    // is refused as well, although an empty side, as in "/2" above, counts as 0.
    for (const char *bad : {"x", "x/2", "2/x", "", "1.000,5"})
        EXPECT_FALSE(pair_if_numbers(QString::fromUtf8(bad)).has_value()) << bad;
    EXPECT_TRUE(ui.fake.messages.empty());
}

TEST_P(CodecTest, ZaokrReformatsEachSide)
{
    struct Case {
        const char *text;
        uint8_t decimals;
        const char *expected;
    };
    // Stricter than wyciag: an empty side is not taken as 0 here, so "3/" and "/3" give an empty
    // text, as does any side that is no number. Each side is rounded by itself and padded:
    // "2.31/1" to one decimal is "2.3/1.0".
    const Case cases[] = {
        {"", 2, ""},           {"2.31/1", 1, "2.3/1.0"}, {"2.346", 2, "2.35"},
        {"7", 0, "7"},         {"abc", 2, ""},           {"1/abc", 2, ""},
        {"3/", 2, ""},         {"/3", 2, ""},            {"1/2/3", 2, ""},
        {"-0.26/4.5", 1, "-0.3/4.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        platform::ScopedScriptedUi ui;
        EXPECT_EQ(zaokr(local(c.text), c.decimals), local(c.expected));
        EXPECT_TRUE(ui.fake.messages.empty()) << "zaokr never shows a message";
    }
}

// The generator supplies words because a gtest name may not contain "." or ",".
INSTANTIATE_TEST_SUITE_P(Separators, CodecTest, ::testing::Values('.', ','),
                         [](const auto &info) { return info.param == '.' ? "dot" : "comma"; });

TEST(PairCodec, Wyciag2PrefersLeftWhenSidesAreEqual)
{
    struct Case {
        dwie_wart pair;
        PairSide co;
        double expected;
    };
    using S = PairSide;
    const Case cases[] = {
        {{2, 2}, S::s2, 2}, {{2, 2}, S::max, 2}, {{2, 3}, S::s1, 2}, {{2, 3}, S::s2, 3},
        {{2, 3}, S::min, 2}, {{2, 3}, S::max, 3}, {{3, 2}, S::min, 2}, {{3, 2}, S::max, 3},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(wyciag2(c.pair, c.co), c.expected) << c.pair.s1 << "/" << c.pair.s2;
}

// The right side follows the new left value only if the two were equal before: 7 over 2/2 gives
// 7/7, over 2/3 gives 7/3. A right side of 0 gets no special treatment: -1 over 5/0 keeps the 0.
TEST(PairCodec, NwstaKeepsAnUnequalRightSide)
{
    struct Case {
        double nowa;
        dwie_wart stara, expected;
    };
    const Case cases[] = {
        {7, {2, 2}, {7, 7}},
        {7, {2, 3}, {7, 3}},
        {0, {0, 0}, {0, 0}},
        {-1, {5, 0}, {-1, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nwsta(c.nowa, c.stara), c.expected) << c.stara.s1 << "/" << c.stara.s2;
}

} // namespace
