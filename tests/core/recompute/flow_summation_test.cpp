#include "core/recompute/przelicz_test_support.h"

#include "core/recompute/flow_summation.h"

#include <initializer_list>
#include <vector>

namespace {

class FlowSummation : public RecomputeTest {
protected:
    // Profile p of network `type` with one node per (name, flow).
    static void make_profile(int p, char type, std::initializer_list<std::pair<const char *, double>> nodes,
                             uint8_t pl2r = 1)
    {
        std::vector<wezel> w;
        uint16_t id = 1;
        for (const auto &[name, flow] : nodes) {
            wezel n = make_node(id++, 0, 0, 10);
            n.wez = name;
            n.flow = flow;
            w.push_back(n);
        }
        while (static_cast<int>(odcinki.size()) <= p)
            odcinki.emplace_back();
        odcinki[p].wezly = w;
        odcinki[p].networktype = QChar(type);
        odcinki[p].pl2r_wart = pl2r;
    }
    static std::vector<double> sums(int p)
    {
        std::vector<double> out;
        for (const wezel &w : odcinki[p].wezly)
            out.push_back(w.sflow);
        return out;
    }
    static std::vector<double> joined(int p)
    {
        std::vector<double> out;
        for (const wezel &w : odcinki[p].wezly)
            out.push_back(w.flow_przylaczy);
        return out;
    }
};

TEST_F(FlowSummation, DirectionByNetworkTypeAndFlowDirection)
{
    struct Case {
        char type;
        uint8_t pl2r;
        uint8_t direction;
    };
    const Case cases[] = {{'d', 1, 1}, {'d', 0, 0}, {'k', 1, 1}, {'m', 0, 0},
                          {'w', 1, 0}, {'w', 0, 1}, {'g', 1, 0}, {'x', 1, 0}, {'x', 0, 1}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << int(c.pl2r));
        make_profile(0, c.type, {{"a", 1}}, c.pl2r);
        przelicz_przeplywy_ustalenie_kierunku_sumowania(0);
        EXPECT_EQ(profile().kierunek_sumowania, c.direction);
    }
    EXPECT_EQ(getflowindex('c'), 4);
    EXPECT_EQ(getflowindex('x'), 7);
}

// A sewer drawn left to right sums from node 0; drawn the other way, from the last node;
// a water main drawn left to right sums from the last node. The outlet (the last node
// summed) leaves out its own joined flow.
TEST_F(FlowSummation, RunningSumsInTheSummationDirection)
{
    struct Case {
        char type;
        uint8_t pl2r;
        std::vector<double> expected;
    };
    const Case cases[] = {{'d', 1, {101, 113, 116}}, {'d', 0, {216, 215, 203}}, {'w', 1, {216, 215, 203}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << int(c.pl2r));
        make_profile(0, c.type, {{"a", 1}, {"b", 2}, {"c", 3}}, c.pl2r);
        node(0).flow_przylaczy = 100;
        node(1).flow_przylaczy = 10;
        node(2).flow_przylaczy = 200;
        przelicz_przeplywy_ustalenie_kierunku_sumowania(0);
        przelicz_przeplywy_tylko_suma(0);
        EXPECT_EQ(sums(0), c.expected);
    }
}

TEST_F(FlowSummation, OneNodeProfileAddsItsJoinedFlow)
{
    make_profile(0, 'd', {{"a", 1}});
    node(0).flow_przylaczy = 4;
    przelicz_przeplywy_ustalenie_kierunku_sumowania(0);
    przelicz_przeplywy_tylko_suma(0);
    EXPECT_EQ(node(0).sflow, 5);
}

// Branch B (flows 1, 2, 3) ends at "S5" of collector A: A receives 6 at S5 and its
// running sum adds it there. A second branch ending at S5 adds its own sum; neither adds
// the other's.
TEST_F(FlowSummation, BranchesJoinAtNodesOfTheSameName)
{
    make_profile(0, 'd', {{"S4", 10}, {"S5", 20}, {"S6", 30}});
    make_profile(1, 'd', {{"B1", 1}, {"B2", 2}, {"S5", 3}});
    przelicz_przeplywy();
    EXPECT_EQ(joined(0), (std::vector<double>{0, 6, 0}));
    EXPECT_EQ(sums(0), (std::vector<double>{10, 36, 66}));
    EXPECT_EQ(sums(1), (std::vector<double>{1, 3, 6}));

    // C also ends at B's outlet "S5": B's outlet records C's flow but does not add it.
    make_profile(2, 'd', {{"C1", 100}, {"S5", 200}});
    przelicz_przeplywy();
    EXPECT_EQ(joined(0), (std::vector<double>{0, 306, 0}));
    EXPECT_EQ(joined(1), (std::vector<double>{0, 0, 300}));
    EXPECT_EQ(sums(1), (std::vector<double>{1, 3, 6}));
    EXPECT_EQ(sums(2), (std::vector<double>{100, 300}));
}

// Two branches end at "S5" of the collector and the second has a branch of its own. The
// first branch reaches the second at its own outlet "S5"; the second then summed its
// branch, and the list of profiles met in the pass kept it from being added to the
// collector, whose sum lost the second branch's whole flow. Now only the profiles on the
// chain being summed are passed over.
TEST_F(FlowSummation, SharedJointKeepsEveryBranch)
{
    make_profile(0, 'd', {{"S4", 10}, {"S5", 20}, {"S6", 30}});
    make_profile(1, 'd', {{"B1", 1}, {"S5", 2}});
    make_profile(2, 'd', {{"C1", 100}, {"C2", 200}, {"S5", 300}});
    make_profile(3, 'd', {{"D1", 1000}, {"C2", 2000}});
    przelicz_przeplywy();
    EXPECT_EQ(node(1, 2).flow_przylaczy, 3000);
    EXPECT_EQ(sums(2), (std::vector<double>{100, 3300, 3600}));
    EXPECT_EQ(node(1).flow_przylaczy, 3 + 3600);
    EXPECT_EQ(node(2).sflow, 10 + 20 + 3603 + 30);
}

// Sub-branches are summed first, at any depth, whatever the array order.
TEST_F(FlowSummation, NestedBranchesSumUpwards)
{
    make_profile(0, 'k', {{"T1", 1}, {"T2", 1}});      // joins B at "T2"
    make_profile(1, 'k', {{"B1", 1}, {"T2", 1}, {"S5", 1}}); // joins A at "S5"
    make_profile(2, 'k', {{"S4", 1}, {"S5", 1}, {"S6", 1}});
    aktywny_profil = 2;
    przelicz_przeplywy();
    EXPECT_EQ(node(1, 1).flow_przylaczy, 2);
    EXPECT_EQ(node(1, 2).flow_przylaczy, 5);
    EXPECT_EQ(sums(2), (std::vector<double>{1, 7, 8}));
}

// The pass used to end with the running sums of the active profile only: with a branch
// shown, the collector it joins (and any profile joined to none) kept the sums of an
// earlier pass, so its flows depended on the tab shown. Every profile is summed now.
TEST_F(FlowSummation, EveryProfileIsSummedWhicheverIsActive)
{
    for (uint16_t active : {0, 1, 2}) {
        SCOPED_TRACE(active);
        make_profile(0, 'd', {{"S4", 10}, {"S5", 20}, {"S6", 30}});
        make_profile(1, 'd', {{"B1", 1}, {"S5", 2}});
        make_profile(2, 'k', {{"K1", 5}, {"K2", 6}});
        aktywny_profil = active;
        przelicz_przeplywy();
        EXPECT_EQ(sums(0), (std::vector<double>{10, 33, 63}));
        EXPECT_EQ(sums(1), (std::vector<double>{1, 3}));
        EXPECT_EQ(sums(2), (std::vector<double>{5, 11}));
    }
}

TEST_F(FlowSummation, ProfilesThatDoNotJoin)
{
    make_profile(0, 'd', {{"S4", 10}, {"S5", 20}, {"", 30}});
    make_profile(1, 'w', {{"S5", 1}, {"x", 2}}); // other network (outlet node 0 for a water main)
    make_profile(2, 'd', {{"y", 1}, {"S5", 2}});
    profile(2).rysuj = 0;                          // not drawn
    make_profile(3, 'd', {{"y", 1}, {"", 2}});     // outlet without a name
    make_profile(4, 'x', {{"y", 1}, {"S5", 2}});   // temporary import profile
    make_profile(5, 'x', {{"S5", 1}, {"z", 2}}, 0);
    przelicz_przeplywy();
    EXPECT_EQ(joined(0), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(joined(5), (std::vector<double>{0, 0}));
}

// Two profiles whose outlets name a node of each other: each is entered once, and the
// pass ends.
TEST_F(FlowSummation, CyclesEnd)
{
    make_profile(0, 'd', {{"P", 1}, {"Q", 2}});
    make_profile(1, 'd', {{"Q", 4}, {"P", 8}});
    przelicz_przeplywy();
    EXPECT_EQ(node(0, 0).flow_przylaczy, 12);
    EXPECT_EQ(node(0, 1).flow_przylaczy, 0);
    EXPECT_EQ(joined(1), (std::vector<double>{0, 0}));
}

class FlowAdjustment : public FlowSummation {
protected:
    // Collector A (400 mm, invert 100.00 after the joining node "T") and branch B
    // (200 mm) ending at "T".
    void SetUp() override
    {
        FlowSummation::SetUp();
        make_profile(0, 'd', {{"A1", 0}, {"T", 0}, {"A3", 0}});
        make_profile(1, 'd', {{"B1", 0}, {"T", 0}});
        for (wezel &w : profile(0).wezly)
            w.fi = {400, 400};
        node(1).dno = {100.05, 100.0};
        node(1).obiekt = QString::fromUtf8("Trójnik");
        node(1).ter_ef = {103, 103.5};
        node(1).terp_ef = {104, 104};
        node(0, 1).dno = {99, 99};
        node(1, 1).dno = {99, 99};
        node(1, 1).fi = {0, 0};
        profile(1).stala = 0; // the branch keeps its inverts, the outlet's left to the adjustment
        topcje.cb_CalculateInvertsAccordToMainSection = true;
    }
};

// At a tee both pipes are aligned on their axes whatever the profiles' references:
// 100.00 + 0.4 / 2 - 0.2 / 2 = 100.10 at the branch outlet.
TEST_F(FlowAdjustment, BranchOutletMeetsTheJoinedPipe)
{
    profile(0).rzedna = 0;
    profile(1).rzedna = 2;
    przelicz_przeplywy();
    EXPECT_NEAR(node(1, 1).dno.s1, 100.10, 1e-9);
    EXPECT_NEAR(node(1, 1).dno.s2, 100.10, 1e-9);

    profile(1).rzedna = 0; // both bottoms: the inverts meet, less the outlet's variable 3
    node(1).obiekt.clear();
    node(1, 1).dno = {99, 98};
    node(1, 1).var = "|||0.05";
    przelicz_przeplywy();
    EXPECT_NEAR(node(1, 1).dno.s1, 99, 1e-9);
    EXPECT_NEAR(node(1, 1).dno.s2, 99.95, 1e-9);
}

TEST_F(FlowAdjustment, MainProfileAndManholeOutletsAreLeftAlone)
{
    biezacy_projekt.glowny_profil = 1;
    przelicz_przeplywy();
    EXPECT_EQ(node(1, 1).dno, (dwie_wart{99, 99}));

    biezacy_projekt.glowny_profil = -1;
    topcje.cb_DontCalculateNodeWithManholeObject = true;
    node(1, 1).obiekt = "SUMP";
    przelicz_przeplywy();
    EXPECT_EQ(node(1, 1).dno, (dwie_wart{99, 99}));
}

TEST_F(FlowAdjustment, BranchOutletTakesTheJoinedTerrain)
{
    topcje.cb_CalculateInvertsAccordToMainSection = false;
    topcje.cb_CalculateTerrainAccordToMainSection = true;
    profile(0).zmieniony = 1; // not recomputed first
    przelicz_przeplywy();
    EXPECT_EQ(node(1, 1).ter, (dwie_wart{103, 103.5}));
    EXPECT_EQ(node(1, 1).ter_ef, (dwie_wart{103, 103.5}));
    EXPECT_EQ(node(1, 1).terp, (dwie_wart{104, 104}));

    // An unchanged collector is recomputed first: its terrain in effect comes from its
    // entered terrain.
    profile(0).zmieniony = 0;
    node(1).ter = {101, 101};
    przelicz_przeplywy();
    EXPECT_EQ(profile(0).zmieniony, 1);
    EXPECT_EQ(node(1, 1).ter, (dwie_wart{101, 101}));
}

} // namespace
