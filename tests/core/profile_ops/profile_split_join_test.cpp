/*
 * Checks cutting a profile in two and appending one profile to another. A split leaves the chosen
 * node in both parts and puts the second part into a new profile right after the first; a join
 * appends the source's nodes to the target and merges the two nodes where they meet if they match.
 * Annotations name a node by id and add a distance, tanks name a node by number, and crossings of
 * other profiles and manhole inlets name a profile's idp with a node id. Moving nodes can
 * therefore break these references, and much of the testing is about keeping them on the right
 * node.
 */
#include "core/profile_ops/profile_ops_support.h"

#include "core/objects/node_lookup.h"
#include "core/profile_ops/profile_split_join.h"
#include "core/profile_ops/profile_split_join_append.h"

namespace {

class SplitTest : public ProfileOpsTest {
protected:
    // Profile 0: five nodes K1 .. K5 (ids 1 .. 5) 10 m apart.
    static odcinek &five_nodes()
    {
        // The node at index i has id i + 1 and stands at 10 * i metres, so the profile runs from 0
        // to 40 m.
        return set_profile(0, "glowny", 1,
                           {node(1, "K1", 10.0), node(2, "K2", 10.0), node(3, "K3", 10.0), node(4, "K4", 10.0),
                            node(5, "K5")});
    }
    static QString ids(std::size_t p)
    {
        QStringList out;
        for (const wezel &w : odcinki[p].wezly)
            out << QString::number(w.id);
        return out.join(' ');
    }
};

TEST_F(SplitTest, FiveNodesSplitAtNodeTwoGiveThreeAndThree)
{
    five_nodes();
    set_profile(1, "boczny", 2, {node(1, "B1", 5.0), node(2, "B2")});
    // The split position is a zero-based index, so 2 means K3, which ends the first part and
    // starts the second.
    EXPECT_TRUE(profil_podziel(0, 2, true, true));

    ASSERT_EQ(odcinki.size(), 3u);
    EXPECT_EQ(profile_names(), "glowny profil1 boczny");
    EXPECT_EQ(names(0), "K1 K2 K3");
    EXPECT_EQ(ids(0), "1 2 3");
    EXPECT_EQ(names(1), "K3 K4 K5");
    EXPECT_EQ(ids(1), "3 4 5");
    // The idps 1 and 2 are in use, so the new profile gets 3, although it stands at index 1.
    EXPECT_EQ(odcinki[1].idp, 3);
    // Chainages start again at zero in the new profile: K5, at 40 m before, is now at 20 m.
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].odl, 0.0);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[2].odl, 20.0);
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].kat, 0.0);
}

TEST_F(SplitTest, NodeThatIsNotInnerSplitsNothing)
{
    five_nodes();
    // Index 0 and 4 are the two ends, where one part would have no segment, and 9 is past the last
    // node.
    for (uint16_t at : {0, 4, 9}) {
        SCOPED_TRACE(at);
        EXPECT_FALSE(profil_podziel(0, at, false, true));
        EXPECT_EQ(odcinki.size(), 1u);
    }
    // A profile of two nodes has no inner node, so its index 1 is an end as well.
    set_profile(0, "krotki", 1, {node(1, "A", 10.0), node(2, "B")});
    EXPECT_FALSE(profil_podziel(0, 1, false, true));
    EXPECT_FALSE(profil_podziel(3, 1, false, true));
    EXPECT_EQ(odcinki.size(), 1u);
}

TEST_F(SplitTest, AnnotationsAndTanksGoToThePartThatHoldsThem)
{
    odcinek &o = five_nodes();
    // By chainage the crossings stand at 20, 35, 13 and 18 m. The cut is at 20 m, so the place on
    // the profile decides the part, not the node a crossing names; the one exactly on the cut goes
    // to the second part.
    o.kolizje = {crossing(3, 0.0), crossing(1, 35.0), crossing(2, 3.0), crossing(4, -12.0)};
    mat_osadnik on_split, on_first;
    on_split.dane_dodatkowe.nr = 3;
    on_first.dane_dodatkowe.nr = 1;
    o.osadniki = {on_split, on_first};
    profil_podziel(0, 2, true, true);

    // First part: the crossing 3 m after K2, and the one 12 m before K4, which lies 8 m
    // after K2 and is re-attached there.
    ASSERT_EQ(odcinki[0].kolizje.size(), 2u);
    EXPECT_EQ(odcinki[0].kolizje[0].wezel_id, 2);
    EXPECT_DOUBLE_EQ(odcinki[0].kolizje[0].odleglosc, 3.0);
    EXPECT_EQ(odcinki[0].kolizje[1].wezel_id, 2);
    EXPECT_DOUBLE_EQ(odcinki[0].kolizje[1].odleglosc, 8.0);
    // Second part: the crossing on the split node, and the one 35 m after K1, which lies
    // 5 m after K4 and is re-attached there, at the same place.
    ASSERT_EQ(odcinki[1].kolizje.size(), 2u);
    EXPECT_EQ(odcinki[1].kolizje[0].wezel_id, 3);
    EXPECT_EQ(odcinki[1].kolizje[1].wezel_id, 4);
    EXPECT_DOUBLE_EQ(odcinki[1].kolizje[1].odleglosc, 5.0);
    // K4 stood at 30 m, which is 10 m from the new start at K3.
    EXPECT_DOUBLE_EQ(odcinki[1].kolizje[1].pikieta_wezla, 10.0);
    ASSERT_EQ(odcinki[0].osadniki.size(), 1u);
    EXPECT_EQ(odcinki[0].osadniki[0].dane_dodatkowe.nr, 1);
    ASSERT_EQ(odcinki[1].osadniki.size(), 1u);
    // The tank on the split node goes with the second part only, though the node itself is in
    // both.
    EXPECT_EQ(odcinki[1].osadniki[0].dane_dodatkowe.nr, 3);
}

TEST_F(SplitTest, AnnotationBeyondTheLastNodeKeepsItsPlaceOnTheLastNode)
{
    odcinek &o = five_nodes();
    // K5 ends the profile at 40 m, so this crossing lies 5 m past it and no segment holds it; the
    // nearest node to carry it is K5.
    o.kolizje = {crossing(1, 45.0)};
    profil_podziel(0, 2, false, true);
    ASSERT_EQ(odcinki[1].kolizje.size(), 1u);
    EXPECT_EQ(odcinki[1].kolizje[0].wezel_id, 5);
    EXPECT_DOUBLE_EQ(odcinki[1].kolizje[0].odleglosc, 5.0);
}

TEST_F(SplitTest, JointWithoutEnteredTerrainTakesTheTerrainInEffect)
{
    odcinek &o = five_nodes();
    // Zero stands for terrain that was not entered. The two sides in effect differ here, so the
    // test can tell which side each part takes.
    o.wezly[2].ter = {0.0, 0.0};
    o.wezly[2].ter_ef = {101.3, 101.4};
    o.wezly[2].kat = 12.0;
    profil_podziel(0, 2, false, true);
    // Each part takes the side that faces it and uses it for both values of its end node: 101.3
    // before the cut, 101.4 after it.
    EXPECT_EQ(odcinki[0].wezly[2].ter, (dwie_wart{101.3, 101.3}));
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].kat, 0.0);
    EXPECT_EQ(odcinki[1].wezly[0].ter, (dwie_wart{101.4, 101.4}));
    // The value of kat stays with the second part, while the first part's copy is set to zero.
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].kat, 12.0);
}

// A split used to leave the crossings of other profiles and the manholes naming the
// nodes that went to the new profile by the old profile's id, where those nodes no longer
// are: the links now follow the nodes. Links to the split node and before it stay.
TEST_F(SplitTest, LinksToMovedNodesFollowThemToTheNewProfile)
{
    five_nodes();
    odcinek &other = set_profile(1, "inny", 7, {node(1, "X1", 10.0), node(2, "X2")});
    // Node 3 is the split node and exists in both parts, so links to 2 and 3 keep idp 1, and those
    // to 4 and 5 must change to the new idp.
    for (uint16_t target : {2, 3, 4, 5}) {
        kolizja k = crossing(1, 2.0);
        k.pol_odcinek_id = 1;
        k.pol_wezel_id = target;
        other.kolizje.push_back(k);
    }
    mat_studzienka served;
    // Each inlet is written as idp|node id. Only 1|4 names a moved node; 7|1 belongs to another
    // profile and 1|3 is the split node.
    served.inlets = QString("1|4") + QChar(inlet_separator) + "7|1" + QChar(inlet_separator) + "1|3";
    biezacy_projekt.studzienki = {served};

    profil_podziel(0, 2, false, true);

    const uint16_t new_idp = odcinki[1].idp;
    // The new profile took index 1, so the one holding the links is now at 2.
    const auto &links = odcinki[2].kolizje;
    EXPECT_EQ(links[0].pol_odcinek_id, 1);
    EXPECT_EQ(links[1].pol_odcinek_id, 1);
    EXPECT_EQ(links[2].pol_odcinek_id, new_idp);
    EXPECT_EQ(links[2].pol_wezel_id, 4);
    EXPECT_EQ(links[3].pol_odcinek_id, new_idp);
    const QString inlets = biezacy_projekt.studzienki[0].inlets;
    EXPECT_TRUE(inlets_hold(inlets, new_idp, 4));
    EXPECT_FALSE(inlets_hold(inlets, 1, 4));
    EXPECT_TRUE(inlets_hold(inlets, 7, 1));
    EXPECT_TRUE(inlets_hold(inlets, 1, 3));
}

TEST_F(SplitTest, MainProfileMarkStaysOnItsProfile)
{
    five_nodes();
    set_profile(1, "boczny", 2, {node(1, "B1", 5.0), node(2, "B2")});
    biezacy_projekt.glowny_profil = 1;
    profil_podziel(0, 2, false, true);
    // The mark must go from 1 to 2 with its profile, as the new part is inserted at 1.
    EXPECT_EQ(odcinki[biezacy_projekt.glowny_profil].nazwa, "boczny");
}

TEST_F(SplitTest, CommandSplitsTheActiveProfileAtTheGridRow)
{
    five_nodes();
    sg1.Row = 3; // node 1
    // The command takes no arguments: it works on the active profile and reads the node from the
    // grid's current row.
    split_at_current_node();
    EXPECT_EQ(names(0), "K1 K2");
    EXPECT_EQ(names(1), "K2 K3 K4 K5");
    EXPECT_EQ(calls.last(), "profiles_changed 0");
}

class JoinTest : public ProfileOpsTest {};

TEST_F(JoinTest, SourceStartingAtTheTargetsLastNodeContinuesIt)
{
    set_profile(0, "T", 1, {node(1, "A", 10.0), node(2, "B", 10.0), node(3, "C")});
    // The first node has the same name as the target's last one, so the two become one node. Its
    // id 1 turns into 3, and D and E get 4 and 5.
    odcinek &q = set_profile(1, "Q", 2, {node(1, "C", 15.0, 0.7), node(2, "D", 20.0, 0.9), node(3, "E")});
    q.wezly[0].fi = {315.0, 315.0};
    q.wezly[0].mat = "PVC";
    q.kolizje = {crossing(1, 4.0), crossing(3, -2.0)};
    // The first index is the target, the second the source. With the last argument true the source
    // is removed afterwards; with false it stays in the list without nodes.
    profil_polacz(0, 1, true, true);

    ASSERT_EQ(odcinki.size(), 1u);
    const odcinek &t = odcinki[0];
    EXPECT_EQ(names(0), "A B C D E");
    const uint16_t expected_ids[] = {1, 2, 3, 4, 5};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(t.wezly[i].id, expected_ids[i]);
    // The joint carries on with the source's first segment.
    EXPECT_DOUBLE_EQ(t.wezly[2].dlug, 15.0);
    // The target's last node had no segment after it, so length, slope, diameter and material come
    // from the source's first node.
    EXPECT_DOUBLE_EQ(t.wezly[2].spad, 0.7);
    EXPECT_EQ(t.wezly[2].fi, (dwie_wart{315.0, 315.0}));
    EXPECT_EQ(t.wezly[2].mat, "PVC");
    ASSERT_EQ(t.kolizje.size(), 2u);
    EXPECT_EQ(t.kolizje[0].wezel_id, 3);
    EXPECT_EQ(t.kolizje[1].wezel_id, 5);
    EXPECT_DOUBLE_EQ(t.kolizje[0].pikieta_wezla, 20.0);
    EXPECT_TRUE(calls.contains("column_colours_changed"));
}

TEST_F(JoinTest, UnnamedJointsMergeOnEqualNonZeroCoordinates)
{
    struct Case {
        double x, y;
        std::size_t nodes;
    };
    // Both nodes have an empty name, which is no match by itself, so the coordinates decide. With
    // x = 0 the point does not count as set, and all four nodes stay, even though the points are
    // equal.
    for (const Case c : {Case{5.0, 7.0, 3u}, Case{0.0, 7.0, 4u}}) {
        SCOPED_TRACE(c.x);
        odcinek &t = set_profile(0, "T", 1, {node(1, "A", 10.0), node(2, "", 0.0)});
        odcinek &q = set_profile(1, "Q", 2, {node(1, "", 10.0), node(2, "B")});
        t.wezly[1].wspl = q.wezly[0].wspl = PlanPoint::of(c.x, c.y);
        profil_polacz(0, 1, false, false);
        EXPECT_EQ(odcinki[0].wezly.size(), c.nodes);
        EXPECT_TRUE(odcinki[1].wezly.empty());
        // Drops the emptied source so that the next case builds a new one.
        odcinki.resize(1);
    }
}

TEST_F(JoinTest, AppendedNodesTakeIdsAboveTheTargetsLargest)
{
    // The largest id is 9, so new nodes start at 10; counting nodes instead would give 3 and could
    // later run into 9.
    set_profile(0, "T", 1, {node(2, "A", 10.0), node(9, "B")});
    odcinek &q = set_profile(1, "Q", 2, {node(1, "X", 10.0), node(2, "Y")});
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 2;
    q.osadniki = {tank};
    // No node has id 77, so the crossing has nothing to follow and ends up with node id 0.
    q.kolizje = {crossing(77, 1.0)};
    profil_polacz(0, 1, false, false);

    const auto &w = odcinki[0].wezly;
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[2].id, 10);
    EXPECT_EQ(w[3].id, 11);
    EXPECT_EQ(odcinki[0].osadniki[0].dane_dodatkowe.nr, 11);
    EXPECT_EQ(odcinki[0].kolizje[0].wezel_id, 0); // its node is in neither profile
    // Left in place, the source keeps its annotations without nodes.
    EXPECT_TRUE(odcinki[1].wezly.empty());
    EXPECT_EQ(odcinki[1].osadniki.size(), 1u);
}

TEST_F(JoinTest, ProfileJoinedToItselfRunsOnceMore)
{
    odcinek &o = set_profile(0, "petla", 1, {node(1, "A", 10.0), node(2, "B", 10.0), node(3, "A")});
    o.kolizje = {crossing(2, 1.0)};
    // Target and source are the same record, so it must survive although removal of the source is
    // asked for. The last A merges with the first one, and B and A are appended as nodes 4 and 5.
    profil_polacz(0, 0, false, true);

    EXPECT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(names(0), "A B A B A");
    EXPECT_EQ(odcinki[0].wezly[3].id, 4);
    EXPECT_EQ(odcinki[0].wezly[4].id, 5);
    ASSERT_EQ(odcinki[0].kolizje.size(), 2u);
    // The crossing on B is copied for the second B, and the first one stays where it was.
    EXPECT_EQ(odcinki[0].kolizje[1].wezel_id, 4);
}

// A source of one node that merges with the target's last node used to bring nothing
// along: its crossings, tubes, sections, terrain descriptions, boundaries, ordinates and
// tanks were dropped without a word. They now come over onto the merged node.
TEST_F(JoinTest, SingleNodeSourceBringsItsAnnotationsAlong)
{
    // The merged node has id 4 here and 8 in the source, so an annotation that was copied without
    // renaming would show.
    set_profile(0, "T", 1, {node(1, "A", 10.0), node(4, "B")});
    odcinek &q = set_profile(1, "Q", 2, {node(8, "B")});
    q.kolizje = {crossing(8, 1.0)};
    oslonowa tube;
    tube.wezel_id = 8;
    q.oslonowe = {tube};
    przekroj section;
    section.wezel_id = 8;
    q.przekroje = {section};
    teren_opis stretch;
    stretch.wezel_id = 8;
    q.opisy_terenu = {stretch};
    granica_opis boundary;
    boundary.wezel_id = 8;
    q.granice = {boundary};
    rzedne_npm ordinate;
    ordinate.wezel_id = 8;
    q.rzedne = {ordinate};
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 8;
    q.osadniki = {tank};

    profil_polacz(0, 1, true, true);

    ASSERT_EQ(odcinki.size(), 1u);
    const odcinek &t = odcinki[0];
    EXPECT_EQ(names(0), "A B");
    ASSERT_EQ(t.kolizje.size(), 1u);
    EXPECT_EQ(t.kolizje[0].wezel_id, 4);
    ASSERT_EQ(t.oslonowe.size(), 1u);
    EXPECT_EQ(t.oslonowe[0].wezel_id, 4);
    ASSERT_EQ(t.przekroje.size(), 1u);
    EXPECT_EQ(t.przekroje[0].wezel_id, 4);
    ASSERT_EQ(t.opisy_terenu.size(), 1u);
    EXPECT_EQ(t.opisy_terenu[0].wezel_id, 4);
    ASSERT_EQ(t.granice.size(), 1u);
    EXPECT_EQ(t.granice[0].wezel_id, 4);
    ASSERT_EQ(t.rzedne.size(), 1u);
    EXPECT_EQ(t.rzedne[0].wezel_id, 4);
    ASSERT_EQ(t.osadniki.size(), 1u);
    EXPECT_EQ(t.osadniki[0].dane_dodatkowe.nr, 4);
}

TEST_F(JoinTest, LinksToTheSourceFollowItsNodesIntoTheTarget)
{
    set_profile(0, "T", 1, {node(1, "A", 10.0), node(2, "B")});
    set_profile(1, "Q", 5, {node(1, "B", 10.0), node(2, "C")});
    odcinek &other = set_profile(2, "inny", 9, {node(1, "X")});
    kolizja k = crossing(1, 0.0);
    k.pol_odcinek_id = 5;
    k.pol_wezel_id = 2;
    other.kolizje = {k};
    mat_studzienka served;
    served.inlets = QString("5|1") + QChar(inlet_separator);
    biezacy_projekt.studzienki = {served};

    profil_polacz(0, 1, false, true);

    // Removing the source moved this profile from index 2 to 1. The source's C, once 5|2, is now
    // the target's third node, hence 1|3.
    EXPECT_EQ(odcinki[1].kolizje[0].pol_odcinek_id, 1);
    EXPECT_EQ(odcinki[1].kolizje[0].pol_wezel_id, 3);
    // The source's B merged with the target's B, so 5|1 becomes 1|2, and the closing separator is
    // kept.
    EXPECT_EQ(biezacy_projekt.studzienki[0].inlets, QString("1|2") + QChar(inlet_separator));
}

TEST_F(JoinTest, TargetAfterTheDeletedSourceIsRecomputedAndKeepsTheMainMark)
{
    set_profile(0, "Q", 1, {node(1, "B", 10.0), node(2, "C")});
    set_profile(1, "T", 2, {node(1, "A", 10.0), node(2, "B")});
    biezacy_projekt.glowny_profil = 1;
    // The source stands before the target, so removing it shifts the target from 1 to 0; the main
    // mark and the recomputation have to use the new index.
    profil_polacz(1, 0, true, true);
    ASSERT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(biezacy_projekt.glowny_profil, 0);
    EXPECT_EQ(names(0), "A B C");
    // A and the merged B are each followed by 10 m, the second length taken from the source, so C
    // stands at 20 m.
    EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].odl, 20.0);
}

TEST_F(JoinTest, EmptyProfilesAndIndicesOutsideTheProjectChangeNothing)
{
    set_profile(0, "T", 1, {node(1, "A", 10.0), node(2, "B")});
    set_profile(1, "Q", 2, {});
    const ProjectSnapshot before = snapshot();
    // An empty source, an empty target and a source index outside the list in turn. Removal is
    // asked for each time, yet the refused join must not delete anything.
    profil_polacz(0, 1, false, true);
    profil_polacz(1, 0, false, true);
    profil_polacz(0, 5, false, true);
    EXPECT_TRUE(project_differences(before, snapshot()).empty());
}

TEST_F(JoinTest, CommandAppendsTheActiveProfileToTheChosenOne)
{
    set_profile(0, "T", 1, {node(1, "A", 10.0), node(2, "B")});
    set_profile(1, "Q", 2, {node(1, "B", 10.0), node(2, "C")});
    aktywny_profil = 1;
    // The argument is the target, and the active profile is the source that disappears.
    join_active_profile_to(0);
    EXPECT_EQ(profile_names(), "T");
    EXPECT_EQ(names(0), "A B C");
}

} // namespace
