/*
 * Checks how a node's numbered variables are read as text and as numbers. wyciag_var takes one
 * line of the node's "|"-separated text, from the set chosen by the level, and falls back to a
 * default that depends on the node's kind and sometimes on the diameters and inverts around it.
 * object_variable_number gives such a variable as a double and reports an entry it cannot use
 * through the scripted user interface. The tests share the global project and the system's decimal
 * separator, which must be set before a read because the returned text follows it.
 */
#include "core/model/project_state.h"
#include "core/objects/object_variables.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include "core/state/option_test_support.h"

#include <gtest/gtest.h>

namespace {

class ObjectVariablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_project_state();
        // The separator outlives the fixture, so the value found here is put back in TearDown; it
        // has to be read before the next line overwrites it.
        saved_ = platform::decimal_separator();
        platform::set_decimal_separator(QChar(u'.'));
        // Three nodes give one with neighbours on both sides, index 1, and the two ends of the
        // profile; index 3 is the first that names no node.
        odcinki[0].wezly.resize(3);
    }
    void TearDown() override
    {
        platform::set_decimal_separator(saved_);
        reset_project_state();
    }

    wezel &node(int i) { return odcinki[0].wezly[i]; }

    platform::ScopedScriptedUi ui_;

private:
    QChar saved_;
};

TEST_F(ObjectVariablesTest, EnteredLinesWithTheSystemSeparator)
{
    node(1).obiekt = "hydrant nadz.";
    node(1).var = "100|1,5";
    EXPECT_EQ(wyciag_var(0, 0, 1, false, 1, odcinki), "100");
    EXPECT_EQ(wyciag_var(1, 0, 1, false, 1, odcinki), "1.5");
    EXPECT_EQ(wyciag_var(-1, 0, 1, false, 1, odcinki), "0"); // the default, whatever is entered
    // For an integer -0 is simply 0, so this reads the first line and not the default that -1 asks
    // for.
    EXPECT_EQ(wyciag_var(-0, 0, 1, false, 1, odcinki), "100");

    platform::set_decimal_separator(QChar(u','));
    node(1).var = "100|1.5";
    // The conversion works both ways: the entered dot comes back as the comma now in force.
    EXPECT_EQ(wyciag_var(1, 0, 1, false, 1, odcinki), "1,5");
}

TEST_F(ObjectVariablesTest, LinesThatAreNoNumbers)
{
    node(0).obiekt = "budynek";
    // Split at "|", the lines are 0 "abc,d", 1 "2x1,5", 2 "a;b,c", 3 empty and 4 "7". An empty
    // line still takes up its index, so "7" is variable 4.
    node(0).var = "abc,d|2x1,5|a;b,c||7";
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 1, odcinki), "abc,d");  // plain text stays as it is
    EXPECT_EQ(wyciag_var(1, 0, 0, false, 1, odcinki), "2x1.5");  // dimensions get the separator
    EXPECT_EQ(wyciag_var(2, 0, 0, false, 1, odcinki), "a;b.c");  // lists too
    EXPECT_EQ(wyciag_var(3, 0, 0, false, 1, odcinki), "0.2");    // empty line: the kind's default
    EXPECT_EQ(wyciag_var(4, 0, 0, false, 1, odcinki), "7");
    EXPECT_EQ(wyciag_var(8, 0, 0, false, 1, odcinki), "0.5");    // past the last line
    EXPECT_EQ(wyciag_var(3, 0, 0, true, 1, odcinki), "");        // raw: no default
}

TEST_F(ObjectVariablesTest, LevelChoosesTheSet)
{
    node(0).obiekt = "rynna";
    node(0).var = "11";
    node(0).var2 = "22";
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 1, odcinki), "11");
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 2, odcinki), "22");
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 0, odcinki), "0");   // no set: defaults only
    node(0).var2.clear();
    // The first set still holds "11", yet the emptied second set gives its own default; one level
    // does not borrow from another.
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 2, odcinki), "100"); // gutter, second set
    EXPECT_EQ(wyciag_var(0, 0, 0, false, 3, odcinki), "0");
}

TEST_F(ObjectVariablesTest, KindDefaults)
{
    // The two sides of node 1 differ, and so do the nodes, so that each derived default shows
    // which diameter and invert it was built from.
    node(0).fi = {160, 160};
    node(0).dno = {101.0, 101.0};
    node(1).fi = {200, 110};
    node(1).dno = {100.0, 99.8};
    const struct {
        const char *kind;
        int8_t idx;
        uint8_t level;
        const char *expected;
    } cases[] = {
        {"budynek", 0, 1, "0"},       {"budynek", 2, 1, "-1.5"},   {"szafkb", 3, 1, "0.2"},
        {"rynna", 4, 1, "0.1"},       {"budynek", 6, 1, "45"},     {"budynek", 8, 1, "0.5"},
        {"budynek", 9, 1, "0.8"},     {"budynek", 10, 1, "0.4"},   {"budynek", 11, 1, "90"},
        {"budynek", 12, 1, "0"},      {"rynna", 0, 1, "0"},        {"rynna", 0, 2, "100"},
        {"zestaw wodomierzowy", 0, 2, "0"}, {"wejscie do budynku", 6, 2, "45"},
        {"Budynek", 2, 1, "-1.5"},    // the kind is compared lower-cased
        {"hydrant podz.", 0, 1, "80"}, {"hydrant nadz.", 1, 1, "0"},
        {"grupa", 0, 1, ""},          {"grupa", 1, 1, "0"},
        {"pion", 0, 1, "110"},        {"pion", 1, 1, "2"},        {"pion", 2, 1, "0.50"},
        {"pion", 5, 1, "0"},
        {"rów", 0, 1, "99.30"},       // lower invert 99.8 - 0.5
        {"rów", 1, 1, "0.50"},        {"rów", 2, 1, "0.35"},      {"rów", 3, 1, "0"},
        {"rów", 4, 1, "111"},
        {"rurociąg", 0, 1, "110.0000"}, // the smaller diameter of the node
        // invert before the node plus half the larger of 200 (here) and 160 (before), in m
        {"trójnik", 1, 1, "100.1000"},
        {"nawiertka", 0, 1, "110.0000"}, {"nawiertka", 1, 1, "100.1000"},
        {"nawiertka", 2, 1, "0"},
        {"sump", 0, 1, "0"},          {"", 3, 1, "0"},
    };
    for (const auto &c : cases) {
        // The index is an int8_t, which a stream would print as a character; to_string promotes it
        // to int and writes the number.
        SCOPED_TRACE(std::string(c.kind) + " var " + std::to_string(c.idx));
        node(1).obiekt = QString::fromUtf8(c.kind);
        EXPECT_EQ(wyciag_var(c.idx, 0, 1, false, c.level, odcinki), QString::fromUtf8(c.expected));
    }
}

TEST_F(ObjectVariablesTest, ClampSaddleAddsItsOwnVariable3)
{
    node(0).fi = {160, 160};
    node(1).fi = {200, 200};
    node(1).dno = {100.0, 100.0};
    node(1).obiekt = "nawiertka";
    // Variables 0 and 1 are left empty and variable 3 is 0.05. Variable 1 therefore takes its
    // default, 100.0 + 200 / 2 / 1000 = 100.1, and the 0.05 raises it to 100.15.
    node(1).var = "||0|0,05";
    EXPECT_EQ(wyciag_var(1, 0, 1, false, 1, odcinki), "100.1500");
    EXPECT_EQ(wyciag_var(1, 0, 1, false, 2, odcinki), "100.1000"); // the second set holds nothing
}

TEST_F(ObjectVariablesTest, DefaultsOnTheProfileEnds)
{
    // The first node has no segment before it and the last none after it: the diameter
    // rules of the profile's ends apply.
    node(0).fi = {300, 300};
    node(0).dno = {50.0, 50.0};
    node(0).obiekt = "rurociąg";
    // With no node before it, node 0 uses its own 300 mm: 50.0 + 0.150 = 50.15.
    EXPECT_EQ(wyciag_var(1, 0, 0, false, 1, odcinki), "50.1500");
    node(2).fi = {0, 0};
    node(1).fi = {400, 400};
    node(2).dno = {49.0, 49.0};
    node(2).obiekt = "rurociąg";
    // The last node has diameter 0, so the 400 mm of the node before it counts: 49.0 + 0.200 =
    // 49.2.
    EXPECT_EQ(wyciag_var(1, 0, 2, false, 1, odcinki), "49.2000");
}

TEST_F(ObjectVariablesTest, NodesOutsideTheProject)
{
    EXPECT_EQ(wyciag_var(0, 0, 3, false, 1, odcinki), "0");
    EXPECT_EQ(wyciag_var(0, 7, 0, false, 1, odcinki), "0");
    // A raw read gives empty text for a missing profile too, where the normal read gives "0".
    EXPECT_EQ(wyciag_var(0, 7, 0, true, 1, odcinki), "");
}

TEST_F(ObjectVariablesTest, NumberOfAVariable)
{
    node(0).obiekt = "budynek";
    // The comma in "2,25" is read although the system separator is a dot. "1E308" fits in a
    // double, so it is refused for its size and not for its form.
    node(0).var = "2,25|abc|1E308|";
    EXPECT_DOUBLE_EQ(object_variable_number(0, 0, 0, 1, odcinki), 2.25);
    EXPECT_DOUBLE_EQ(object_variable_number(8, 0, 0, 1, odcinki), 0.5);
    // Neither an entered number nor a default may report anything; this has to be checked before
    // the bad entries below add their messages.
    EXPECT_TRUE(ui_.fake.messages.empty());
    EXPECT_DOUBLE_EQ(object_variable_number(1, 0, 0, 1, odcinki), 0.0);
    // The size is asserted, not just expected, because the next line takes the first message and
    // must not run on an empty list.
    ASSERT_EQ(ui_.fake.texts("error").size(), 1);
    EXPECT_TRUE(ui_.fake.texts("error").front().contains("abc"));
    // A number beyond the measures of a network (a file written before they were held)
    // computes as no number does.
    EXPECT_DOUBLE_EQ(object_variable_number(2, 0, 0, 1, odcinki), 0.0);
    ASSERT_EQ(ui_.fake.texts("error").size(), 2);
    EXPECT_TRUE(ui_.fake.texts("error")[1].contains("1E308"));
    node(0).obiekt = "grupa";
    node(0).var.clear();
    EXPECT_DOUBLE_EQ(object_variable_number(0, 0, 0, 1, odcinki), 0.0); // empty default: no message
    EXPECT_EQ(ui_.fake.texts("error").size(), 2);
}

} // namespace
