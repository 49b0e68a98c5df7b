/*
 * Checks the segment intersection routine on its own, then the automatic crossing search, the
 * removal of automatic entries and the choice between plan and scheme coordinates. The tests share
 * the global list odcinki: a fixture empties it, profiles are appended to it, and the calls under
 * test read and change it in place. A scripted UI supplies the answers to questions and keeps the
 * shown texts for checking. The random test derives its expected crossings from the same
 * intersection routine, so it relies on the table of fixed cases for the geometry itself.
 */
#include "files/dxf_import/auto_annotations.h"

#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/state/topcje_state.h"
#include "global_state_support.h"
#include "platform/ui.h"
#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace {

TEST(PunktPrzecDwochOdc, Cases)
{
    struct Case {
        const char *what;
        // Each segment is x1, y1, x2, y2, in the order the routine takes its arguments.
        double s1[4];
        double s2[4];
        bool hit;
        // Read only when hit is true; the zeros in the other rows are fillers.
        double x, y;
    };
    // In the nearly vertical row the ends differ by 3e-9 in x. The expected x is exactly that of
    // the first end: interpolating at y = 2 would give about 1.0000000022, which EXPECT_DOUBLE_EQ
    // would reject.
    const Case cases[] = {
        {"crossing", {0, 0, 10, 0}, {5, -5, 5, 5}, true, 5, 0},
        {"common end", {0, 0, 10, 0}, {10, 0, 10, 5}, true, 10, 0},
        {"oblique", {0, 0, 10, 10}, {0, 10, 10, 0}, true, 5, 5},
        {"beyond the end", {0, 0, 10, 0}, {11, -5, 11, 5}, false, 0, 0},
        {"parallel", {0, 0, 10, 0}, {0, 1, 10, 1}, false, 0, 0},
        {"overlapping", {0, 0, 10, 0}, {5, 0, 15, 0}, false, 0, 0},
        {"nearly vertical", {1.000000001, 0, 1.000000004, 5}, {0, 2, 5, 2}, true, 1.000000001, 2},
        // A segment of no length used to count as vertical and horizontal at once and was
        // snapped onto a point that does not lie on the other segment.
        {"zero length", {3, 3, 3, 3}, {0, 0, 10, 10}, false, 0, 0},
        {"zero length off the line", {3, 7, 3, 7}, {0, 0, 10, 10}, false, 0, 0},
        {"zero length second", {0, 0, 10, 0}, {4, 0, 4, 0}, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Point3D p =
            punkt_przec_dwoch_odc(c.s1[0], c.s1[1], c.s1[2], c.s1[3], c.s2[0], c.s2[1], c.s2[2], c.s2[3]);
        // The z of the result is no height here: 1.0 marks an intersection, anything else means
        // none.
        EXPECT_EQ(p.z == 1.0, c.hit);
        if (c.hit) {
            EXPECT_DOUBLE_EQ(p.x, c.x);
            EXPECT_DOUBLE_EQ(p.y, c.y);
        }
    }
}

class AutoAnnotationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        platform::set_ui(&ui_);
        // The tests address profiles by index, so the list must start empty for the first
        // profile() call to become odcinki[0].
        odcinki.clear();
    }
    void TearDown() override
    {
        // The UI object is a member of the fixture, so the global pointer has to be dropped before
        // the fixture is destroyed.
        platform::set_ui(nullptr);
        reset_global_state();
    }

    // A project profile along the plan points, chainages from the first one.
    odcinek &profile(char type, uint16_t idp, std::initializer_list<std::pair<double, double>> points)
    {
        odcinek o;
        o.idp = idp;
        o.networktype = QLatin1Char(type);
        o.przed_importem = 1;
        double odl = 0.0;
        std::optional<std::pair<double, double>> before;
        for (const auto &[x, y] : points) {
            wezel w = czysty_wezel();
            // The first node has no predecessor and stays at chainage 0. The points (1030, 990),
            // (1030, 1010), (1080, 1010) give chainages 0, 20 and 70.
            if (before)
                odl += std::hypot(x - before->first, y - before->second);
            before = {x, y};
            // Ids start at 10, so a result that holds a node's index instead of its id fails the
            // checks.
            w.id = uint16_t(o.wezly.size() + 10);
            w.wspl = PlanPoint::of(x, y);
            w.odl = odl;
            w.fi = {160.0, 160.0};
            o.wezly.push_back(w);
        }
        odcinki.push_back(o);
        // The reference is good only until the next profile is appended, which may move the list's
        // storage.
        return odcinki.back();
    }

    platform::ScriptedUi ui_;
};

TEST_F(AutoAnnotationsTest, LinkedCrossingsOnceOnly)
{
    profile('w', 1, {{1000, 1000}, {1100, 1000}});
    // It ends at y = 1005, short of the third profile's middle segment at y = 1010, so it has no
    // crossing with that one either and its list must stay empty.
    profile('w', 2, {{1050, 980}, {1050, 1005}});      // the same network type: no crossing
    // A U shape that meets the first profile twice, at x = 1030 and x = 1080.
    profile('g', 3, {{1030, 990}, {1030, 1010}, {1080, 1010}, {1080, 990}});
    // The result counts crossings, not entries: each of the two is stored in both profiles, which
    // makes four entries.
    EXPECT_EQ(auto_dodaj_kolizje(false), 2);
    ASSERT_EQ(odcinki[0].kolizje.size(), 2u);
    EXPECT_TRUE(odcinki[1].kolizje.empty());
    ASSERT_EQ(odcinki[2].kolizje.size(), 2u);
    const kolizja &w = odcinki[0].kolizje[0];
    const kolizja &g = odcinki[2].kolizje[0];
    EXPECT_EQ(w.wezel_id, 10);
    EXPECT_DOUBLE_EQ(w.odleglosc, 30.0);
    EXPECT_EQ(w.pol_odcinek_id, 3);
    EXPECT_EQ(w.pol_wezel_id, 10);
    EXPECT_DOUBLE_EQ(w.pol_odleglosc, 10.0);
    EXPECT_DOUBLE_EQ(w.srednica, 160.0);
    // Only the size of the angle is checked; its sign is left open.
    EXPECT_DOUBLE_EQ(std::abs(w.kat), 90.0);
    EXPECT_EQ(g.pol_odcinek_id, 1);
    EXPECT_EQ(g.pol_wezel_id, 10);
    EXPECT_DOUBLE_EQ(g.odleglosc, 10.0);
    EXPECT_DOUBLE_EQ(g.pol_odleglosc, 30.0);
    EXPECT_EQ(g.automat, 1);
    // The second crossing lies on the segment from (1080, 1010), whose start node has id 12. The
    // distance of 10 runs from that node, not from the profile's start, where it would be 80.
    EXPECT_EQ(odcinki[2].kolizje[1].wezel_id, 12);
    EXPECT_DOUBLE_EQ(odcinki[2].kolizje[1].odleglosc, 10.0);
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Ilość kolizji dodanych we wszystkich profilach: 2"));

    // Each run used to add every crossing again.
    EXPECT_EQ(auto_dodaj_kolizje(false), 0);
    EXPECT_EQ(odcinki[0].kolizje.size(), 2u);
    EXPECT_EQ(odcinki[2].kolizje.size(), 2u);
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Ilość kolizji dodanych we wszystkich profilach: 0"));
}

// The search intersects only the segments its grid offers: over random plans it must add
// the crossings of every pair of segments, in the order of the profiles and their segments.
TEST_F(AutoAnnotationsTest, CrossingsOfEverySegmentPairInOrder)
{
    // The fixed seed repeats the same plans on every run, so a failing round can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> at(0.0, 100.0);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        odcinki.clear();
        // Six profiles over four types give w, k, g, d, w, k, so some pairs share a type and must
        // yield nothing.
        const char types[] = "wkgd";
        for (uint16_t p = 0; p < 6; ++p) {
            odcinek &o = profile(types[p % 4], uint16_t(p + 1), {});
            // Counts of 0 and 1 are wanted too: such profiles have no segment at all.
            const int points = std::uniform_int_distribution<int>(0, 12)(rng);
            std::optional<Point2D> before;
            for (int i = 0; i < points; ++i) {
                wezel w = czysty_wezel();
                w.id = uint16_t(i + 10);
                const Point2D drawn{at(rng), at(rng) / (p + 1)}; // profiles of other widths
                // Now and then a node given its X alone: it lies nowhere, and no segment
                // at it crosses anything.
                w.wspl = rng() % 8 == 0 ? PlanPoint().with(PlanAxis::x, drawn.x) : PlanPoint::of(drawn);
                if (before)
                    w.odl = o.wezly.back().odl + std::hypot(drawn.x - before->x, drawn.y - before->y);
                // The drawn place is kept even for a node that received only its X, so chainages
                // go on growing across it.
                before = drawn;
                o.wezly.push_back(w);
            }
        }
        // Every pair of profiles of other types once, every pair of their segments. Two
        // crossings of one segment within a centimetre count once: a profile that has such
        // is not compared.
        std::vector<std::vector<std::pair<uint16_t, uint16_t>>> expected(odcinki.size());
        // Holds the chainage next to each expected link, only to find crossings that lie too near
        // each other.
        std::vector<std::vector<std::tuple<uint16_t, uint16_t, double>>> places(odcinki.size());
        std::vector<bool> close(odcinki.size(), false);
        // Records one crossing as the profile at index `at` should store it: the other profile's
        // idp and the start node of the other segment. Both nodes must have whole plan points, as
        // they are dereferenced.
        const auto note = [&](std::size_t at, uint16_t link, const wezel &own, const wezel &other, Point3D x) {
            const Point2D o = *own.wspl.point();
            const double chainage = own.odl + std::hypot(x.x - o.x, x.y - o.y);
            // The limit of 0.02 is twice the centimetre, which keeps borderline cases out of the
            // comparison. The check comes before the push, so a crossing is never compared with
            // itself.
            for (const auto &[p, n, c] : places[at])
                close[at] = close[at] || (p == link && n == other.id && std::abs(c - chainage) < 0.02);
            places[at].push_back({link, other.id, chainage});
            expected[at].push_back({link, other.id});
        };
        for (std::size_t r = 0; r < odcinki.size(); ++r)
            for (std::size_t p = r + 1; p < odcinki.size(); ++p) {
                const auto &rn = odcinki[r].wezly, &pn = odcinki[p].wezly;
                if (odcinki[r].networktype == odcinki[p].networktype)
                    continue;
                const auto placed = [](const auto &n, std::size_t s) {
                    return n[s].wspl.whole() && n[s + 1].wspl.whole();
                };
                // Written as s + 1 < size because size() - 1 would wrap around for an empty
                // profile.
                for (std::size_t s = 0; s + 1 < rn.size(); ++s)
                    for (std::size_t u = 0; u + 1 < pn.size(); ++u) {
                        if (!placed(rn, s) || !placed(pn, u))
                            continue;
                        const Point2D a = *rn[s].wspl.point(), b = *rn[s + 1].wspl.point();
                        const Point2D c = *pn[u].wspl.point(), d = *pn[u + 1].wspl.point();
                        const Point3D x = punkt_przec_dwoch_odc(a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y);
                        if (x.z != 1.0)
                            continue;
                        // One intersection is expected in both profiles, with the roles of the two
                        // segments swapped.
                        note(r, odcinki[p].idp, rn[s], pn[u], x);
                        note(p, odcinki[r].idp, pn[u], rn[s], x);
                    }
            }
        auto_dodaj_kolizje(false);
        int compared = 0;
        for (std::size_t r = 0; r < odcinki.size(); ++r) {
            if (close[r])
                continue;
            ++compared;
            std::vector<std::pair<uint16_t, uint16_t>> added;
            for (const kolizja &k : odcinki[r].kolizje)
                added.push_back({k.pol_odcinek_id, k.pol_wezel_id});
            // The last profile's list is compared as stored, so the order of its links is checked
            // too. The sort is stable, so for the others the order within one linked profile still
            // counts.
            if (r + 1 < odcinki.size()) // a later profile's own crossings come in R's order
                std::stable_sort(added.begin(), added.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            std::vector<std::pair<uint16_t, uint16_t>> want = expected[r];
            std::stable_sort(want.begin(), want.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
            EXPECT_EQ(added, want) << r;
        }
        // Guards against a round that passes because nearly every profile was skipped: at least
        // four of the six must be compared.
        EXPECT_GT(compared, 3);
    }
}

TEST_F(AutoAnnotationsTest, RemovalTakesOnlyAutomaticEntries)
{
    profile('w', 1, {{1000, 1000}, {1100, 1000}});
    profile('g', 2, {{1030, 990}, {1030, 1010}});
    auto_dodaj_kolizje(false);
    // Left at its defaults, it has automat 0 and must survive the removal.
    kolizja manual;
    odcinki[0].kolizje.push_back(manual);
    odcinki[0].granice.push_back({});
    granica_opis automatic;
    automatic.automat = 1;
    odcinki[0].granice.push_back(automatic);
    // An automatic boundary in the other profile as well, to tell removal in the current profile
    // from removal in all.
    odcinki[1].granice.push_back(automatic);
    aktywny_profil = 0;

    ui_.answers = {platform::Answer::No};
    // Answering No returns 0 and keeps both the automatic and the manual crossing.
    EXPECT_EQ(remove_automatic_annotations(AutoAnnotationKind::crossings, true), 0);
    EXPECT_EQ(odcinki[0].kolizje.size(), 2u);

    ui_.answers = {platform::Answer::Yes};
    EXPECT_EQ(remove_automatic_annotations(AutoAnnotationKind::boundaries, false), 1);
    EXPECT_EQ(odcinki[0].granice.size(), 1u);
    EXPECT_EQ(odcinki[1].granice.size(), 1u);
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Ilość granic działek usuniętych w bieżącym profilu: 1"));

    ui_.answers = {platform::Answer::Yes};
    // Removal counts entries: the single crossing is stored in two profiles and gives 2, though
    // adding it counts as 1.
    EXPECT_EQ(remove_automatic_annotations(AutoAnnotationKind::crossings, true), 2);
    ASSERT_EQ(odcinki[0].kolizje.size(), 1u);
    EXPECT_EQ(odcinki[0].kolizje[0].automat, 0);
    EXPECT_TRUE(odcinki[1].kolizje.empty());

    // None left: no result text.
    ui_.messages.clear();
    ui_.answers = {platform::Answer::Yes};
    EXPECT_EQ(remove_automatic_annotations(AutoAnnotationKind::crossings, true), 0);
    // The question is asked even when nothing is left to remove, and it is the only message.
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].kind, "ask");
}

// A project without plan coordinates is searched on the nodes' places in the network
// scheme, distances at the scheme's scale; the search used to refuse such projects.
TEST_F(AutoAnnotationsTest, WithoutPlanCoordinatesTheSchemePositionsAreSearched)
{
    profile('w', 1, {{0, 0}, {0, 0}});
    profile('g', 2, {{0, 0}, {0, 0}});
    // Sets the scheme positions alone; the plan points stay at 0, 0. The index moves on only after
    // dy is set, so both values reach the same node.
    const auto place = [](odcinek &o, std::initializer_list<std::pair<double, double>> points) {
        std::size_t i = 0;
        for (const auto &[x, y] : points) {
            o.wezly[i].dx = x;
            o.wezly[i++].dy = y;
        }
    };
    // The lines meet at (1200, 500), 200 units from the first node of either profile.
    place(odcinki[0], {{1000, 500}, {1600, 500}});
    place(odcinki[1], {{1200, 300}, {1200, 900}});
    ASSERT_FALSE(uses_plan_coordinates());
    const struct {
        const char *scale;
        int unit;
        double own, linked; // m: 200 and 200 units from the nodes
    } cases[] = {
        {"500", 0, 1.0, 1.0},       // 200 x 500 / 100000
        {"1000", 1, 20.0, 20.0},    // cm: 200 x 1000 x 10 / 100000
        {"abc", 0, 0.2, 0.2},       // the scheme was drawn at 1:100
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale);
        // Crossings left from the previous case would count as already present, and the search
        // would add none.
        for (odcinek &o : odcinki)
            o.kolizje.clear();
        topcje.sag_DrawingProperties.set_cell(3, 1, QString::fromLatin1(c.scale));
        topcje.cb_jedn = c.unit;
        EXPECT_EQ(auto_dodaj_kolizje(false), 1);
        ASSERT_EQ(odcinki[0].kolizje.size(), 1u);
        ASSERT_EQ(odcinki[1].kolizje.size(), 1u);
        // For the scale "abc" the result is 200 x 100 / 100000 = 0.2: text that is no number falls
        // back to 100.
        EXPECT_DOUBLE_EQ(odcinki[0].kolizje[0].odleglosc, c.own);
        EXPECT_DOUBLE_EQ(odcinki[0].kolizje[0].pol_odleglosc, c.linked);
        EXPECT_DOUBLE_EQ(odcinki[1].kolizje[0].odleglosc, c.linked);
        EXPECT_DOUBLE_EQ(std::abs(odcinki[0].kolizje[0].kat), 90.0);
    }
}

TEST_F(AutoAnnotationsTest, WhetherPlanCoordinatesAreUsed)
{
    profile('w', 1, {{1000, 1000}, {1100, 1000}});
    // Both nodes have whole plan points, yet a single profile is not enough.
    EXPECT_FALSE(uses_plan_coordinates()); // one profile
    profile('g', 2, {{1030, 990}, {1030, 1010}});
    EXPECT_TRUE(uses_plan_coordinates());
    // Nodes given one coordinate alone stand nowhere.
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.wspl = w.wspl.with(PlanAxis::y, std::nullopt);
    EXPECT_FALSE(uses_plan_coordinates());
}

} // namespace
