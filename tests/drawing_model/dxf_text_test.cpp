/*
 * Pins down the exact text that numbers get in a drawing and on screen. float_to_dxf must give a
 * decimal point whatever the program's separator, while point_to_text follows the separator last
 * given to platform::set_decimal_separator. That setting outlives a single test, so tests that
 * depend on it set it first, and the parameterised ones run once with a point and once with a
 * comma.
 */
#include "drawing_model/dxf_text.h"

#include "comma_locale_support.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
class DecimalSeparator : public testing::TestWithParam<char> {
protected:
    void SetUp() override { platform::set_decimal_separator(QChar(GetParam())); }
    // Puts the point back so that a comma run does not leak into later tests.
    void TearDown() override { platform::set_decimal_separator(QChar('.')); }
};
} // namespace

TEST_P(DecimalSeparator, FloatToDxfAlwaysUsesPoint)
{
    // The rows sit on the edges of the format: 0.0001 stays plain but 0.00001 takes an exponent,
    // and fifteen nines stay plain but 1e15 does not. Fifteen significant digits turn 0.1 + 0.2
    // into 0.3. Negative zero, NaN and infinity all give "0".
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {2.5, "2.5"},
        {-0.5, "-0.5"},
        {100, "100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-0.00001, "-1E-5"},
        {2.5e-7, "2.5E-7"},
        {1e15, "1E15"},
        {1.5e15, "1.5E15"},
        {-1.5e15, "-1.5E15"},
        {999999999999999, "999999999999999"},
        {123456789012345, "123456789012345"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e100, "1E100"},
        {1.23456789e-120, "1.23456789E-120"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(float_to_dxf(t.value), QString::fromLatin1(t.text));
    }
}

TEST_P(DecimalSeparator, PointTextUsesSystemSeparator)
{
    const QString expected = QStringLiteral("(1.00, 2.50, -3.00)");
    QString local = expected;
    // Only the decimal points change; the commas between coordinates stay, giving "(1,00, 2,50,
    // -3,00)".
    local.replace(QChar('.'), QChar(GetParam()));
    EXPECT_EQ(point_to_text({1, 2.5, -3}), local);
}

INSTANTIATE_TEST_SUITE_P(PointAndComma, DecimalSeparator, testing::Values('.', ','));

TEST(PointText, SevenSignificantDigits)
{
    platform::set_decimal_separator(QChar('.'));
    // Rounding to seven digits comes before padding to two decimals: 123456.78 becomes 123456.8,
    // then "123456.80". 9999999.5 rounds up to eight digits and so switches to "1E7".
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.126, "0.13"},       {-1.5, "-1.50"},        {12345.678, "12345.68"},
        {123456.78, "123456.80"}, {1234567.8, "1234568.00"}, {9999999.4, "9999999.00"},
        {9999999.5, "1E7"},    {12345678.9, "1.234568E7"}, {-0.0, "0.00"},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(point_to_text({t.value, 0, 0}), QStringLiteral("(") + QString::fromLatin1(t.text)
                                                      + QStringLiteral(", 0.00, 0.00)"));
    }
}

// Under a C locale with a decimal comma, the drawing file's small numbers used to be
// written "1,5E-5" and large coordinates "1,234568E7" whatever the program's separator.
TEST(DrawingNumbers, DoNotDependOnTheCLocale)
{
    platform::set_decimal_separator(QChar('.'));
    const ScopedCommaLocale comma;
    // Stops here because without the comma locale the checks below would prove nothing.
    ASSERT_TRUE(comma.active()) << "the locale pl_PL.UTF-8 is missing: install locales-all";
    EXPECT_EQ(float_to_dxf(1.5e-5), QStringLiteral("1.5E-5"));
    EXPECT_EQ(float_to_dxf(-2.5e-7), QStringLiteral("-2.5E-7"));
    EXPECT_EQ(float_to_dxf(0.25), QStringLiteral("0.25"));
    EXPECT_EQ(point_to_text({12345678.9, 0.126, 0}), QStringLiteral("(1.234568E7, 0.13, 0.00)"));
}

TEST(BoolText, Words)
{
    EXPECT_EQ(bool_to_text(true), QStringLiteral("TRUE"));
    EXPECT_EQ(bool_to_text(false), QStringLiteral("FALSE"));
}
