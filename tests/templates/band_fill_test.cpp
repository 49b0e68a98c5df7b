/*
 * Checks how copy2temp fills a drawing band with one value pair and one text per node, both for
 * bands written as a user's template and for built-in bands chosen by key. Each test starts from
 * the sample project the fixture opens, builds a band record with band() and compares the returned
 * BandValues with fixed figures. The tests edit the global odcinki in place, so a call sees the
 * edits made before it.
 */
#include "templates_test_support.h"

#include "core/model/project_state.h"
#include "templates/band_fill.h"
#include "templates/open_project/open_project_tags.h"

namespace {

class BandFillTest : public TemplatesTest {
protected:
    BandFillTest() { open_sample(); }

    // With flaga2 at 1 the band holds a value at every node; at 0 it holds one per segment, and
    // the last node has none.
    static dane_pod_profil band(const QString &tekst, bool at_nodes)
    {
        dane_pod_profil b;
        b.klucz = "user";
        b.tekst = tekst;
        b.flaga2 = at_nodes ? 1 : 0;
        return b;
    }
    static int nodes() { return int(odcinki[0].wezly.size()); }
};

TEST_F(BandFillTest, UserBandsComputeFormulasSplitPairsAndKeepTexts)
{
    struct Case {
        QString tekst;
        bool at_nodes;
        bool textual;
        dwie_wart first; // node 0
        QString first_text;
    };
    // "2/3" is split at the slash into the pair {2, 3}, not divided, and a formula without a slash
    // fills both halves: 12.5+3 gives {15.5, 15.5}. The text stays as written, even where numbers
    // were computed.
    const std::vector<Case> cases{
        {"12.5+3", true, false, {15.5, 15.5}, "12.5+3"},
        {"2/3", true, false, {2, 3}, "2/3"},
        {"6/3", false, false, {6, 6}, "6/3"},         // per segment: the left half twice
        {"@_td_wezel", true, true, {0, 0}, "K1"},
        {"12:30", true, true, {0, 0}, "12:30"},
        {"1/0+", true, false, {0, 0}, "1/0+"}, // halves that are no numbers give 0
    };
    for (const Case &c : cases) {
        const BandValues v = copy2temp("user", 0, band(c.tekst, c.at_nodes), open_project_for_tags());
        EXPECT_EQ(v.textual, c.textual) << c.tekst.toStdString();
        // The size is asserted because the next lines index both vectors. It equals the node count
        // for per-segment bands too.
        ASSERT_EQ(int(v.temp.size()), nodes());
        EXPECT_EQ(v.temp[0], c.first) << c.tekst.toStdString();
        EXPECT_EQ(v.temp_txt[0], c.first_text) << c.tekst.toStdString();
    }
}

TEST_F(BandFillTest, APerSegmentBandLeavesTheLastNodeAlone)
{
    // With n nodes there are n - 1 segments, and segment i is stored at index i. The last
    // segment's 7*2 = 14 is therefore at n - 2, and the entry at n - 1 keeps its zeros and empty
    // text.
    const BandValues v = copy2temp("user", 0, band("7*2", false), open_project_for_tags());
    EXPECT_EQ(v.temp[std::size_t(nodes() - 2)], (dwie_wart{14, 14}));
    EXPECT_EQ(v.temp.back(), (dwie_wart{0, 0}));
    EXPECT_EQ(v.temp_txt.back(), "");
}

// Before, the nodes visited before the band turned textual kept whatever texts an earlier
// band had left, and those were drawn.
TEST_F(BandFillTest, ABandTurningTextualPartWayShowsTheTextsOfTheNodesBefore)
{
    // With the comments cleared, "5@_td_komentarz" expands to the number "5" at nodes 0 to 2, and
    // node 3 is the first to give a text, "5x".
    for (wezel &w : odcinki[0].wezly)
        w.kom.clear();
    odcinki[0].wezly[3].kom = "x";
    copy2temp("user", 0, band("@_td_wezel", true), open_project_for_tags()); // a band before: every node a text
    const BandValues v = copy2temp("user", 0, band("5@_td_komentarz", true), open_project_for_tags());
    EXPECT_TRUE(v.textual);
    EXPECT_EQ(v.temp_txt[0], "5");
    EXPECT_EQ(v.temp_txt[2], "5");
    EXPECT_EQ(v.temp_txt[3], "5x");
    // Turning textual does not wipe the numbers already computed for the earlier nodes.
    EXPECT_EQ(v.temp[0], (dwie_wart{5, 5}));
}

TEST_F(BandFillTest, BuiltInBandsReadTheNodes)
{
    const dane_pod_profil any = band("", true);
    const wezel &k1 = odcinki[0].wezly[0];
    EXPECT_EQ(copy2temp("teren", 0, any, open_project_for_tags()).temp[0], k1.ter_ef);
    // The first segment's 50 appears at index 1 for odleglosc but at index 0 for dlugosc.
    EXPECT_EQ(copy2temp("odleglosc", 0, any, open_project_for_tags()).temp[1], (dwie_wart{50, 50}));
    EXPECT_EQ(copy2temp("dlugosc", 0, any, open_project_for_tags()).temp[0], (dwie_wart{50, 50}));
    odcinki[0].rzedna = 1; // the axis: half the diameter above the bottom
    const BandValues dno = copy2temp("dno", 0, any, open_project_for_tags());
    // k1 refers to the live node, so this also shows that only the band's value is raised and the
    // node's dno stays as it was.
    EXPECT_DOUBLE_EQ(dno.temp[0].s2, k1.dno.s2 + 0.1);
    // An unknown key still gives entries, all zero at node 0, while a profile index out of range
    // gives an empty vector that must not be indexed.
    EXPECT_TRUE(copy2temp("nothing such", 0, any, open_project_for_tags()).temp[0] == (dwie_wart{0, 0}));
    EXPECT_TRUE(copy2temp("teren", 99, any, open_project_for_tags()).temp.empty());
}

} // namespace
