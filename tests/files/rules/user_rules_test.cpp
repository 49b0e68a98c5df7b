/*
 * Checks the path of the user rules from settings and language files into the global list
 * reguly_uzytkownika, back out through both writers and into the options grid, and then how one
 * rule is evaluated. The fixture tests write a file in the temporary folder, read it with
 * czytaj_opcje() and compare the list. The chosen language and plik_jezyka decide which section
 * and which language file count, so a test sets them before it reads. The UserRuleCondition tests
 * need no files: they call the splitting, evaluating, filtering and message functions directly.
 */
#include "files/settings/settings_test_support.h"
#include "trasomat_paths.h"

#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/rules/user_rules.h"
#include "files/rules/user_rules_condition.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "platform/ini_file.h"

#include <tuple>

namespace {

const QString source_lang = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/";

// Resets the rules and the language state before and after each test, because both are global and
// would carry over into the next one.
class UserRulesTest : public SettingsTest {
protected:
    UserRulesTest()
    {
        reset_user_rules();
        reset_language_state();
        topcje.cb_Language = 1; // polski
    }
    ~UserRulesTest() override
    {
        reset_user_rules();
        reset_language_state();
    }

    // A failed ASSERT here ends only read(); the calling test goes on and reports its own failures
    // too.
    void read(const QString &name, const char *mode = "opcje") { ASSERT_TRUE(czytaj_opcje(path(name), mode)); }
    // Parses the file from disk again, so a test sees what was really written and not the
    // program's state.
    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
};

// Colours hold red in the lowest byte: clRed in a file is 0x0000FF here, and $00FF0000 is
// 0xFF0000.
rule_def rule(uint8_t on, colour_value colour, const QString &message, const QString &condition, const QString &media)
{
    rule_def r;
    r.aktywna = on;
    r.kolor = colour;
    r.komunikat = message;
    r.warunek = condition;
    r.media = media;
    return r;
}

// Lets whole rules be compared in one expectation. A field added to rule_def goes unchecked until
// it is added here.
auto fields(const rule_def &r) { return std::tuple(r.aktywna, r.kolor, r.komunikat, r.warunek, r.media); }

void expect_rules(const std::vector<rule_def> &expected)
{
    // Has to stop on a difference in size, since the loop indexes both lists by the expected
    // length.
    ASSERT_EQ(reguly_uzytkownika.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields(reguly_uzytkownika[i]), fields(expected[i]));
    }
}

std::vector<rule_def> sample_rules()
{
    // Between them the rules cover both states of the switch, Polish letters, an empty message and
    // filter, a colour with its high byte set, and a message that holds the list separator.
    return {
        rule(1, 0x0000FF, "Profil @s, węzeł @n: @vl < @vr", "@_td_zaglebienie<1", "a"),
        rule(0, 0x00123456, "ó ą ł", "@_td_rzedna_dna<=100", "w,k,"),
        rule(1, 0xFF00000F, "", "1=1", ""),
        // The list mark inside a message used to shift the condition and the filter.
        rule(1, 0x00FF00, "a¤b", "2>=1", "g,"),
    };
}

} // namespace

TEST_F(UserRulesTest, RulesComeFromTheLanguageFileUntilTheSettingsHoldTheirOwnCopy)
{
    plik_jezyka = source_lang + "polski.lng";
    write_text("trasomat.ini", "[inne]\r\nlang=1\r\n");
    read("trasomat.ini");
    expect_rules({rule(0, 0x0000FF, "Profil @s, węzeł @n: zagłębienie @vl m jest mniejsze niż @vr m",
                       "@_td_zaglebienie<1", "a"),
                  rule(0, 0xFF00FF, "Profil @s, węzeł @n: zagłębienie @vl m przekracza @vr m",
                       "@_td_zaglebienie>6", "a")});
    const std::vector<rule_def> from_language = reguly_uzytkownika;

    // Saving puts the language file's rules into the settings as their own copy, under keys 1 and
    // 2.
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
    EXPECT_EQ(document("trasomat.ini").keys("Rules_polski"), QStringList({"1", "2"}));
    // With the language file unset and the list emptied, the saved section is the only source left
    // for the rules expected below.
    plik_jezyka.clear();
    reguly_uzytkownika.clear();
    read("trasomat.ini");
    expect_rules(from_language);
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(UserRulesTest, TheSectionOfTheChosenLanguageIsReadAndTheOtherIgnored)
{
    plik_jezyka = source_lang + "polski.lng";
    // Only the english section is present while polski is chosen, so the two rules read next come
    // from polski.lng.
    write_text("trasomat.ini", "[Rules_english]\r\n1=1¤clRed¤english¤1<2¤a\r\n");
    read("trasomat.ini");
    ASSERT_EQ(reguly_uzytkownika.size(), 2u);
    EXPECT_TRUE(reguly_uzytkownika[0].komunikat.startsWith("Profil @s"));

    // Now the section fits the language and wins over the rules of english.lng.
    topcje.cb_Language = 0;
    plik_jezyka = source_lang + "english.lng";
    read("trasomat.ini", "lang");
    expect_rules({rule(1, 0x0000FF, "english", "1<2", "a")});
}

TEST_F(UserRulesTest, KeysAreReadUpToTheFirstMissingOneAndEmptyValuesAddNothing)
{
    struct Case {
        const char *section;
        QStringList messages;
    };
    // In the first case key 3 is missing, so key 4 is not reached. In the second, key 2 exists but
    // is empty: it adds no rule and the reading goes on to key 3. In the third, key 1 is missing,
    // so nothing is read.
    const Case cases[] = {
        {"1=1¤clRed¤one¤1<2¤a\r\n2=1¤clRed¤two¤1<2¤a\r\n4=1¤clRed¤four¤1<2¤a\r\n", {"one", "two"}},
        {"1=1¤clRed¤one¤1<2¤a\r\n2=\r\n3=1¤clRed¤three¤1<2¤a\r\n", {"one", "three"}},
        {"2=1¤clRed¤two¤1<2¤a\r\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.section);
        write_text("trasomat.ini", QString("[Rules_polski]\r\n") + c.section);
        read("trasomat.ini");
        QStringList messages;
        for (const rule_def &r : reguly_uzytkownika)
            messages << r.komunikat;
        EXPECT_EQ(messages, c.messages);
    }
}

TEST_F(UserRulesTest, RulesRoundTripThroughBothWriters)
{
    for (const char *writer : {"whole file", "key by key"}) {
        SCOPED_TRACE(writer);
        // Filled again for each writer, so that the second pass does not depend on what the first
        // one read back.
        reguly_uzytkownika = sample_rules();
        if (QString(writer) == "whole file")
            ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
        else
            ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
        // Emptied so that the rules compared below can only come from the file.
        reguly_uzytkownika.clear();
        read("trasomat.ini");
        expect_rules(sample_rules());
    }
    // The colour is written as "$" and eight hexadecimal digits, and the filter keeps its last
    // comma.
    EXPECT_EQ(document("trasomat.ini").value("Rules_polski", "2"), "0¤$00123456¤ó ą ł¤@_td_rzedna_dna<=100¤w,k,");
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(UserRulesTest, TheKeyByKeyWriterReplacesTheWholeSectionAndKeepsTheRest)
{
    write_text("trasomat.ini", "[Rules_polski]\r\n1=1¤clRed¤a¤1<2¤a\r\n2=1¤clRed¤b¤1<2¤a\r\n"
                               "3=1¤clRed¤c¤1<2¤a\r\n[pliki]\r\nplik1=x.trs\r\n");
    // One rule replaces three. If keys 2 and 3 stayed in the file, the next reading would run on
    // from key 1 and bring the old rules back.
    reguly_uzytkownika = {rule(1, 0x0000FF, "only", "1<2", "a")};
    ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
    const platform::IniDocument written = document("trasomat.ini");
    EXPECT_EQ(written.keys("Rules_polski"), QStringList({"1"}));
    EXPECT_EQ(written.value("pliki", "plik1"), "x.trs");
}

// An empty rule list used to leave no section behind in a file saved by the options
// dialog or updated key by key, so the next reading took the language file's rules again.
TEST_F(UserRulesTest, AnEmptyListIsWrittenAsAnEmptySectionAndReadAsNoRules)
{
    // Set so that a missing section would show: the reader would then fall back on the rules of
    // polski.lng.
    plik_jezyka = source_lang + "polski.lng";
    write_text("trasomat.ini", "[Rules_polski]\r\n1=1¤clRed¤a¤1<2¤a\r\n");
    for (const char *writer : {"whole file", "key by key"}) {
        SCOPED_TRACE(writer);
        reguly_uzytkownika.clear();
        if (QString(writer) == "whole file")
            ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
        else
            ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
        // The empty section is what tells "no rules" from "no copy of the rules yet".
        EXPECT_TRUE(document("trasomat.ini").has_section("Rules_polski"));
        read("trasomat.ini");
        EXPECT_TRUE(reguly_uzytkownika.empty());
    }
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("x.ini"), "opcje", lines));
    EXPECT_TRUE(lines.contains("[Rules_polski]"));
}

TEST_F(UserRulesTest, MalformedRulesAreSkippedOrGetTheFallbackColourWithOneWarning)
{
    // Key 1 has four fields and is dropped. Key 2 has an unknown colour name and is kept with the
    // fallback colour. Key 3 is well formed.
    write_text("trasomat.ini", "[Rules_polski]\r\n1=1¤clRed¤short¤1<2\r\n2=1¤noColour¤kept¤1<2¤a\r\n"
                               "3=0¤$00FF0000¤fine¤1<2¤k,\r\n4=¤¤¤¤\r\n");
    read("trasomat.ini");
    expect_rules({rule(1, rule_fallback_colour, "kept", "1<2", "a"), rule(0, 0xFF0000, "fine", "1<2", "k,"),
                  rule(0, rule_fallback_colour, "", "", "")});
    // Key 4 has five empty fields: its empty colour takes the fallback.
    ASSERT_EQ(warnings().size(), 1);
    // One message gathers the faults of the whole reading and names each faulty key, but not the
    // good key 3.
    EXPECT_TRUE(warnings()[0].contains("Rules_polski/1"));
    EXPECT_TRUE(warnings()[0].contains("Rules_polski/2"));
    EXPECT_TRUE(warnings()[0].contains("Rules_polski/4"));
    EXPECT_FALSE(warnings()[0].contains("Rules_polski/3"));
}

TEST_F(UserRulesTest, AMalformedRuleOfTheLanguageFileIsNamedWithThatFile)
{
    write_text("lang.lng", "[Rules_polski]\r\n1=1¤clRed¤x\r\n2=1¤clRed¤good¤1<2¤a\r\n");
    plik_jezyka = path("lang.lng");
    read("nofile.ini");
    // A malformed rule does not end the reading as a missing key does: key 2 is still taken.
    expect_rules({rule(1, 0x0000FF, "good", "1<2", "a")});
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains("lang.lng: Rules_polski/1"));
}

TEST_F(UserRulesTest, AProjectFileNeverChangesTheRules)
{
    reguly_uzytkownika = sample_rules();
    write_text("p.trs", "[Rules_polski]\r\n1=1¤clRed¤x¤1<2¤a\r\n");
    // In the mode "plik" the rules section of the file is passed over, although its language is
    // the chosen one.
    read("p.trs", "plik");
    expect_rules(sample_rules());
}

TEST_F(UserRulesTest, TheRuleGridShowsOneRowPerRuleAndAnEmptyRowWithoutRules)
{
    reguly_uzytkownika = sample_rules();
    RefreshSag_Rules();
    const StringGridState &grid = topcje.sag_Rules;
    // Four rules and the heading row.
    ASSERT_EQ(grid.row_count(), 5);
    // Cells are addressed by column, then row: column 1 holds the switch, 3 the message and 4 the
    // condition. Rule i stands in row i, counted from 1.
    EXPECT_EQ(grid.cell(1, 1), QString(TopcjeState::check_on));
    EXPECT_EQ(grid.cell(1, 2), QString(TopcjeState::check_off));
    EXPECT_EQ(grid.cell(3, 2), "ó ą ł");
    EXPECT_EQ(grid.cell(4, 4), "2>=1");

    // Leaves text in a row that remains when the list is empty, to show that the refresh clears
    // it.
    topcje.sag_Rules.set_cell(5, 1, "filter text");
    reguly_uzytkownika.clear();
    RefreshSag_Rules();
    // The grid keeps the heading and one blank row, whose switch is off.
    EXPECT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.row(1), QStringList({QString(), QString(TopcjeState::check_off), QString(), QString(),
                                        QString(), QString()}));
}

TEST(UserRuleCondition, SplitsAtTheFirstOperatorInTheOrderTried)
{
    struct Case {
        const char *condition;
        std::optional<RuleCondition> expected;
    };
    // The order of trying decides, not the position: "a<b>=c" splits at ">=" although "<" comes
    // first, and "a=b<c" splits at "<". Trying "<" before "<=" would cut "a<=b" into "a" and "=b".
    // Spaces around the operator are dropped, and an empty side still counts as a split.
    const Case cases[] = {
        {"@_td_rzedna_dna <= 100", RuleCondition{"@_td_rzedna_dna", "<=", "100"}},
        {"@_td_rzedna_dna<=100", RuleCondition{"@_td_rzedna_dna", "<=", "100"}},
        {"a>=b", RuleCondition{"a", ">=", "b"}},
        {"a<b>=c", RuleCondition{"a<b", ">=", "c"}},
        {"a=b<c", RuleCondition{"a=b", "<", "c"}},
        {"1+2=3", RuleCondition{"1+2", "=", "3"}},
        {">5", RuleCondition{"", ">", "5"}},
        {"no operator", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(split_rule_condition(c.condition), c.expected);
    }
}

TEST(UserRuleCondition, EvaluatesBothSidesForTheNodeUnderTest)
{
    // The numbers below are written with a point; the separator set here holds until the end of
    // the test.
    platform::ScopedDecimalSeparator separator(QChar('.'));
    // Fills in the one variable it knows and leaves other names as they are, so "@_td_unknown"
    // stays in the formula and cannot be evaluated.
    auto node = [](const QString &formula) {
        return QString(formula).replace("@_td_zaglebienie", "0.8");
    };
    auto outcome = evaluate_rule_condition("@_td_zaglebienie<1", node);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->holds);
    EXPECT_DOUBLE_EQ(outcome->left, 0.8);
    EXPECT_DOUBLE_EQ(outcome->right, 1.0);

    // The left side is 0.8 * 10 = 8 and the right side 8 + 1 = 9, so there is an outcome, but the
    // condition does not hold.
    outcome = evaluate_rule_condition("@_td_zaglebienie*10 >= 2^3+1", node);
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->holds);

    // These give no outcome at all, which differs from a condition that is false: a division by
    // zero, an unknown variable, no operator and an empty right side.
    for (const char *broken : {"1/0<2", "@_td_unknown<1", "abc", "1<"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(evaluate_rule_condition(broken, node));
    }
}

TEST(UserRuleCondition, ComparesWithEachOperator)
{
    EXPECT_TRUE(rule_comparison_holds(">=", 2, 2));
    EXPECT_FALSE(rule_comparison_holds(">", 2, 2));
    EXPECT_TRUE(rule_comparison_holds("<=", 2, 2));
    EXPECT_FALSE(rule_comparison_holds("<", 2, 2));
    EXPECT_TRUE(rule_comparison_holds("=", 2, 2));
    EXPECT_FALSE(rule_comparison_holds("=", 2, 3));
    // An operator that is not known never holds, even for equal numbers.
    EXPECT_FALSE(rule_comparison_holds("!", 2, 2));
}

TEST(UserRuleCondition, NetworkFilterTakesAllOrTheListedTypes)
{
    EXPECT_TRUE(rule_applies_to_network("a", 'w'));
    EXPECT_TRUE(rule_applies_to_network("w,k,", 'k'));
    EXPECT_FALSE(rule_applies_to_network("w,k,", 'd'));
    EXPECT_FALSE(rule_applies_to_network("", 'w'));
    // Each letter needs its comma: "w,k," lists 'k' but "wk" does not. An empty filter takes no
    // network.
    EXPECT_FALSE(rule_applies_to_network("wk", 'k'));
}

TEST(UserRuleCondition, MessageFillsEveryPlaceholderOnce)
{
    platform::ScopedDecimalSeparator separator(QChar(','));
    // The left value is 1.5 and the right 0.25, so @vl and @vmax both give "1,5", while @vr and
    // @vmin give "0,25".
    const RuleOutcome outcome{true, 1.5, 0.25};
    // The node's name itself contains "@n". It has to come out as it is, so text already filled in
    // must not be searched again.
    EXPECT_EQ(rule_message("@s/@n: @vl @vr min @vmin max @vmax", "P1", "S@n", outcome),
              "P1/S@n: 1,5 0,25 min 0,25 max 1,5");
    // An unknown placeholder and a lone "@" stay in the message unchanged.
    EXPECT_EQ(rule_message("@x @", "P", "N", outcome), "@x @");
}
