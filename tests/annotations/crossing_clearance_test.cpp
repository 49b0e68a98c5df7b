#include "annotation_frame_support.h"

#include "annotations/crossing_clearance.h"
#include "core/model/error_list.h"
#include "core/model/id_index.h"
#include "core/records/sentinels.h"
#include "files/open_save/project_open.h"
#include "files/project/project_writer.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <iomanip>

namespace {

// Profile "profil1" (idp 1): nodes every 50 m, inverts 100.0, 99.5, 99.0, 98.5, pipes DN 200,
// so the pipe bottom O at chainage 25 is 99.75. Profile "profil2" (idp 2, gas) likewise
// with inverts 90.0, 89.5, ... and DN 160.
class CrossingClearance : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
        crossing_test_project();
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }
    static void recompute()
    {
        for (uint16_t t = 0; t < odcinki.size(); ++t)
            przelicz(t, false, GridSlot::all());
    }
    // A crossing of profile 1 at chainage 25 (node 1 + 25 m) with bottom I and width d.
    static kolizja crossing(double bottom, double d = 200) { return ::crossing("gaz", bottom, 1, 25, d); }
    static kolizja &check(const kolizja &k)
    {
        odcinki[0].kolizje = {k};
        error_del(QChar(error_kind_all));
        przelicz_kolizje(0);
        return odcinki[0].kolizje[0];
    }
    static QStringList errors()
    {
        QStringList out;
        for (const error_spec &e : lista_bledow)
            out << QString(e.kod) + " " + e.klucz + " " + e.tekst;
        return out;
    }

    std::optional<platform::ScopedScriptedUi> ui;
};

TEST_F(CrossingClearance, TheSignedVerticalClearanceOfPipesAndCablesWorkedOutByHand)
{
    struct Case {
        const char *name;
        double bottom, d, height;
        double h_pionowe;
        bool fails;
    };
    // O = 99.75 with the profile's pipe DN 200 (f1 = 0.2 m)
    const Case cases[] = {
        {"0.5 m below the pipe bottom: H = 0.5 - 0.2", 99.25, 200, 0, -0.3, false},
        {"0.1 m below: the pipes overlap", 99.65, 200, 0, 0.0, true},
        {"a cable 0.5 m above the bottom: H = 0.5 - f1", 100.25, 50, 0, 0.3, false},
        {"a cable right on the pipe's crown", 99.95, 50, 0, 0.0, true},
        {"4e-5 m above the crown is zero at four decimals", 99.95004, 50, 0, 0.0, true},
        // h = 500 raises I by (500 - 200)/1000 + 1 % of 0.1 = 0.301 before the side is taken
        {"a box of height 500 above", 100.25, 200, 500, 100.25 + 0.301 - 99.75 - 0.2, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kolizja k = crossing(c.bottom, c.d);
        k.wysokosc = c.height;
        const kolizja &r = check(k);
        EXPECT_NEAR(r.h_pionowe, c.h_pionowe, 1e-9);
        EXPECT_DOUBLE_EQ(r.rzedna_rury, 99.75);
        EXPECT_EQ(errors().size(), c.fails ? 1 : 0) << errors().join("\n").toStdString();
    }
    check(crossing(99.65));
    EXPECT_EQ(errors(), QStringList{"l kolizja [profil1] Odległość: 25.0 m, (gaz)"});
}

TEST_F(CrossingClearance, AProtectiveTubeAroundThePipeCountsForTheNetClearance)
{
    odcinki[0].wezly[0].fi = {200, 225};
    oslonowa t;
    t.wezel_id = 1;
    t.odleglosc = 20;
    t.dlugosc = 10;
    t.srednica = 400;
    odcinki[0].oslonowe = {t};
    recompute();
    // Y = (400 - 200) / 2000 = 0.1; above with H = 0.05: n = 0.25 - (0.2 + 0.1) = -0.05
    const kolizja &short_one = check(crossing(99.75 + 0.25, 50));
    EXPECT_NEAR(short_one.h_netto, -0.05, 1e-9);
    EXPECT_EQ(short_one.h_pionowe, 0.0);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors()[0].startsWith("l kolizja z osłonową [profil1]"));
    // H = 0.15: n = 0.05 is not stored and the crossing passes
    const kolizja &clear = check(crossing(99.75 + 0.35, 50));
    EXPECT_EQ(clear.h_netto, clearance_not_computed);
    EXPECT_NEAR(clear.h_pionowe, 0.15, 1e-9);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CrossingClearance, ANetClearanceFoundShortOnceDoesNotOutliveTheMendedCrossing)
{
    kolizja k = crossing(100.25, 50);
    k.h_netto = -0.2; // left by an earlier check of a crossing since moved
    const kolizja &r = check(k);
    EXPECT_NEAR(r.h_pionowe, 0.3, 1e-9);
    EXPECT_TRUE(errors().isEmpty());
}

TEST_F(CrossingClearance, ALinkedCrossingTakesMediumBottomAndDiameterFromTheOtherProfile)
{
    kolizja k = crossing(0, 0);
    k.medium.clear();
    k.pol_odcinek_id = 2;
    k.pol_wezel_id = 2; // chainage 50 of profile 2, + 10 m: invert 89.5 - 0.1
    k.pol_odleglosc = 10;
    const kolizja &r = check(k);
    EXPECT_EQ(r.medium, "gazociąg");
    EXPECT_NEAR(r.rzedna, 89.4, 1e-9);
    EXPECT_EQ(r.srednica, 160);
    EXPECT_EQ(r.srednica2, 0);
    // below the pipe: H = 99.75 - 89.4 - 0.16
    EXPECT_NEAR(r.h_pionowe, -10.19, 1e-9);

    // a place outside the linked profile empties what came from it; the link stays
    k.pol_odleglosc = 500;
    const kolizja &outside = check(k);
    EXPECT_TRUE(outside.medium.isEmpty());
    EXPECT_EQ(outside.rzedna, 0.0);
    EXPECT_EQ(outside.srednica, 0.0);
    EXPECT_EQ(outside.pol_odcinek_id, 2);

    // a link to its own profile is no link
    k.pol_odcinek_id = 1;
    k.medium = "woda";
    EXPECT_EQ(check(k).medium, "woda");
}

// The copy of the linked pipe's bottom keeps fifteen digits, the inverts it comes from ten:
// a copy read back from the file that agrees with the pipe within their rounding stays (it
// used to move in its tenth digit at each opening); one a millimetre off follows the pipe.
TEST_F(CrossingClearance, ALinkedCopyThatAgreesWithThePipeWithinTheFilesRoundingStays)
{
    for (const double held : {89.400000006, 89.401}) {
        SCOPED_TRACE(held);
        kolizja k = crossing(0, 0);
        k.pol_odcinek_id = 2;
        k.pol_wezel_id = 2; // the pipe's bottom there: 89.4
        k.pol_odleglosc = 10;
        k.rzedna = held;
        const double copy = check(k).rzedna;
        if (held == 89.401)
            EXPECT_NEAR(copy, 89.4, 1e-12);
        else
            EXPECT_EQ(copy, held);
    }
}

// A linked copy stays while it agrees with the pipe within what the file's rounding of the
// pipe's invert, slope and chainages carries into it. Worked out from the values in memory
// in the session and from the file's at the opening, a copy kept in the session could lie
// beyond that from the pipe as opened, and moved: far along a pipe at survey chainages, a
// slope edited by less than its kept rounding moved the copy at the opening. Worked out
// from the values as the file keeps them, the session and the opening agree.
TEST_F(CrossingClearance, ALinkedCopyAtSurveyChainagesComesBackFromTheFileAsSaved)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("survey.trs");
    const double slope = 1.234567891; // ten digits, as the file keeps slopes
    const double unit = 1e-9;         // its last digit
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        SCOPED_TRACE(testing::Message() << "separator " << char(separator.unicode()));
        reset_global_state();
        const platform::ScopedDecimalSeparator scoped(separator);
        crossing_test_project();
        odcinek &linked = odcinki[1];
        linked.stala = 2; // the slope kept
        linked.wezly[0].odl = 3270000.25;
        linked.wezly[0].dlug = 50000.0;
        linked.wezly[0].spad = slope - 0.45 * unit;
        przelicz(1, false, GridSlot::all());
        ASSERT_EQ(linked.wezly[1].odl, 3320000.25);
        kolizja k = crossing(0, 0);
        k.pol_odcinek_id = 2;
        k.pol_wezel_id = 1;
        k.pol_odleglosc = 40000.125;
        const double copy = check(k).rzedna;
        ASSERT_NEAR(copy, 90.0 - 40000.125 * slope / 100, 1e-6);
        // The slope typed again a unit further: the copy agrees with the pipe within what
        // the file's rounding carries, and stays.
        linked.wezly[0].spad = slope + 0.53 * unit;
        przelicz(1, false, GridSlot::all());
        przelicz_kolizje(0);
        ASSERT_EQ(odcinki[0].kolizje[0].rzedna, copy);
        ASSERT_TRUE(write_project_file(file).ok);

        reset_global_state();
        ASSERT_TRUE(otworz(file));
        const double opened = odcinki[0].kolizje.at(0).rzedna;
        for (uint16_t t = 0; t < odcinki.size(); ++t)
            przelicz(t, false, GridSlot::all());
        przelicz_kolizje(0);
        EXPECT_EQ(odcinki[0].kolizje[0].rzedna, opened);
    }
}

// A link to a node plus the length of its segment lies on the next node: at the pipe's end
// it is outside the pipe, at an inner node it takes that node's outlet. In memory the place
// falls on the node's chainage exactly; from the file's fifteen digits 237.526710374126 + 55
// comes out a hair below 292.526710374126, and the opening used to find the place inside
// the pipe's last segment (the copy filled at the end, the inlet instead of the outlet at
// a drop). The session and the opening place the link alike.
TEST_F(CrossingClearance, ALinkToANodePlusItsSegmentLiesOnTheNextNodeAsAfterAnOpening)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("end.trs");
    struct Case {
        const char *name;
        int nodes;                     // of the linked pipe, 182.526... m and then 55 m apart
        const char *medium;            // of the copy where the link lies
        double bottom, diameter;
    };
    const Case cases[] = {
        {"the pipe's end", 4, "", 0.0, 0.0},
        {"an inner node with a drop: its outlet", 5, "gazociąg", 88.0, 160.0},
    };
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", separator " << char(separator.unicode()));
            reset_global_state();
            const platform::ScopedDecimalSeparator scoped(separator);
            crossing_test_project();
            odcinek &linked = odcinki[1];
            const wezel model = linked.wezly[0];
            linked.wezly.assign(std::size_t(c.nodes), model);
            for (std::size_t i = 0; i < linked.wezly.size(); ++i) {
                wezel &w = linked.wezly[i];
                w.id = uint16_t(i + 1);
                w.wez = QStringLiteral("G%1").arg(i + 1);
                w.dlug = i == 0 ? std::sqrt(33316.0) : i + 1 < linked.wezly.size() ? 55.0 : 0.0;
                w.dno = {90.0 - 0.5 * double(i), 90.0 - 0.5 * double(i)};
            }
            linked.wezly[3].dno.s2 = 88.0; // a drop of 0.5 m at the fourth node
            przelicz(1, false, GridSlot::all());
            ASSERT_EQ(linked.wezly[2].odl + 55.0, linked.wezly[3].odl);
            kolizja k = crossing(0, 0);
            k.medium.clear();
            k.pol_odcinek_id = 2;
            k.pol_wezel_id = 3;
            k.pol_odleglosc = 55;
            const kolizja session = check(k);
            EXPECT_EQ(session.medium, QString::fromUtf8(c.medium));
            EXPECT_EQ(session.rzedna, c.bottom);
            EXPECT_EQ(session.srednica, c.diameter);
            ASSERT_TRUE(write_project_file(file).ok);

            reset_global_state();
            ASSERT_TRUE(otworz(file));
            for (uint16_t t = 0; t < odcinki.size(); ++t)
                przelicz(t, false, GridSlot::all());
            przelicz_kolizje(0);
            const kolizja &opened = odcinki[0].kolizje.at(0);
            EXPECT_EQ(opened.medium, session.medium);
            EXPECT_EQ(opened.rzedna, session.rzedna);
            EXPECT_EQ(opened.srednica, session.srednica);
        }
    }
}

TEST_F(CrossingClearance, ALinkedNetworkLetterOutsideTheSevenGivesAnEmptyMedium)
{
    odcinki[1].networktype = QChar('x');
    kolizja k = crossing(0, 0);
    k.medium = "stare";
    k.pol_odcinek_id = 2;
    k.pol_wezel_id = 1;
    k.pol_odleglosc = 10;
    const kolizja &r = check(k);
    EXPECT_TRUE(r.medium.isEmpty());
    EXPECT_NEAR(r.rzedna, 89.9, 1e-9);
}

// The linked profile is found through an index of the profiles made once for many
// crossings; an index made before the profiles changed (two swapped, one added) finds the
// profile that bears the id now, as a search of the profiles does, never the one at the
// place the index remembers.
TEST_F(CrossingClearance, ALinkFindsTheProfileBearingItsIdThroughAnIndexMadeBeforeTheProfilesChanged)
{
    const IdIndex before = profile_id_index(odcinki);
    odcinek added = odcinki[1];
    added.idp = 3;
    odcinki.push_back(added);
    std::swap(odcinki[0], odcinki[1]); // profile 1 at index 1, profile 2 at index 0
    const IdIndex now = profile_id_index(odcinki);
    for (const uint16_t linked : {uint16_t(2), uint16_t(3)})
        for (const IdIndex *profiles : {&before, &now, static_cast<const IdIndex *>(nullptr)}) {
            SCOPED_TRACE(testing::Message() << "linked to profile " << linked << ", index "
                                            << (profiles == &before ? "made before" : profiles ? "made now" : "none"));
            EXPECT_EQ(linked_profile_index(linked, profiles), std::optional<uint16_t>(linked == 2 ? 0 : 2));
            kolizja k = crossing(0, 0);
            k.pol_odcinek_id = linked;
            k.pol_wezel_id = 2; // chainage 50 of the gas profile, + 10 m: invert 89.5 - 0.1
            k.pol_odleglosc = 10;
            odswiez_polaczenie(k, 1, profiles);
            EXPECT_EQ(k.medium, "gazociąg");
            EXPECT_NEAR(k.rzedna, 89.4, 1e-9);
            EXPECT_EQ(k.srednica, 160);
        }
    EXPECT_EQ(linked_profile_index(4, &before), std::nullopt);
}

TEST_F(CrossingClearance, OutsideTheProfileAndUnplacedAndToBeRemoved)
{
    kolizja out = crossing(99.0);
    out.odleglosc = 180; // chainage 180, the last node is at 150
    EXPECT_EQ(check(out).h_pionowe, no_ordinate);
    EXPECT_EQ(errors(), QStringList{"m kolizja poza profilem [profil1] Odległość: 180 m, (gaz)"});

    kolizja unplaced = crossing(99.65);
    unplaced.wezel_id = 0;
    unplaced.h_pionowe = 1.5;
    EXPECT_EQ(check(unplaced).h_pionowe, 1.5);
    EXPECT_TRUE(errors().isEmpty());

    kolizja removed = crossing(99.65);
    removed.do_usuniecia = 1;
    EXPECT_EQ(check(removed).h_pionowe, 0.0);
    EXPECT_TRUE(errors().isEmpty());
}

} // namespace
