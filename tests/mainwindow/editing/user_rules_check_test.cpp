/*
 * Runs user-defined warning rules over the sample project. The tests fill reguly_uzytkownika, call
 * a_UserWarningsExecute and compare the count it returns with the entries it leaves in
 * lista_bledow. The first test works out its expected counts from the nodes themselves, so they
 * follow the sample's depths. Rules and error list are global, hence the sample opened before each
 * test and the reset after it.
 */
#include "mainwindow/statistics/sample_project_support.h"

#include "core/model/error_list.h"
#include "files/rules/user_rules.h"
#include "mainwindow/editing/user_rules_check.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

namespace {

class UserRulesCheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(sample_test::open_sample(dir, mirrors)); }
    void TearDown() override { reset_global_state(); }

    static rule_def rule(const QString &warunek, const QString &media, const QString &komunikat = "@s, @n: @vl < @vr")
    {
        rule_def r;
        r.komunikat = komunikat;
        r.warunek = warunek;
        r.media = media;
        r.kolor = 0x0000FF;
        r.aktywna = 1;
        return r;
    }
    // Only entries with code 'u' are taken, so other kinds in the shared list do not disturb the
    // numbers.
    static QStringList user_entries()
    {
        QStringList out;
        for (const error_spec &e : lista_bledow)
            if (e.kod == u'u')
                out << e.tekst;
        return out;
    }
    // The nodes of the profiles of network letters `letters` whose depth is below `limit`.
    static int shallow_nodes(const QString &letters, double limit)
    {
        int count = 0;
        for (const odcinek &p : odcinki)
            if (letters.contains(p.networktype))
                for (const wezel &w : p.wezly)
                    count += w.zag.s1 < limit ? 1 : 0;
        return count;
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clip;
};

TEST_F(UserRulesCheckTest, RulesOnTheSampleProject)
{
    struct Case {
        rule_def rule;
        int entries;
    };
    // The limit 2.1001 serves the "<=2.1" case: shallow_nodes compares with a strict <, so a depth
    // of exactly 2.1 is counted only under a slightly higher limit.
    const std::vector<Case> cases{
        {rule("@_td_zaglebienie<2.1", "d,"), shallow_nodes("d", 2.1)},
        {rule("@_td_zaglebienie < 2.1", "d,k,"), shallow_nodes("dk", 2.1)},
        {rule("@_td_zaglebienie<2.1", "d,k"), shallow_nodes("d", 2.1)}, // "k" without its ","
        {rule("@_td_zaglebienie<=2.1", "a"), shallow_nodes("wkdgcmi", 2.1001)},
        {rule("@_td_zaglebienie=2.1=3", "a"), 0},   // "=" twice: three sides
        {rule("@_td_zaglebienie 2.1", "a"), 0},      // no operator
        {rule("@_td_wezel<1", "a"), 0},              // a text side compares nothing
        {rule("1/0<1", "a"), 0},                     // a side that fails skips the node
    };
    for (const Case &c : cases) {
        reguly_uzytkownika = {c.rule};
        EXPECT_EQ(a_UserWarningsExecute(), c.entries) << c.rule.warunek.toStdString();
        EXPECT_EQ(user_entries().size(), c.entries) << c.rule.warunek.toStdString();
    }
    // Without a shallow node in the sample the first cases would pass as 0 = 0.
    EXPECT_GT(shallow_nodes("d", 2.1), 0);
}

TEST_F(UserRulesCheckTest, EntriesNameTheProfileAndTheNodeWithTheValues)
{
    platform::set_decimal_separator(',');
    // The name contains a placeholder of the message itself: it must come out as written, not be
    // expanded again.
    odcinki[0].nazwa = "K1 @s";
    // With ',' as separator "1,2" reads as 1.2, so at a non-zero distance x the right side is 1.2
    // * x / x + 1 = 2.2, printed "2,2".
    reguly_uzytkownika = {rule("@_td_zaglebienie<1,2*@_td_odleglosc/@_td_odleglosc+1", "d,")};
    odcinki[0].wezly[2].zag = {0.95, 0.95};
    odcinki[0].wezly[2].wez = "S3";
    a_UserWarningsExecute();
    ASSERT_FALSE(user_entries().isEmpty());
    EXPECT_TRUE(user_entries().contains("K1 @s, S3: 0,95 < 2,2")) << user_entries().join("|").toStdString();
    const error_spec &e = lista_bledow.back();
    EXPECT_EQ(e.klucz, "u");
    EXPECT_EQ(e.kolor, 0x0000FFu);
}

TEST_F(UserRulesCheckTest, ACheckAgainReplacesTheEntriesAndInactiveRulesAddNothing)
{
    reguly_uzytkownika = {rule("@_td_zaglebienie<2.1", "d,")};
    const int first = a_UserWarningsExecute();
    // A check that appended its entries would leave twice `first` in the list.
    EXPECT_EQ(a_UserWarningsExecute(), first);
    EXPECT_EQ(user_entries().size(), first);
    reguly_uzytkownika[0].aktywna = 0;
    EXPECT_EQ(a_UserWarningsExecute(), 0);
    EXPECT_TRUE(user_entries().isEmpty());
}

} // namespace
