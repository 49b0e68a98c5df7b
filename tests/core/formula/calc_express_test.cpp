#include "core/formula/calc_express.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Writes the formula with the separator under test in place of every "#".
QString with_separator(const char *formula)
{
    return QString::fromUtf8(formula).replace(QChar('#'), platform::decimal_separator());
}

class SeparatorTest : public ::testing::TestWithParam<char> {
protected:
    void SetUp() override { platform::set_decimal_separator(QChar(GetParam())); }
    void TearDown() override { platform::set_decimal_separator(QChar('.')); }

    CalcResult run(const QString &formula)
    {
        ce.set_Formula(formula);
        return ce.calc();
    }

    TCalcExpress ce;
};

struct ValueCase {
    const char *formula; // "#" stands for the system decimal separator
    long double expected;
};

const ValueCase value_cases[] = {
    {"2+3*4", 14},
    {"(2+3)*4", 20},
    {"7/2", 3.5L},
    {"10-4-3", 3},          // minus groups from the left
    {"64/4/2", 8},          // division groups from the left
    {"2^3^2", 64},          // powers group from the left
    {"-2^2", 4},            // "-" before a digit at the start belongs to the number
    {"-(2)^2", -4},         // "-" before a bracket negates the whole term
    {"-2*3+1", -5},
    {"- 2^2", -4},          // a blank splits the sign from the digit: negated term
    {"2^(-1)", 0.5L},
    {"2*(-3)", -6},
    {"(+3)", 3},
    {"+5", 5},
    {"(-2)^2", 4},
    {"-3-2", -5},
    {"2^3*2", 16},
    {"2*3^2", 18},
    {"(-8)^(-1)", -0.125L},
    {"(-2)^3", -8},         // negative base, integral exponent
    {"0^0", 1},             // a zero exponent gives 1
    {"4^0#5", 2},
    {"0^0#5", 0},           // was e^(0.5 ln 0): the logarithm of zero failed a plain 0
    {" 1 + 2 ", 3},
    {"SIN(0)", 0},
    {"cos(0)+sin(0)", 1},
    {"tg(0)", 0},
    {"ctg(1)", 1 / std::tan(1.0L)},
    {"abs(-2#5)", 2.5L},
    {"sgn(-3)", -1},
    {"sgn(0)", 0},
    {"sign(7)", 1},
    {"sqrt(16)", 4},
    {"ln(exp(2))", 2},
    {"arcsin(1)", std::numbers::pi_v<long double> / 2},
    {"arccos(1)", 0},
    {"arctg(1)", std::numbers::pi_v<long double> / 4},
    {"arcctg(1)", std::numbers::pi_v<long double> / 4},
    {"sh(1)", std::sinh(1.0L)},
    {"ch(1)", std::cosh(1.0L)},
    {"th(1)", std::tanh(1.0L)},
    {"cth(1)", 1 / std::tanh(1.0L)},
    {"th(20000)", 1},       // was (e^x - e^-x)/(e^x + e^-x): overflowed for a plain 1
    {"h(0)", 1},
    {"heaviside(0)", 1},
    {"h(-0#1)", 0},
    {"1e3", 1000},
    {"2#5e-1", 0.25L},
    {"1#5E+2", 150},
    {"1e-6000", 0},         // below the extended range: zero
    {"sqrt(abs(-9))*2", 6},
    {"((((1))))", 1},
    {"1#5*2", 3},
};

TEST_P(SeparatorTest, EvaluatesFormulas)
{
    for (const ValueCase &c : value_cases) {
        const QString formula = with_separator(c.formula);
        SCOPED_TRACE(formula.toStdString());
        const CalcResult r = run(formula);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(c.expected), 1e-15);
    }
}

TEST_P(SeparatorTest, KeepsExtendedPrecision)
{
    // 1 + 2^-60 is lost in a double but held by the extended type.
    const CalcResult r = run(with_separator("1+1/1152921504606846976-1"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.value, 1.0L / 1152921504606846976.0L);
}

const char *const rejected_formulas[] = {
    "",
    "   ",
    "2^-1",         // an exponent is a single number
    "2^(1+1)",
    "2^x",          // unknown name
    "2*-3",         // no sign after an operator
    "1+-2",
    "(1+2",
    "1+2)",
    "(1+2))+(3",
    ")(",
    "()",
    "sin x",        // a function needs its bracket
    "sin",
    "sin()",
    "1 2",          // two numbers
    "1#",           // a number ending in the separator
    "1e",           // ... or in "e"
    "1e+",
    "#5",           // a number beginning with the separator
    "x",            // no variables are defined
    "x^2",          // read as the single name "x^2"
    "foo(1)",
    "1+",
    "*2",
    "2**3",
    "1;2",
    "1\t+2",        // only the space is a blank
    "2(3)",
    "(2)(3)",
    "^2",
    "3^",
    "3^()",
    "3^(2",
    "--2",
    "+-2",
};

TEST_P(SeparatorTest, RejectsMalformedFormulasWithAMessage)
{
    for (const char *formula : rejected_formulas) {
        const QString text = with_separator(formula);
        SCOPED_TRACE(text.toStdString());
        ce.set_Formula(text);
        EXPECT_TRUE(ce.Err());
        EXPECT_FALSE(ce.error_text().isEmpty());
        const CalcResult r = ce.calc();
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
    }
}

TEST_P(SeparatorTest, NumberErrorsSayWrongNumber)
{
    for (const char *formula : {"1#", "2e", "3#5e-", "-4#"}) {
        ce.set_Formula(with_separator(formula));
        EXPECT_EQ(ce.error_text().toStdString(), "Wrong number.") << formula;
    }
}

struct FaultCase {
    const char *formula;
    const char *message;
};

const FaultCase evaluation_faults[] = {
    {"1/0", "Division by zero."},
    {"0/0", "Division by zero."},
    {"1/(2-2)", "Division by zero."},
    {"0^(-1)", "Division by zero."},
    {"ctg(0)", "Division by zero."},
    {"cth(0)", "Division by zero."},
    {"sqrt(-1)", "Square root of a negative number."},
    {"ln(0)", "Logarithm of zero or of a negative number."},
    {"ln(-1)", "Logarithm of zero or of a negative number."},
    {"arcsin(1#5)", "Argument of arc sine or arc cosine outside -1 to 1."},
    {"arccos(-2)", "Argument of arc sine or arc cosine outside -1 to 1."},
    {"(-8)^0#5", "Fractional power of a negative number."},
    {"exp(100000)", "Floating point overflow."},
    {"10^5000", "Floating point overflow."},
    {"1e6000", "Floating point overflow."},
    {"sh(20000)", "Floating point overflow."},
    {"1e4000*1e4000", "Floating point overflow."},
};

TEST_P(SeparatorTest, ArithmeticFaultsAreReportedNotThrown)
{
    for (const FaultCase &c : evaluation_faults) {
        const QString formula = with_separator(c.formula);
        SCOPED_TRACE(formula.toStdString());
        ce.set_Formula(formula);
        ASSERT_FALSE(ce.Err()) << ce.error_text().toStdString();
        const CalcResult r = ce.calc();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.toStdString(), c.message);
        EXPECT_EQ(r.value, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSeparators, SeparatorTest, ::testing::Values('.', ','),
                         [](const auto &info) { return info.param == '.' ? "Point" : "Comma"; });

class SeparatorFixture : public ::testing::Test {
protected:
    void TearDown() override { platform::set_decimal_separator(QChar('.')); }
    TCalcExpress ce;
};

TEST_F(SeparatorFixture, OnlyTheSystemSeparatorIsAccepted)
{
    platform::set_decimal_separator(QChar(','));
    ce.set_Formula("1,5");
    EXPECT_EQ(ce.calc().value, 1.5L);
    ce.set_Formula("1.5");
    EXPECT_TRUE(ce.Err());

    platform::set_decimal_separator(QChar('.'));
    ce.set_Formula("1.5");
    EXPECT_EQ(ce.calc().value, 1.5L);
    ce.set_Formula("1,5");
    EXPECT_TRUE(ce.Err());
}

TEST_F(SeparatorFixture, NumbersAreConvertedWithTheSeparatorInForceAtEvaluation)
{
    platform::set_decimal_separator(QChar(','));
    ce.set_Formula("2,5");
    platform::set_decimal_separator(QChar('.'));
    const CalcResult r = ce.calc();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, QStringLiteral("Wrong number."));
}

TEST(CalcExpress, StartsWithTheFormulaZero)
{
    TCalcExpress ce;
    EXPECT_EQ(ce.Formula(), QStringLiteral("0"));
    const CalcResult r = ce.calc();
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, 0);
}

TEST(CalcExpress, KeepsTheFormulaLowerCased)
{
    TCalcExpress ce;
    ce.set_Formula("SQRT(4)+ABS(-1)");
    EXPECT_EQ(ce.Formula(), QStringLiteral("sqrt(4)+abs(-1)"));
    EXPECT_EQ(ce.calc().value, 3);
}

TEST(CalcExpress, ANewFormulaReplacesARejectedOne)
{
    TCalcExpress ce;
    ce.set_Formula("(1");
    EXPECT_TRUE(ce.Err());
    ce.set_Formula("1+1");
    EXPECT_FALSE(ce.Err());
    EXPECT_TRUE(ce.error_text().isEmpty());
    EXPECT_EQ(ce.calc().value, 2);
}

TEST(CalcExpress, VariablesReadTheArgumentsByIndex)
{
    TCalcExpress ce;
    ce.set_Formula("a*b+c");
    EXPECT_TRUE(ce.Err()); // names not yet known
    ce.set_Variables({"a", "B", "c"}); // parses the formula again
    ASSERT_FALSE(ce.Err());
    const std::array<long double, 3> args{2, 3, 4};
    EXPECT_EQ(ce.calc(args).value, 10);

    // A variable beyond the arguments given has no value.
    const std::array<long double, 2> short_args{2, 3};
    const CalcResult r = ce.calc(short_args);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST(CalcExpress, ANameSwallowsACaretThatFollowsIt)
{
    TCalcExpress ce;
    ce.set_Variables({"x^2"});
    ce.set_Formula("x^2");
    const std::array<long double, 1> args{5};
    EXPECT_EQ(ce.calc(args).value, 5); // the variable "x^2", not x squared
}

TEST(CalcExpress, VariableExponentAndNegatedTerm)
{
    TCalcExpress ce;
    ce.set_Variables({"n", "x"});
    ce.set_Formula("-x ^n*2"); // the blank ends the name x
    const std::array<long double, 2> args{3, 2};
    EXPECT_EQ(ce.calc(args).value, -16); // -(2^3 * 2)
    ce.set_Formula("-x^n*2"); // "x^n" is one unknown name
    EXPECT_TRUE(ce.Err());
    ce.set_Formula("2^(n)");
    EXPECT_EQ(ce.calc(args).value, 8);
}

TEST(CalcExpress, DeepNestingIsRejectedNotOverflowingTheStack)
{
    TCalcExpress ce;
    const int depth = 10000;
    ce.set_Formula(QString(depth, QChar('(')) + "1" + QString(depth, QChar(')')));
    EXPECT_TRUE(ce.Err());
    EXPECT_EQ(ce.error_text().toStdString(), "The formula is nested too deeply.");

    ce.set_Formula(QString(depth, QChar('(')));
    EXPECT_TRUE(ce.Err());

    QString functions;
    for (int i = 0; i < 300; ++i)
        functions += "abs(";
    ce.set_Formula(functions + "1" + QString(300, QChar(')')));
    EXPECT_TRUE(ce.Err());
}

TEST(CalcExpress, ModerateNestingIsAccepted)
{
    TCalcExpress ce;
    ce.set_Formula(QString(150, QChar('(')) + "-1" + QString(150, QChar(')')) + "*2");
    ASSERT_FALSE(ce.Err()) << ce.error_text().toStdString();
    EXPECT_EQ(ce.calc().value, -2);
}

TEST(CalcExpress, VeryLongFormulasAreRejectedNotOverflowingTheStack)
{
    TCalcExpress ce;
    // A long sum builds a chain as deep as the sum is long.
    QString sum = "1";
    for (int i = 0; i < 200000; ++i)
        sum += "+1";
    ce.set_Formula(sum);
    EXPECT_TRUE(ce.Err());
    EXPECT_EQ(ce.error_text().toStdString(), "The formula is too long.");

    QString power = "1";
    for (int i = 0; i < 10000; ++i)
        power += "^1";
    ce.set_Formula(power);
    EXPECT_TRUE(ce.Err());

    ce.set_Formula(QString(1000000, QChar(' ')) + "1");
    EXPECT_TRUE(ce.Err());
}

TEST(CalcExpress, ALongSumWithinTheLimitsIsEvaluated)
{
    TCalcExpress ce;
    QString sum = "0";
    for (int i = 0; i < 2000; ++i)
        sum += "+1";
    ce.set_Formula(sum);
    ASSERT_FALSE(ce.Err()) << ce.error_text().toStdString();
    EXPECT_EQ(ce.calc().value, 2000);
}

} // namespace
