/*
 * Checks how an edited node value is handed to nodes of the same name in other profiles, and how
 * placeholders in a pipe description are filled. The sharing tests build four alike profiles in
 * the global odcinki, call the function under test as if a node of profile 0 had been edited, then
 * read the namesakes and the hints kept by the fake UI. The description tests use one three-node
 * profile with a terrain line. Since profiles, project settings and messages are shared state,
 * tests that loop over cases rebuild or clear what the previous pass changed.
 */
#include "core/profile_ops/profile_ops_support.h"

#include "core/profile_ops/shared_node_values.h"
#include "core/queries/node_lookup_description.h"

namespace {

class SharedValuesTest : public ProfileOpsTest {
protected:
    // Four profiles with K5 as their second node; profile 0 is shown.
    static void network()
    {
        // Loops call this again in each pass, so a value handed over in one case cannot satisfy
        // the next.
        for (std::size_t p = 0; p < 4; ++p)
            set_profile(p, QString("p%1").arg(p), uint16_t(p + 1), {node(1, "A", 5.0), node(2, "K5")});
    }
    static GridSlot slot(LogicalColumn l) { return pozycje_kolumn[l]; }
    // Needs a profile p with at least two nodes. The reference points into odcinki, so read it at
    // once and do not hold it across network() or a resize.
    static const wezel &k5(std::size_t p) { return odcinki[p].wezly[1]; }
};

TEST_F(SharedValuesTest, TerrainGoesToTheDrawnNamesakesButNotTheMainProfile)
{
    // Profile 2 is the main one and profile 3 is not drawn, which leaves profile 1 as the only
    // taker; the hint therefore counts 1 profile.
    network();
    biezacy_projekt.glowny_profil = 2;
    odcinki[3].rysuj = 0;
    zmien_wartosc_wezla(slot(LogicalColumn::ter), {104.5, 104.0}, "K5", 1);

    EXPECT_EQ(k5(0).ter, (dwie_wart{102.0, 102.0})); // the profile shown was edited itself
    EXPECT_EQ(k5(1).ter, (dwie_wart{104.5, 104.0}));
    EXPECT_EQ(k5(2).ter, (dwie_wart{102.0, 102.0}));
    EXPECT_EQ(k5(3).ter, (dwie_wart{102.0, 102.0}));
    EXPECT_EQ(odcinki[1].wezly[0].ter, (dwie_wart{102.0, 102.0}));
    EXPECT_EQ(ui.fake.texts("hint"),
              QStringList{QString::fromUtf8("Węzeł \"K5\" znaleziono w 1 profilach. Zaktualizowano w nich pole \"") +
                          nazwy_kolumn[ColumnCode::ter] + "\"."});
}

TEST_F(SharedValuesTest, EachColumnSetsItsField)
{
    const struct {
        LogicalColumn column;
        dwie_wart ter, terp;
    } cases[] = {
        {LogicalColumn::terp, {102.0, 102.0}, {105.0, 105.5}},
        {LogicalColumn::wsplx, {102.0, 102.0}, {}}, // a coordinate goes over with its point alone
        {LogicalColumn::dno, {102.0, 102.0}, {}},
    };
    // The edited pair is the same in each case, so only the column decides the outcome: terp
    // reaches its own field with a hint, while wsplx and dno change nothing and stay silent.
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.column));
        network();
        ui.fake.messages.clear();
        zmien_wartosc_wezla(slot(c.column), {105.0, 105.5}, "K5", 1);
        EXPECT_EQ(k5(1).ter, c.ter);
        EXPECT_EQ(k5(1).terp, c.terp);
        EXPECT_TRUE(k5(1).wspl.none());
        EXPECT_EQ(k5(1).dno, (dwie_wart{100.0, 100.0}));
        EXPECT_EQ(ui.fake.texts("hint").size(), c.column == LogicalColumn::terp ? 1 : 0);
    }
}

// A namesake used to take the one coordinate edited: one without a plan point became
// (X, 0), a point that lies nowhere near the node, and the segments to it were measured
// thousands of kilometres long. A point goes over whole, to namesakes with a point, with
// one coordinate or with none alike, and a point given one coordinate alone goes nowhere.
TEST_F(SharedValuesTest, APlanPointGoesOverWholeOrNotAtAll)
{
    const PlanPoint surveyed = PlanPoint::of(6540870.98, 5760153.23);
    const struct {
        const char *what;
        LogicalColumn column;
        PlanPoint edited;
        bool handed;
    } cases[] = {
        {"a whole point, X edited", LogicalColumn::wsplx, surveyed, true},
        {"a whole point, Y edited", LogicalColumn::wsply, surveyed, true},
        {"X alone", LogicalColumn::wsplx, PlanPoint().with(PlanAxis::x, 6540871.0), false},
        {"Y alone", LogicalColumn::wsply, PlanPoint().with(PlanAxis::y, 5760153.5), false},
        {"a terrain's column", LogicalColumn::ter, surveyed, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        network();
        // With profile 0 shown and profile 3 as the main one, profiles 1 and 2 can take the point.
        // They start with a whole point and with Y alone, so a handover has to replace both kinds
        // of earlier content.
        biezacy_projekt.glowny_profil = 3;
        odcinki[1].wezly[1].wspl = PlanPoint::of(100.0, 200.0);
        odcinki[2].wezly[1].wspl = PlanPoint().with(PlanAxis::y, 300.0);
        // A copy taken after the points are set up, so profiles that must not change are compared
        // with their real starting values, including the half-filled point of profile 2.
        const std::vector<odcinek> before = odcinki;
        ui.fake.messages.clear();
        zmien_wartosc_wezla(slot(c.column), c.edited, "K5", 1);
        for (std::size_t p = 0; p < 4; ++p) {
            const bool takes = c.handed && (p == 1 || p == 2); // not the profile shown nor the main one
            // For "X alone" takes is false everywhere, so profile 1 must still hold (100, 200) and
            // not a mix of the new X with the old Y.
            EXPECT_EQ(k5(p).wspl, takes ? c.edited : before[p].wezly[1].wspl) << "profile " << p;
            EXPECT_EQ(odcinki[p].wezly[0].wspl, before[p].wezly[0].wspl);
        }
        EXPECT_EQ(ui.fake.texts("hint").size(), c.handed ? 1 : 0);
    }
}

TEST_F(SharedValuesTest, NothingIsSharedInAOneProfileProjectOrForAnUnnamedNode)
{
    network();
    // Gives the empty name a real match; without it the call below would find no namesake and the
    // test would pass for the wrong reason.
    odcinki[1].wezly[0].wez.clear();
    zmien_wartosc_wezla(slot(LogicalColumn::ter), {110.0, 110.0}, "", 1);
    EXPECT_EQ(odcinki[1].wezly[0].ter, (dwie_wart{102.0, 102.0}));
    odcinki.resize(1);
    zmien_wartosc_wezla(slot(LogicalColumn::ter), {110.0, 110.0}, "K5", 1);
    // Covers both calls above: neither the unnamed node nor the single profile may produce a
    // message.
    EXPECT_TRUE(ui.fake.messages.empty());
}

// Unlike the terrain edit, the main profile 2 takes the value here; the undrawn profile 3 is still
// left out.
TEST_F(SharedValuesTest, ObjectKindGoesToTheMainProfileToo)
{
    network();
    biezacy_projekt.glowny_profil = 2;
    odcinki[3].rysuj = 0;
    zmien_wartosc_wezla_1par(slot(LogicalColumn::obiekt), "sump", "K5", 1);
    EXPECT_EQ(k5(0).obiekt, "");
    EXPECT_EQ(k5(1).obiekt, "sump");
    EXPECT_EQ(k5(2).obiekt, "sump");
    EXPECT_EQ(k5(3).obiekt, "");
    // Two nodes changed, yet the call gives one hint, not one per node.
    EXPECT_EQ(ui.fake.texts("hint").size(), 1);

    // One node changed: no hint.
    odcinki.resize(2);
    ui.fake.messages.clear();
    zmien_wartosc_wezla_1par(slot(LogicalColumn::obiekt), "budynek", "K5", 1);
    EXPECT_EQ(k5(1).obiekt, "budynek");
    EXPECT_TRUE(ui.fake.messages.empty());
    // This function does not write the kom column into obiekt, so the value from the previous call
    // has to survive.
    zmien_wartosc_wezla_1par(slot(LogicalColumn::kom), "x", "K5", 1);
    EXPECT_EQ(k5(1).obiekt, "budynek");
}

TEST_F(SharedValuesTest, ResetOfAdditionalDataKeepsTheHiddenFlag)
{
    // The fields are filled with values that differ from the expected ones, so one that the reset
    // skips shows up in the comparison. Only ukryty keeps its value; kolor_cad goes from 9 to 1.
    mat_adds a;
    a.opis = "opis";
    a.producent = "p";
    a.typ = "sump";
    a.indeks_kat = "i";
    a.nazwa_wezla = "K1";
    a.material = "PE";
    a.data = "2024";
    a.nr = 7;
    a.ukryty = 1;
    a.kolor = 0x123456;
    a.kolor_cad = 9;
    mat_adds expected;
    expected.ukryty = 1;
    expected.kolor_cad = 1;
    RecordDiff d;
    compare_records(d, "mat_adds", czysc_Mat_adds(a), expected);
    EXPECT_TRUE(d.empty()) << d.report().toStdString();
}

class PipeDescriptionTest : public ProfileOpsTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run before the profile is stored. B gets different halves for
        // diameter and bottom, so a test can tell which half was read; the terrain is flat at 103.
        ProfileOpsTest::SetUp();
        odcinek &o = set_profile(0, "p", 1, {node(1, "A", 10.0), node(2, "B", 10.0), node(3, "C")});
        o.wezly[0].fi = {250.0, 250.0};
        wezel &b = o.wezly[1];
        b.fi = {300.0, 400.0};
        b.dno = {101.6, 101.5};
        b.mat = "PVC";
        teren start, end;
        start.odl = 0.0;
        start.wart = {103.0, 103.0};
        end.odl = 20.0;
        end.wart = {103.0, 103.0};
        o.linia_terenu = {start, end};
    }
};

// On the left side the diameter comes from the node before (250) and the bottom from the first
// half, so the depth is 103.0 - 101.6 = 1.40. On the right B's own diameter and second half apply:
// 103.0 - 101.5 = 1.50. A repeated placeholder is filled once only, as "@d @d" shows.
TEST_F(PipeDescriptionTest, PlaceholdersTakeTheNodesValues)
{
    const struct {
        const char *opis;
        bool lewa;
        char separator;
        const char *expected;
    } cases[] = {
        {"fi @d mm, dno @r", false, '.', "fi 300 mm, dno 101.50"},
        {"@m fi @d/@o", false, '.', "PVC fi 300/400"},
        {"fi @d, dno @r, h=@z", true, '.', "fi 250, dno 101.60, h=1.40"},
        {"dno @r, h=@z", false, ',', "dno 101,50, h=1,50"},
        {"@d @d", false, '.', "300 @d"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opis);
        // The separator is platform-wide, so it is set in each pass and a ',' case does not carry
        // over into the next.
        platform::set_decimal_separator(c.separator);
        EXPECT_EQ(uzupelnij_opis(c.opis, 1, 0, 0.0, false, c.lewa, odcinki, znak_spadku), c.expected);
    }
}

TEST_F(PipeDescriptionTest, PlacesWithoutAnOrdinateKeepTheirPlaceholders)
{
    odcinki[0].wezly[1].fi = {300.0, 300.0};
    // Beyond the terrain line there is no terrain: the depth stays unfilled.
    EXPECT_EQ(uzupelnij_opis("@o dno @r h=@z", 1, 0, 0.0, true, false, odcinki, znak_spadku), "@o dno 101.50 h=1.50");
    // The bottom ordinate needs no terrain and is still filled; only the depth, a difference from
    // the terrain, stays as @z.
    odcinki[0].linia_terenu.clear();
    EXPECT_EQ(uzupelnij_opis("dno @r h=@z", 1, 0, 0.0, true, false, odcinki, znak_spadku), "dno 101.50 h=@z");
    // Node index 5 is past the three nodes, and the next call names profile 3; both return the
    // text unchanged.
    EXPECT_EQ(uzupelnij_opis("@m", 5, 0, 0.0, false, false, odcinki, znak_spadku), "@m");
    EXPECT_EQ(uzupelnij_opis("@m", 0, 3, 0.0, false, false, odcinki, znak_spadku), "@m");
}

} // namespace
