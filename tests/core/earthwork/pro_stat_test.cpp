// Column extremes of a profile and the statistics of the profiles and the project.
#include "core/earthwork/objetosc_test_support.h"
#include "core/earthwork/stat_generated_project_support.h"

#include "core/earthwork/objetosc.h"
#include "core/earthwork/pro_stat.h"
#include "core/earthwork/statistics_extremes.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/records/rzedne_npm.h"
#include "core/records/sentinels.h"

#include <algorithm>
#include <cmath>

namespace {
// Checks column extremes from max() and min(), and the profile and project figures that pro_stat()
// derives from them. Small profiles are built by hand from chainages and depths, with some fields
// then overwritten so that each expected value has one known source. The column tests call max()
// and min() directly, and these return a value and may also store the node where it was found. The
// project tests run pro_stat() and read the results from odcinki and biezacy_projekt. A second
// fixture repeats this on a generated network, where the expected figures are recomputed from the
// nodes.
class StatisticsTest : public EarthworkTest {
protected:
    static GridSlot slot_of(LogicalColumn c) { return pozycje_kolumn[c]; }

    // Nodes at the chainages, terrain 100, with the given depths of the inverts.
    static odcinek &profile(std::size_t p, std::initializer_list<double> odl, std::initializer_list<double> depth)
    {
        // Both lists must have the same length: d advances once per chainage, so a shorter depth
        // list would be read past its end. A depth of 1.5 gives an invert of 98.5, from which
        // make_node() derives the depth again.
        std::vector<wezel> nodes;
        auto d = depth.begin();
        for (double x : odl) {
            nodes.push_back(make_node(x, 100.0, 100.0 - *d));
            ++d;
        }
        return set_nodes(p, std::move(nodes));
    }
};

TEST_F(StatisticsTest, ExtremesOfAColumn)
{
    odcinek &o = profile(0, {0.0, 10.0, 30.0, 35.0}, {1.5, 2.5, 2.5, 1.0});
    // Only the second side of ter_ef is raised while ter stays at 100, so the expected maximum of
    // 100.7 can come from nowhere else.
    o.wezly[1].ter_ef = {100.0, 100.7};
    // Changing dno here does not touch zag, so node 2 keeps its depth of 2.5 and still ties with
    // node 1.
    o.wezly[2].dno = {97.0, 96.9};
    o.wezly[0].spad = 1.0;
    o.wezly[1].spad = -3.0; // a slope counts by its size
    o.wezly[2].spad = 0.0;
    o.wezly[3].spad = 50.0; // the last node starts no segment
    // The segments are 10, 20 and 5 m long. If the last node were counted, this 99 would replace
    // the expected maximum of 20.
    o.wezly[3].dlug = 99.0;
    add_ordinate(0, rzedne_npm::existing_terrain, 20.0, 99.2);
    // Must follow the edits above, because the lines are prepared from the profile as it stands at
    // this moment.
    prepare_lines(0);

    EXPECT_DOUBLE_EQ(max(slot_of(LogicalColumn::ter), 0, odcinki), 100.7);
    EXPECT_DOUBLE_EQ(min(slot_of(LogicalColumn::ter), 0, odcinki), 99.2); // the extra ordinate counts
    EXPECT_DOUBLE_EQ(min(slot_of(LogicalColumn::dno), 0, odcinki), 96.9);
    // The call also stores the place of the extreme in the profile, so nr_zaglebienia_maks is
    // valid only afterwards. The place is a zero-based index, unlike the node ids, which start
    // from 1.
    EXPECT_DOUBLE_EQ(max(slot_of(LogicalColumn::zag), 0, odcinki), 2.5);
    EXPECT_EQ(o.nr_zaglebienia_maks, 1.0); // the first node with the extreme
    EXPECT_DOUBLE_EQ(min(slot_of(LogicalColumn::zag), 0, odcinki), 1.0);
    EXPECT_EQ(o.nr_zaglebienia_min, 3.0);
    EXPECT_DOUBLE_EQ(max(slot_of(LogicalColumn::dlug), 0, odcinki), 20.0);
    EXPECT_EQ(o.nr_odcinka_maks, 1.0);
    EXPECT_DOUBLE_EQ(max(slot_of(LogicalColumn::spad), 0, odcinki), 3.0);
    EXPECT_EQ(o.nr_spadku_maks, 1.0);
    // By size the slopes are 1, 3 and 0, so a level segment counts as the minimum, at node 2.
    EXPECT_DOUBLE_EQ(min(slot_of(LogicalColumn::spad), 0, odcinki), 0.0);
    EXPECT_EQ(o.nr_spadku_min, 2.0);

    // The shortest segment has no node field of its own. It used to be written into the
    // longest segment's field, so the jump to the longest segment went to the shortest.
    EXPECT_DOUBLE_EQ(min(slot_of(LogicalColumn::dlug), 0, odcinki), 5.0);
    EXPECT_EQ(o.nr_odcinka_maks, 1.0);

    // With no extreme to report, max() returns maximum_start but min() returns 0. A caller
    // therefore cannot tell such a 0 from a real minimum of 0. The same holds below for profile
    // index 9, which does not exist.
    EXPECT_EQ(max(slot_of(LogicalColumn::kom), 0, odcinki), maximum_start);
    EXPECT_EQ(min(slot_of(LogicalColumn::kom), 0, odcinki), 0.0);
    EXPECT_EQ(max(slot_of(LogicalColumn::zag), 9, odcinki), maximum_start);
    EXPECT_EQ(min(slot_of(LogicalColumn::zag), 9, odcinki), 0.0);
}

TEST_F(StatisticsTest, NodeOfAnExtremeIsNeverLeftFromAnotherProfileShape)
{
    // A node index left from a longer profile pointed past the nodes of a one-node profile.
    odcinek &o = profile(0, {0.0, 10.0, 20.0}, {1.0, 1.0, 1.0});
    o.wezly[1].spad = 2.0;
    EXPECT_DOUBLE_EQ(max(slot_of(LogicalColumn::spad), 0, odcinki), 2.0);
    EXPECT_EQ(o.nr_spadku_maks, 1.0);
    // set_nodes() replaces the nodes inside the existing profile, so nr_spadku_maks still holds 1
    // here. The next max() has to reset it even though it finds no segment.
    profile(0, {0.0}, {1.0});
    EXPECT_EQ(max(slot_of(LogicalColumn::spad), 0, odcinki), maximum_start);
    EXPECT_EQ(odcinki[0].nr_spadku_maks, 0.0);
}

TEST_F(StatisticsTest, ProfileAndProjectFigures)
{
    // Depth 3.0 occurs in both profiles, at node 1 here and at node 0 of the next one, to set up
    // the tie checked below.
    profile(0, {0.0, 10.0, 30.0}, {1.5, 3.0, 2.0});
    profile(1, {5.0, 45.0}, {3.0, 1.2});
    // The slopes that set_nodes() derived from the inverts are overwritten to give round expected
    // figures.
    odcinki[0].wezly[0].spad = 1.0;
    odcinki[0].wezly[1].spad = 2.0;
    odcinki[1].wezly[0].spad = -4.0;
    odcinki[1].kolizje.resize(2);
    odcinki[0].kolizje.resize(1);
    pro_stat();

    const odcinek &a = odcinki[0];
    EXPECT_DOUBLE_EQ(a.zaglebienie_maks, 3.0);
    EXPECT_DOUBLE_EQ(a.zaglebienie_min, 1.5);
    EXPECT_DOUBLE_EQ(a.dlugosc_pikietazu, 30.0);
    EXPECT_DOUBLE_EQ(a.ilosc_odcinkow, 2.0);
    EXPECT_DOUBLE_EQ(a.odcinek_maks, 20.0);
    EXPECT_DOUBLE_EQ(a.spadek_maks, 2.0);
    EXPECT_DOUBLE_EQ(a.spadek_min, 1.0);

    // Rows 4 and 5 hold the greatest and least depth, 6 and 7 the greatest and least slope, 8 the
    // total length, 9 the number of segments and 10 the longest segment. The matching _profile and
    // _wezly entries hold zero-based indices of the place.
    const projekt &pr = biezacy_projekt;
    EXPECT_DOUBLE_EQ(pr.stat_projektu[4], 3.0); // equal depths: the lower profile index wins
    EXPECT_EQ(pr.stat_projektu_profile[4], 0.0);
    EXPECT_EQ(pr.stat_projektu_wezly[4], 1.0);
    // Needs a tolerance because 100 - (100 - 1.2) does not give back exactly 1.2 in binary, while
    // 1.5, 2.0 and 3.0 come back exactly.
    EXPECT_NEAR(pr.stat_projektu[5], 1.2, 1e-9);
    EXPECT_EQ(pr.stat_projektu_profile[5], 1.0);
    EXPECT_EQ(pr.stat_projektu_wezly[5], 1.0);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[6], 4.0); // -4 % counts as 4 %
    EXPECT_EQ(pr.stat_projektu_profile[6], 1.0);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[7], 1.0);
    EXPECT_EQ(pr.stat_projektu_profile[7], 0.0);
    EXPECT_EQ(pr.stat_projektu_wezly[7], 0.0);
    // The length is last minus first chainage: 30 - 0 plus 45 - 5 gives 70, so a profile need not
    // start at 0.
    EXPECT_DOUBLE_EQ(pr.stat_projektu[8], 70.0);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[9], 3.0);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[10], 40.0);
    EXPECT_EQ(pr.stat_projektu_profile[10], 1.0);
    EXPECT_EQ(pr.stat_projektu_wezly[10], 0.0);
    for (std::size_t r : {1, 2, 3})
        EXPECT_EQ(pr.stat_projektu[r], 0.0);
    EXPECT_EQ(pr.ilosc_kolizji, 3);
    for (std::size_t s : earthwork_total_slots)
        EXPECT_NEAR(pr.sumy_profili[s], a.objetosci[s] + odcinki[1].objetosci[s], 1e-9) << "slot " << s;
    EXPECT_GT(pr.sumy_profili[slot::objetosc_wykopow], 0.0);

    const TraportState::ComboList list = statistics_profile_list();
    // Two profiles plus the entry for all of them, which comes last and is selected.
    EXPECT_EQ(list.Items.size(), 3);
    EXPECT_EQ(list.Items.last(), QStringLiteral("wszystkie zaznaczone profile"));
    EXPECT_EQ(list.ItemIndex, 2);
    EXPECT_EQ(traport.lb_ProfileList, TraportState().lb_ProfileList); // the computation leaves the window alone
}

TEST_F(StatisticsTest, OnlyDrawnProfilesEnterTheProjectFigures)
{
    profile(0, {0.0, 10.0}, {1.5, 2.0});
    profile(1, {0.0, 10.0}, {1.5, 2.0});
    for (odcinek &o : odcinki)
        o.rysuj = 0;
    // Leftover values that must be cleared even when no profile contributes to the figures.
    biezacy_projekt.stat_projektu[8] = 55.0;
    biezacy_projekt.sumy_profili[slot::objetosc_wykopow] = 55.0;
    pro_stat();
    for (std::size_t r = 1; r <= 10; ++r)
        EXPECT_EQ(biezacy_projekt.stat_projektu[r], 0.0) << "row " << r;
    for (std::size_t s = 0; s < earthwork_slot_count; ++s)
        EXPECT_EQ(biezacy_projekt.sumy_profili[s], 0.0) << "slot " << s;
    // Being left out of the drawing affects only the project figures; the profile's own statistics
    // and volumes are still computed.
    EXPECT_DOUBLE_EQ(odcinki[1].zaglebienie_maks, 2.0);
    EXPECT_GT(odcinki[1].objetosci[slot::objetosc_wykopow], 0.0);
}

TEST_F(StatisticsTest, OneNodeProfileHasNoSegment)
{
    profile(0, {0.0}, {1.7});
    odcinki[0].nazwa = QStringLiteral("jedyny");
    // A leftover minimum that differs from the real depth of 1.7, so row 5 shows whether the depth
    // was computed afresh.
    odcinki[0].zaglebienie_min = 9.0;
    pro_stat();
    const projekt &pr = biezacy_projekt;
    EXPECT_NEAR(pr.stat_projektu[4], 1.7, 1e-9);
    EXPECT_NEAR(pr.stat_projektu[5], 1.7, 1e-9);
    EXPECT_EQ(pr.stat_projektu[6], 0.0);
    EXPECT_EQ(pr.stat_projektu[7], 0.0);
    EXPECT_EQ(pr.stat_projektu[10], 0.0);
    EXPECT_EQ(odcinki[0].spadek_maks, 0.0);
    EXPECT_EQ(odcinki[0].odcinek_maks, 0.0);
    // One profile: the list holds it alone, selected.
    const TraportState::ComboList list = statistics_profile_list();
    // Unlike the list for two profiles, this one has no entry for all profiles.
    EXPECT_EQ(list.Items, QStringList{QStringLiteral("jedyny")});
    EXPECT_EQ(list.ItemIndex, 0);
}

TEST_F(StatisticsTest, EmptyProfilesKeepTheirStatistics)
{
    profile(0, {0.0, 10.0}, {1.5, 2.0});
    odcinki.emplace_back();
    // The value must survive in the profile without entering the project figures: row 4 below is
    // 2.0, not 4.0.
    odcinki[1].zaglebienie_maks = 4.0;
    pro_stat();
    EXPECT_EQ(odcinki[1].zaglebienie_maks, 4.0);
    EXPECT_DOUBLE_EQ(biezacy_projekt.stat_projektu[4], 2.0);
}

// A network of a few hundred nodes in three network types, recomputed as before a drawing.
class GeneratedProjectStatisticsTest : public StatisticsTest {
protected:
    void SetUp() override
    {
        // Has to come first, because it resets the project and options that the following lines
        // fill in.
        StatisticsTest::SetUp();
        ProjectShape shape;
        shape.nodes = 360;
        shape.profiles_per_type = 3;
        generate_project(shape);
        opcja_podsypka = 0.15;
        opcja_obsypka = 0.3;
        przelicz_przeplywy();
        recompute_profiles(false);
        oblicz_dlugosci(QStringLiteral("all"));
        add_manholes_for_sumps();
    }
};

TEST_F(GeneratedProjectStatisticsTest, ProjectFiguresAgreeWithTheNodes)
{
    // One profile is left out, so the sums and extremes below must skip it as pro_stat() does.
    odcinki[2].rysuj = 0;
    pro_stat();
    double length = 0.0;
    double segments = 0.0;
    double deepest = maximum_start;
    double steepest = maximum_start;
    double longest = 0.0;
    double widest = 0.0;
    earthwork_values sums{};
    for (std::size_t p = 0; p < odcinki.size(); ++p) {
        const odcinek &o = odcinki[p];
        ASSERT_FALSE(o.wezly.empty());
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            const wezel &w = o.wezly[i];
            for (std::size_t s = 0; s < earthwork_slot_count; ++s)
                ASSERT_TRUE(std::isfinite(w.objetosci_odcinka[s])) << p << "/" << i << " slot " << s;
            // Stands before the rysuj check, so undrawn profiles are tested too.
            EXPECT_GE(w.objetosci_odcinka[slot::objetosc_wykopow], 0.0);
            if (!o.rysuj)
                continue;
            deepest = std::max({deepest, w.zag.s1, w.zag.s2});
            widest = std::max(widest, w.szer.s1);
            if (i + 1 < o.wezly.size()) {
                steepest = std::max(steepest, std::fabs(w.spad));
                longest = std::max(longest, w.dlug);
            }
        }
        if (!o.rysuj)
            continue;
        length += o.wezly.back().odl - o.wezly.front().odl;
        segments += double(o.wezly.size() - 1);
        for (std::size_t s : earthwork_total_slots)
            sums[s] += o.objetosci[s];
    }
    const projekt &pr = biezacy_projekt;
    EXPECT_NEAR(pr.stat_projektu[8], length, 1e-6);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[9], segments);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[4], deepest);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[6], steepest);
    EXPECT_DOUBLE_EQ(pr.stat_projektu[10], longest);
    // The recorded places hold the extremes.
    const auto at = [&](std::size_t row) -> const wezel & {
        return odcinki[std::size_t(pr.stat_projektu_profile[row])].wezly[std::size_t(pr.stat_projektu_wezly[row])];
    };
    // Compares the value found at the recorded place rather than the indices, so the check holds
    // when several nodes share the extreme.
    EXPECT_DOUBLE_EQ(std::max(at(4).zag.s1, at(4).zag.s2), deepest);
    EXPECT_DOUBLE_EQ(std::fabs(at(6).spad), steepest);
    EXPECT_DOUBLE_EQ(at(10).dlug, longest);
    EXPECT_NE(pr.stat_projektu_profile[4], 2.0);
    // The tolerance grows with the sum: for a total of 5000 it is about 0.005.
    for (std::size_t s : earthwork_total_slots)
        EXPECT_NEAR(pr.sumy_profili[s], sums[s], 1e-6 * (1.0 + std::fabs(sums[s]))) << "slot " << s;
    // At least a metre deep and wide, at most the deepest trench at its widest, per metre
    // (manhole pits add a little).
    const double per_metre = pr.sumy_profili[slot::objetosc_wykopow] / length;
    EXPECT_GT(per_metre, 1.0);
    // For example, a deepest trench of 3 m, bedding of 0.15 m and a width of 1.2 m allow 1.1 *
    // 3.15 * 1.2 = 4.158 per metre.
    EXPECT_LT(per_metre, 1.1 * (deepest + opcja_podsypka) * widest);
    EXPECT_GT(pr.sumy_profili[slot::objetosc_obsypki], 0.0);
    EXPECT_GT(pr.sumy_profili[slot::powierzchnia_darni], pr.sumy_profili[slot::powierzchnia_uzbrojenia]);
    // Every manhole was counted, once.
    ASSERT_FALSE(pr.studzienki.empty());
    for (const mat_studzienka &s : pr.studzienki)
        EXPECT_EQ(s.do_objetosci, 0) << s.dane_dodatkowe.nazwa_wezla.toStdString();
    // The undrawn profile is listed as well; the extra entry stands for all profiles.
    EXPECT_EQ(statistics_profile_list().Items.size(), qsizetype(odcinki.size() + 1));
}

TEST_F(GeneratedProjectStatisticsTest, RunningTwiceGivesTheSameVolumes)
{
    pro_stat();
    // A copy is needed because the second run overwrites sumy_profili.
    const earthwork_values first = biezacy_projekt.sumy_profili;
    // The first run leaves do_objetosci at 0, so it is set again to let the second run start with
    // every manhole still to be counted.
    for (mat_studzienka &s : biezacy_projekt.studzienki)
        s.do_objetosci = 1;
    pro_stat();
    for (std::size_t s : earthwork_total_slots)
        EXPECT_DOUBLE_EQ(biezacy_projekt.sumy_profili[s], first[s]) << "slot " << s;
}
} // namespace
