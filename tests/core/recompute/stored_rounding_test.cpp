// The file keeps value pairs and slopes to ten significant digits and other reals to
// fifteen. A recomputation keeps what a value holds where the computed one agrees with it
// within what that rounding carries into it, so that a project read back from its file is
// not moved by the rounding; a real change still moves it.
#include "core/recompute/przelicz_test_support.h"

#include "core/recompute/stored_rounding.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(StoredRounding, IsHalfAUnitInTheLastKeptDigit)
{
    EXPECT_DOUBLE_EQ(stored_rounding(109.01), 5e-8);
    EXPECT_DOUBLE_EQ(stored_rounding(-0.87159), 5e-11);
    EXPECT_DOUBLE_EQ(stored_rounding(100.0), 5e-8);
    EXPECT_DOUBLE_EQ(stored_rounding(99.99), 5e-9);
    EXPECT_DOUBLE_EQ(stored_rounding(328.600093632938, real_digits), 5e-13);
    EXPECT_EQ(stored_rounding(0.0), 0.0);
    EXPECT_EQ(stored_rounding(std::nan("")), 0.0);
}

// Half a unit `digits` decades below the first power of ten above the value, told at the
// powers themselves, the numbers next to them either way, and values of every decade.
TEST(StoredRounding, FindsTheDecadeOfEveryValue)
{
    const auto expected = [](double value, int digits) {
        const double magnitude = std::abs(value);
        int k = -60;
        while (k <= 30 && std::pow(10.0, k) <= magnitude)
            ++k;
        if (k == -60 || k > 30 || k + 60 < digits)
            return 0.5 * std::pow(10.0, std::floor(std::log10(magnitude)) + 1 - digits);
        return 0.5 * std::pow(10.0, k - digits);
    };
    std::vector<double> values;
    // Up to 1e22: above it the table's powers (std::pow) and the nearest numbers to them
    // part, and a reference worked out here could land on either.
    for (int k = -75; k <= 22; ++k) {
        const double power = std::pow(10.0, k);
        for (double v : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), 2.5 * power, 9.99 * power})
            values.push_back(v);
    }
    for (double v : {5e-324, 2.2250738585072014e-308, 1e40, 1.7976931348623157e308, 0.1 + 0.2, 123.456})
        values.push_back(v);
    for (const double v : values)
        for (const int digits : {pair_digits, real_digits}) {
            SCOPED_TRACE(testing::Message() << v << " to " << digits << " digits");
            EXPECT_EQ(stored_rounding(v, digits), expected(v, digits));
            EXPECT_EQ(stored_rounding(-v, digits), expected(v, digits));
        }
    EXPECT_EQ(stored_rounding(std::numeric_limits<double>::infinity()), 0.0);
}

// The rule decides without working out the rounding where the field's own rounding alone
// keeps the value, and decides alike: held and computed values of every decade, around the
// powers of ten, apart by multiples of the field's own rounding on either side of what the
// rule allows, with what the stored values carry nothing, something, endless or no number.
TEST(StoredRounding, TheRuleKeepsAValueAsTheWholeRuleDoes)
{
    const auto whole_rule = [](double held, double computed, double carried, int digits) {
        if (held == computed)
            return held;
        const double own = stored_rounding(std::max(std::abs(held), std::abs(computed)), digits);
        return std::abs(computed - held) <= 2.0 * carried + own ? held : computed;
    };
    std::mt19937_64 random(4711);
    const auto uniform = [&random](double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(random);
    };
    const double endless = std::numeric_limits<double>::infinity();
    int kept_by_own = 0;
    for (int round = 0; round < 200000; ++round) {
        const int digits = round % 2 ? pair_digits : real_digits;
        const int decade = int(random() % 80) - 45;
        double held = std::pow(10.0, decade) * (round % 7 == 0 ? 1.0 : uniform(1.0, 10.0));
        if (round % 11 == 0)
            held = std::nextafter(held, 0.0);
        if (random() % 2)
            held = -held;
        const double own = stored_rounding(held, digits);
        double computed = held + own * uniform(-3.0, 3.0);
        if (round % 5 == 0)
            computed = std::nextafter(held, round % 10 ? endless : -endless);
        if (round % 13 == 0)
            computed = held + own * (random() % 2 ? 1.0 : -1.0);
        const double carried_choices[] = {0.0, own * uniform(0.0, 1.0), endless, std::nan(""), 0.0};
        const double carried = carried_choices[random() % 5];
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << held << " " << computed << " " << carried << " "
                                        << digits);
        double by_value = held;
        keep_unless_moved(by_value, computed, carried, digits);
        EXPECT_EQ(by_value, whole_rule(held, computed, carried, digits));
        if (!std::isnan(carried)) {
            bool asked = false;
            double lazily = held;
            keep_unless_moved(lazily, computed, [&] { asked = true; return carried; }, digits);
            EXPECT_EQ(lazily, whole_rule(held, computed, carried, digits));
            kept_by_own += held != computed && !asked;
        }
    }
    EXPECT_GT(kept_by_own, 1000); // the rule mostly decides without the rounding carried
    for (const double held : {endless, -endless, std::nan(""), 1e-310, 0.0})
        for (const double computed : {1.0, 0.0, 1e-310, endless}) {
            double value = held;
            keep_unless_moved(value, computed, 0.5, pair_digits);
            const double expected = whole_rule(held, computed, 0.5, pair_digits);
            EXPECT_TRUE(value == expected || (std::isnan(value) && std::isnan(expected))) << held << " " << computed;
        }
}

class KeptWithinTheRounding : public RecomputeTest {};

// A 60 m segment under a kept slope of 179.2806833 % (the ten digits of the slope that
// gave the invert 1.44159 from 109.01): the invert stays, and so does the depth below it.
// A slope that differs in its eighth digit moves the invert.
TEST_F(KeptWithinTheRounding, AnInvertUnderAKeptSlope)
{
    const struct {
        double slope;
        double invert;
    } cases[] = {{179.2806833, 1.44159}, {179.28069, 109.01 - 0.6 * 179.28069}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slope);
        reset_everything();
        set_nodes(0, {make_node(1, 112.42, 109.01, 60), make_node(2, 3.14159, 1.44159, 0, 110)});
        node(1).zag = {1.7, 1.7};
        node(0).spad = c.slope;
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(1).dno.s1, c.invert);
        EXPECT_EQ(node(1).dno.s2, c.invert);
        EXPECT_NEAR(node(1).zag.s1, 3.14159 - c.invert, 1e-12);
        EXPECT_EQ(node(0).spad, c.slope);
    }
}

// Under kept inverts the depth and the slope come from inverts the file keeps to 1e-7 m:
// a depth of ten digits that agrees with the invert within that stays, as does a slope
// of -0.4 % between them; a depth 0.3 mm off and a slope off in the fifth digit are
// worked out anew.
TEST_F(KeptWithinTheRounding, ADepthAndASlopeBelowKeptInverts)
{
    const struct {
        double depth, slope;
        double depth_after, slope_after;
    } cases[] = {
        {0.3295003121, -0.4, 0.3295003121, -0.4},
        {0.3292, -0.40001, 108.6 - 108.2704997, 100.0 * (107.87 - 108.2704997) / 100.124921972504},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.depth);
        reset_everything();
        profile().stala = 0;
        Form1.rg_ManuallyValue = 0;
        set_nodes(0, {make_node(1, 109.57, 107.87, 100.124921972504), make_node(2, 108.6, 108.2704997, 0)});
        node(1).zag = {c.depth, c.depth};
        node(0).spad = c.slope;
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(1).zag.s1, c.depth_after);
        EXPECT_EQ(node(0).spad, c.slope_after);
        EXPECT_EQ(node(1).dno.s1, 108.2704997);
    }
}

// A chainage that agrees with the lengths within the fifteen digits the file keeps of
// them stays; one off in its twelfth digit does not.
TEST_F(KeptWithinTheRounding, AChainageFromTheLengths)
{
    for (const double held : {1072.90585936345, 1072.9058593635}) {
        SCOPED_TRACE(held);
        reset_everything();
        profile().stala_odleglosci = 0;
        Form1.rg_ManuallyValueDistance = 0;
        set_nodes(0, {make_node(1, 110, 108, 572.782402574434), make_node(2, 110, 108, 500.123456789012),
                      make_node(3, 110, 108, 0)});
        node(2).odl = held;
        przelicz(0, false, GridSlot::all());
        EXPECT_EQ(node(2).odl, held == 1072.90585936345 ? held : 572.782402574434 + 500.123456789012);
    }
}

} // namespace
