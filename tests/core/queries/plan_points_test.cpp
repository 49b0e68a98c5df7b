#include "core/editing/editing_fixture_support.h"

#include "core/editing/undo.h"
#include "core/queries/plan_points.h"
#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

#include <cmath>

namespace {

// Either coordinate other than 0 used to place a node: (X, 0) stood on the axis and was
// measured, 5,760 km from its neighbour. A node stands in plan with both coordinates given;
// 0 is none (the file's and the cell's "not given"), and so is what is no finite number.
TEST(PlanPoints, ANodeStandsInPlanWhereBothItsCoordinatesWereGiven)
{
    struct Case {
        double x, y;
        bool x_given, y_given;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {0.0, 0.0, false, false},  {-0.0, 0.0, false, false},     {nan, 5.0, false, true},
        {5.0, INFINITY, true, false}, {6540870.98, 5760153.23, true, true}, {0.0, 12.5, false, true},
        {12.5, -0.0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.x).arg(c.y).toStdString());
        const bool placed = c.x_given && c.y_given;
        // Given at once, or one coordinate after the other as typed, either order.
        for (const PlanPoint p : {PlanPoint::of(c.x, c.y), PlanPoint().with(PlanAxis::x, c.x).with(PlanAxis::y, c.y),
                                  PlanPoint().with(PlanAxis::y, c.y).with(PlanAxis::x, c.x)}) {
            wezel w = czysty_wezel();
            w.wspl = p;
            EXPECT_EQ(w.wspl.x().has_value(), c.x_given);
            EXPECT_EQ(w.wspl.y().has_value(), c.y_given);
            EXPECT_EQ(w.wspl.none(), !c.x_given && !c.y_given);
            EXPECT_EQ(has_plan_point(w), placed);
            EXPECT_EQ(w.wspl.point().has_value(), placed);
            wezel there = czysty_wezel();
            there.wspl = PlanPoint::of(100.0, 200.0);
            EXPECT_EQ(measured_in_plan(w, there), placed);
            EXPECT_EQ(measured_in_plan(there, w), placed);
            // The number form gives the point back as it was.
            EXPECT_EQ(PlanPoint::of(p.number(PlanAxis::x), p.number(PlanAxis::y)), p);
            // A shift moves what was given; a coordinate not given stays so.
            EXPECT_EQ(p.shifted(3.0, 4.0).x().has_value(), c.x_given);
            EXPECT_EQ(p.shifted(3.0, 4.0).y().has_value(), c.y_given);
        }
    }
    wezel a = czysty_wezel();
    a.wspl = PlanPoint::of(7.0, 7.0);
    EXPECT_FALSE(measured_in_plan(a, a)); // no length between two nodes at one place
}

// A surveyed collector K1 .. K4 (30 m apart, eastwards) and a branch typed without
// coordinates (25 m segments, a bend of 15 degrees typed at its middle node), shown.
class TypedBranchJoinedToASurveyedMain : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        topcje.CalcLengthAngleFromCoords = true;
        Form1.rg_ManuallyValueDistance = 0;
        odcinki = {profile(1, "K", 4), profile(2, "B", 3)};
        for (int i = 0; i < 4; ++i) {
            wezel &k = node(i, 0);
            k.wez = QStringLiteral("K%1").arg(i + 1);
            k.wspl = PlanPoint::of(6540000.0 + 30.0 * i, 5760000.0);
        }
        for (int i = 0; i < 3; ++i) {
            node(i, 1).dlug = i < 2 ? 25.0 : 0.0;
            node(i, 1).odl = 25.0 * i;
        }
        node(1, 1).kat = 15.0;
        przelicz(0, false, GridSlot::all());
        aktywny_profil = 1;
        przelicz(1, false, GridSlot::all());
    }

    void expect_typed_lengths_kept() const
    {
        const std::vector<wezel> &b = odcinki[1].wezly;
        EXPECT_DOUBLE_EQ(b[0].dlug, 25.0);
        EXPECT_DOUBLE_EQ(b[1].dlug, 25.0);
        EXPECT_DOUBLE_EQ(b[2].odl, 50.0);
        EXPECT_DOUBLE_EQ(b[1].kat, 15.0);
        // The slope is worked out over the typed length (0.5 m over 25 m), not over 8.7 km.
        EXPECT_NEAR(std::abs(b[1].spad), 2.0, 1e-9);
    }

    // The branch surveyed northwards from K2 (its first node named K2 and standing there).
    void join_a_surveyed_branch_at_K2()
    {
        node(0, 1).wez = QStringLiteral("K2");
        for (int i = 0; i < 3; ++i) {
            node(i, 1).wspl = PlanPoint::of(6540030.0, 5760000.0 + 25.0 * i);
        }
    }
};

// The copy question answered either way: with "Tak" the branch's last node takes K3's
// survey point, and with "Nie" it keeps none; its segments keep their typed lengths.
TEST_F(TypedBranchJoinedToASurveyedMain, ItKeepsItsTypedLengthsOnEveryRoadThatBringsCoordinates)
{
    for (const platform::Answer answer : {platform::Answer::Yes, platform::Answer::No}) {
        SCOPED_TRACE(answer == platform::Answer::Yes ? "Tak" : "Nie");
        SetUp();
        ui->fake.answers = {answer};
        commit(LogicalColumn::wez, 2, QStringLiteral("K3"));
        EXPECT_EQ(node(2, 1).wspl, answer == platform::Answer::Yes ? PlanPoint::of(6540060.0, 5760000.0) : PlanPoint());
        expect_typed_lengths_kept();
        // A typed length sticks.
        commit(LogicalColumn::dlug, 1, QStringLiteral("30"));
        EXPECT_DOUBLE_EQ(node(1, 1).dlug, 30.0);
        commit(LogicalColumn::dlug, 1, QStringLiteral("25"));
        // The collector's K3 moved: its namesake follows, its segment keeps its length.
        aktywny_profil = 0;
        commit(LogicalColumn::wsplx, 2, QStringLiteral("6540061"));
        EXPECT_EQ(node(2, 1).wspl, PlanPoint::of(6540061.0, 5760000.0)); // whole, with "Nie" too
        expect_typed_lengths_kept();
        EXPECT_DOUBLE_EQ(node(1, 0).dlug, 31.0); // the collector's own segment is measured
    }
}

// Range paste and the text import write plan points through the same store; a whole
// recomputation of the project (as before a drawing) keeps the typed lengths too.
TEST_F(TypedBranchJoinedToASurveyedMain, ItsOnlyNodeInPlanMeasuresNothing)
{
    node(2, 1).wspl = PlanPoint::of(6540060.0, 5760000.0);
    node(2, 1).wez = QStringLiteral("K3");
    recompute_profiles(false);
    expect_typed_lengths_kept();
    // Placed in plan, the branch measures its segments.
    node(1, 1).wspl = PlanPoint::of(6540060.0, 5760040.0);
    przelicz(1, false, GridSlot::all());
    EXPECT_DOUBLE_EQ(node(1, 1).dlug, 40.0);
    EXPECT_DOUBLE_EQ(node(0, 1).dlug, 25.0); // its first node still has no plan point
}

// A branch whose first node joins K2: its first angle is taken against K2 and K3, and
// follows K3 when K3's plan point is typed, and goes back with undo.
TEST_F(TypedBranchJoinedToASurveyedMain, APlanPointTypedTurnsTheBranchJoinedBesideIt)
{
    join_a_surveyed_branch_at_K2();
    przelicz(1, false, GridSlot::all());
    const double before = node(0, 1).kat;
    aktywny_profil = 0;
    commit(LogicalColumn::wsply, 2, QStringLiteral("5760030"));
    const double after = node(0, 1).kat;
    EXPECT_GT(std::abs(after - before), 1.0);
    przelicz(1, false, GridSlot::all()); // a look at the branch changes nothing more
    EXPECT_DOUBLE_EQ(node(0, 1).kat, after);
    ASSERT_GE(cofnij(), 0);
    EXPECT_DOUBLE_EQ(node(0, 1).kat, before);
}

// A point typed into a namesake of K3 in a third profile goes on to the collector's K3 once
// it is whole: the branch joined at K2 turns with it, as though K3 were typed in the
// collector.
TEST_F(TypedBranchJoinedToASurveyedMain, APlanPointTypedIntoANamesakeTurnsTheBranchJoinedBesideItsNamesake)
{
    join_a_surveyed_branch_at_K2();
    odcinki.push_back(profile(3, "S", 3));
    node(0, 2).wez = QStringLiteral("K3");
    przelicz(1, false, GridSlot::all());
    const double before = node(0, 1).kat;
    aktywny_profil = 2;
    commit(LogicalColumn::wsplx, 0, QStringLiteral("6540060"));
    ASSERT_EQ(node(2, 0).wspl, PlanPoint::of(6540060.0, 5760000.0)); // X alone goes nowhere
    EXPECT_DOUBLE_EQ(node(0, 1).kat, before);
    commit(LogicalColumn::wsply, 0, QStringLiteral("5760030"));
    ASSERT_EQ(node(2, 0).wspl, PlanPoint::of(6540060.0, 5760030.0)); // the collector's K3 took it
    const double after = node(0, 1).kat;
    EXPECT_GT(std::abs(after - before), 1.0);
    przelicz(1, false, GridSlot::all()); // a look at the branch changes nothing more
    EXPECT_DOUBLE_EQ(node(0, 1).kat, after);
    ASSERT_GE(cofnij(), 0);
    EXPECT_EQ(node(2, 0).wspl, PlanPoint::of(6540060.0, 5760000.0));
    EXPECT_DOUBLE_EQ(node(0, 1).kat, before);
}

// A name typed with a mark is looked up as it is written: "K3*" is K3's namesake.
TEST_F(TypedBranchJoinedToASurveyedMain, ANameWithAMarkMayStopTheEditAsTheNameItWrites)
{
    EXPECT_TRUE(commit_may_stop(1, pozycje_kolumn[LogicalColumn::wez], 2, QStringLiteral("K3*")));
    EXPECT_TRUE(commit_may_stop(1, pozycje_kolumn[LogicalColumn::wez], 2, QStringLiteral("K3")));
    EXPECT_FALSE(commit_may_stop(1, pozycje_kolumn[LogicalColumn::wez], 2, QStringLiteral("K9*")));
}

} // namespace
