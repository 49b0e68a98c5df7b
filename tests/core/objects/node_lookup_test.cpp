#include "core/profile_ops/profile_ops_support.h"

#include "core/objects/node_lookup.h"

namespace {

class NodeLookupTest : public ProfileOpsTest {
protected:
    static mat_studzienka manhole(const QString &node_name, const QString &inlets)
    {
        mat_studzienka m;
        m.dane_dodatkowe.nazwa_wezla = node_name;
        m.inlets = inlets;
        return m;
    }
    static QString keys(std::initializer_list<const char *> list)
    {
        QString out;
        for (const char *k : list)
            out += QString(k) + QChar(inlet_separator);
        return out;
    }
};

TEST_F(NodeLookupTest, SumpFindsItsManholeByNameThenByKey)
{
    odcinek &o = set_profile(0, "p", 3, {node(12, "S1")});
    o.wezly[0].obiekt = "Sump";
    biezacy_projekt.studzienki = {manhole("S7", keys({"3|4"})), manhole("S1", "")};
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(o.wezly[0].obiekt_idx, 1);

    biezacy_projekt.studzienki = {manhole("S7", ""), manhole("", keys({"2|5", "3|12"}))};
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla, "S1");

    // An unnamed node is found by its key alone and names nothing.
    o.wezly[0].wez.clear();
    biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla = "stara";
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(biezacy_projekt.studzienki[1].dane_dodatkowe.nazwa_wezla, "stara");
}

// One manhole holds K7 of one profile and, by its inlet, a namesake another profile had
// marked "K7*" (the terrain mark). Each lookup of the marked node took the manhole's name
// and each lookup of K7 took it back, so the name followed whichever profile was looked at
// last. A manhole whose name another node bears keeps it; a name no node bears any longer
// still goes to the node that finds the manhole by its inlet.
TEST_F(NodeLookupTest, AManholeKeepsANameAnotherNodeBears)
{
    set_profile(0, "p", 1, {node(7, "K7")});
    set_profile(1, "q", 3, {node(4, "K7")});
    odcinki[1].wezly[0].wez = NodeName::as_saved("K7*"); // as a saved file holds it
    odcinki[0].wezly[0].obiekt = odcinki[1].wezly[0].obiekt = "sump";
    biezacy_projekt.studzienki = {manhole("K7", keys({"1|7", "3|4"}))};
    for (const auto &[tab, expected] : {std::pair{1, 0}, std::pair{0, 0}, std::pair{1, 0}}) {
        EXPECT_EQ(znajdz_obiekt(uint16_t(tab), 0, odcinki, biezacy_projekt), expected);
        EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, "K7") << tab;
    }
    odcinki[0].wezly[0].wez = "K8";
    EXPECT_EQ(znajdz_obiekt(1, 0, odcinki, biezacy_projekt), 0);
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, "K7*");
}

// The key of a node used to be looked for as a substring of `inlets`: node 12 of profile
// 3 found "3|12" inside "13|125" and then renamed that other node's manhole after itself.
// Keys now match whole.
TEST_F(NodeLookupTest, KeyMatchesOnlyAWholeEntry)
{
    odcinek &o = set_profile(0, "p", 3, {node(12, "S1")});
    o.wezly[0].obiekt = "sump";
    biezacy_projekt.studzienki = {manhole("K9", keys({"13|125"})), manhole("", keys({"3|121"}))};
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), -1);
    EXPECT_EQ(biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla, "K9");
    EXPECT_EQ(o.wezly[0].obiekt_idx, -1);

    const struct {
        QString inlets;
        bool held;
    } cases[] = {
        {"3|12", true}, {keys({"3|12"}), true}, {keys({"1|1", " 3|12 "}), true},
        {keys({"13|12"}), false}, {keys({"3|120"}), false}, {"", false}, {"3|12|", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inlets.toStdString());
        EXPECT_EQ(inlets_hold(c.inlets, 3, 12), c.held);
    }
}

TEST_F(NodeLookupTest, TankLikeNodeFindsTheTankNamingItsId)
{
    odcinek &o = set_profile(0, "p", 1, {node(1, "A", 10.0), node(6, "OS")});
    o.wezly[1].obiekt = "osadnik";
    mat_osadnik a, b;
    a.dane_dodatkowe.nr = 2;
    b.dane_dodatkowe.nr = 6;
    o.osadniki = {a, b};
    EXPECT_EQ(znajdz_obiekt(0, 1, odcinki, biezacy_projekt), 1);
    EXPECT_EQ(znajdz_obiekt(0, 0, odcinki, biezacy_projekt), -1);
    EXPECT_EQ(znajdz_obiekt(0, 9, odcinki, biezacy_projekt), -1);
    EXPECT_EQ(znajdz_obiekt(4, 0, odcinki, biezacy_projekt), -1);
}

TEST_F(NodeLookupTest, NodeByNameIsTheFirstMatchOfTheLastProfileHoldingOne)
{
    for (std::size_t p = 0; p < 5; ++p)
        set_profile(p, QString("p%1").arg(p), uint16_t(p + 1), {node(1, "X", 5.0), node(2, "Y")});
    odcinki[0].wezly[1].wez = "A";
    odcinki[1].wezly[1].wez = "A";
    odcinki[4].wezly[0].wez = "A";
    odcinki[4].wezly[1].wez = "A";

    EXPECT_EQ(znajdz_wezel("A", false, 0, -1, odcinki), QPoint(4, 0));
    EXPECT_EQ(znajdz_wezel("A", false, 4, -1, odcinki), QPoint(1, 1));
    EXPECT_EQ(znajdz_wezel("A", true, 4, 0, odcinki), QPoint(4, 1));
    EXPECT_EQ(znajdz_wezel("a", true, 0, -1, odcinki), QPoint(-1, -1));
}

TEST_F(NodeLookupTest, InnerNodeNames)
{
    set_profile(0, "p", 1, {node(1, "A", 5.0), node(2, "B", 5.0), node(3, "C")});
    set_profile(1, "q", 2, {node(1, "D", 5.0), node(2, "E")});
    EXPECT_TRUE(czy_wezel_wewn("B"));
    EXPECT_FALSE(czy_wezel_wewn("A"));
    EXPECT_FALSE(czy_wezel_wewn("C"));
    EXPECT_FALSE(czy_wezel_wewn("E"));
    EXPECT_FALSE(czy_wezel_wewn("b"));
}

TEST_F(NodeLookupTest, SamePlanCoordinates)
{
    set_profile(0, "p", 1, {node(1, "A", 5.0), node(2, "B")});
    set_profile(1, "q", 2, {node(1, "C")});
    const struct {
        double x1, y1, x2, y2;
        bool same;
    } cases[] = {
        {10.5, 20.25, 10.5, 20.25, true}, {10.5, 20.25, 10.5, 20.26, false},
        {0.0, 20.0, 0.0, 20.0, false},    {10.0, 0.0, 10.0, 0.0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.x1);
        odcinki[0].wezly[1].wspl = PlanPoint::of(c.x1, c.y1);
        odcinki[1].wezly[0].wspl = PlanPoint::of(c.x2, c.y2);
        EXPECT_EQ(czy_wezly_takie_same_wspl(0, 1, 1, 0), c.same);
    }
    EXPECT_FALSE(czy_wezly_takie_same_wspl(0, 1, 2, 0));
    EXPECT_FALSE(czy_wezly_takie_same_wspl(0, 3, 1, 0));
}

} // namespace
