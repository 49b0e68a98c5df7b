/*
 * Exercises profile creation on the shared odcinki list: prof_kreator inserts a profile,
 * kasowanie_profili resets the list to a single one, new_profil_number picks a number for a name,
 * and takie_same_odniesienia_rzednej_rury compares rzedna across profiles. The insert and reset
 * tests fill the list with full_profile so that leftovers show, then check the new state together
 * with the project's main-profile index. The calls list records the notifications in order, so
 * those tests also pin down which ones are sent and when.
 */
#include "core/creation/creation_fixture_support.h"

#include "core/creation/profile_creation.h"

namespace {

using CreationProfiles = CreationTest;

// Fills the lists and sets the fields to values other than those a new profile gets, so that a
// field left uncleared or a setting left uncopied makes a check fail.
odcinek full_profile(uint16_t idp, const QString &name)
{
    odcinek o;
    o.idp = idp;
    o.nazwa = name;
    o.wezly.resize(3);
    o.kolizje.resize(1);
    o.oslonowe.resize(1);
    o.przekroje.resize(1);
    o.opisy_terenu.resize(1);
    o.granice.resize(1);
    o.rzedne.resize(1);
    o.osadniki.resize(1);
    o.materialy.resize(2);
    o.linia_terenu.resize(3);
    o.lista_schematu = "s1;";
    o.networktype = QChar('k');
    o.main_typosz_id = 4;
    o.przed_importem = 1;
    o.zmieniony = 1;
    o.startX = 10.0;
    o.startY = 20.0;
    o.startAngle = 30.0;
    o.stala = 1;
    o.stala_odleglosci = 1;
    o.rzedna = 2;
    o.pskala = 1;
    o.pskalax = 500;
    o.poziom = 1;
    o.poziom_wart = 101.5;
    o.pl2r_wart = 0;
    o.rysuj = 0;
    return o;
}

// Covers what an insert must not inherit from its template. startAngle is left out because it is
// copied along with the settings. The reset test can't use this helper, since it expects
// przed_importem to be 1.
void expect_empty_new_profile(const odcinek &o)
{
    EXPECT_TRUE(o.wezly.empty() && o.kolizje.empty() && o.oslonowe.empty() && o.przekroje.empty());
    EXPECT_TRUE(o.opisy_terenu.empty() && o.granice.empty() && o.rzedne.empty() && o.osadniki.empty());
    EXPECT_TRUE(o.materialy.empty() && o.linia_terenu.empty() && o.lista_schematu.isEmpty());
    EXPECT_EQ(o.networktype, QChar('i'));
    EXPECT_EQ(o.main_typosz_id, -1);
    EXPECT_EQ(o.przed_importem, 0);
    EXPECT_EQ(o.zmieniony, 0);
    EXPECT_EQ(o.startX, 0.0);
    EXPECT_EQ(o.startY, 0.0);
}

TEST_F(CreationProfiles, InsertedProfileCopiesTheSettingsOfTheOneBeforeIt)
{
    odcinki = {full_profile(1, "a"), full_profile(4, "b")};
    // Makes the two neighbours differ, so settings taken from "b" instead of "a" would show up as
    // 3.
    odcinki[1].stala = 3;
    biezacy_projekt.glowny_profil = 1;

    EXPECT_EQ(prof_kreator(0, "nowy", false, true), 1);
    ASSERT_EQ(odcinki.size(), 3u);
    const odcinek &o = odcinki[1];
    EXPECT_EQ(o.nazwa, "nowy");
    // One above the 4 already in use; numbering by the count of profiles would give 3.
    EXPECT_EQ(o.idp, 5);
    expect_empty_new_profile(o);
    EXPECT_EQ(o.stala, 1); // profile "a"'s settings
    EXPECT_EQ(o.stala_odleglosci, 1);
    EXPECT_EQ(o.rzedna, 2);
    EXPECT_EQ(o.pskala, 1);
    EXPECT_EQ(o.pskalax, 500);
    EXPECT_EQ(o.poziom_wart, 101.5);
    EXPECT_EQ(o.pl2r_wart, 0);
    EXPECT_EQ(o.rysuj, 0);
    EXPECT_EQ(o.startAngle, 30.0);
    EXPECT_EQ(odcinki[2].nazwa, "b");
    EXPECT_EQ(odcinki[0].wezly.size(), 3u); // the template keeps its nodes
    EXPECT_EQ(biezacy_projekt.glowny_profil, 2); // still profile "b"
    EXPECT_TRUE(Form1.sb_LockTabShifting.Enabled);
    // The notification carries the index of the new profile and comes after the nodes are cleared.
    EXPECT_EQ(calls, QStringList({"nodes_cleared", "profiles_changed 1"}));
}

TEST_F(CreationProfiles, PlaceOfTheNewProfile)
{
    struct Case {
        const char *name;
        int16_t ind;
        bool na_koncu;
        uint16_t expected_index;
        QStringList expected_names;
        int16_t main_before;
        int16_t main_after;
    };
    // The main-profile index has to follow its profile: an insert at 0 moves it from 0 to 1, an
    // insert behind it leaves it alone, and -1 (no main profile) stays -1.
    const Case cases[] = {
        {"after the first", 0, false, 1, {"a", "n", "b", "c"}, 0, 0},
        {"appended", 0, true, 3, {"a", "b", "c", "n"}, 2, 2},
        {"after the last", 2, false, 3, {"a", "b", "c", "n"}, -1, -1},
        // Inserting before the first profile read the profile before index 0.
        {"before the first", -1, false, 0, {"n", "a", "b", "c"}, 0, 1},
        {"index past the end appends", 40, false, 3, {"a", "b", "c", "n"}, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        odcinki = {full_profile(1, "a"), full_profile(2, "b"), full_profile(3, "c")};
        // Gives the three profiles stala 0, 1 and 3, so the value found in the new one tells which
        // neighbour it was copied from.
        odcinki[0].stala = 0;
        odcinki[2].stala = 3;
        biezacy_projekt.glowny_profil = c.main_before;
        EXPECT_EQ(prof_kreator(c.ind, "n", c.na_koncu, false), c.expected_index);
        QStringList names;
        for (const odcinek &o : odcinki)
            names << o.nazwa;
        EXPECT_EQ(names, c.expected_names);
        const odcinek &made = odcinki[c.expected_index];
        // The idp doesn't depend on the position: even a profile placed first gets 4, after 1 to
        // 3.
        EXPECT_EQ(made.idp, 4);
        expect_empty_new_profile(made);
        // Settings come from the profile it follows, or from the first one it precedes.
        EXPECT_EQ(made.stala, c.expected_index == 0 || c.expected_index == 1 ? 0 : 3);
        EXPECT_EQ(biezacy_projekt.glowny_profil, c.main_after);
    }
}

// With the last argument false, the profile is still appended and the nodes cleared, but no
// profiles_changed is sent.
TEST_F(CreationProfiles, WithoutTabRefreshTheActiveProfileStays)
{
    aktywny_profil = 0;
    prof_kreator(0, "x", true, false);
    EXPECT_EQ(aktywny_profil, 0);
    EXPECT_EQ(calls, QStringList({"nodes_cleared"}));
}

TEST_F(CreationProfiles, ResetLeavesOneEmptyProfile)
{
    // Starts at idp 7 so that the 1 expected below proves renumbering.
    odcinki = {full_profile(7, "a"), full_profile(8, "b"), full_profile(9, "c")};
    aktywny_profil = 2;
    biezacy_projekt.glowny_profil = 2;
    biezacy_projekt.studzienki.resize(2);
    biezacy_projekt.typoszeregi.resize(3);
    biezacy_projekt.dane_proj.inwestor = "Gmina";
    error_add(error_spec{QChar('d'), "k", "t"});
    error_add(error_spec{QChar('u'), "k", "t"});
    sg1.RowCount = 10;
    sg1.Row = 7;

    kasowanie_profili(true);
    ASSERT_EQ(odcinki.size(), 1u);
    const odcinek &o = odcinki[0];
    EXPECT_EQ(o.idp, 1);
    EXPECT_EQ(o.nazwa, "profil1");
    EXPECT_TRUE(o.wezly.empty() && o.kolizje.empty() && o.oslonowe.empty() && o.przekroje.empty());
    EXPECT_TRUE(o.opisy_terenu.empty() && o.granice.empty() && o.rzedne.empty() && o.osadniki.empty());
    EXPECT_EQ(o.poziom, 0);
    EXPECT_EQ(o.poziom_wart, 0.0);
    EXPECT_EQ(o.rysuj, 1);
    EXPECT_EQ(o.main_typosz_id, -1);
    EXPECT_EQ(o.networktype, QChar('i'));
    // Unlike an inserted profile, which gets 0 here.
    EXPECT_EQ(o.przed_importem, 1);
    EXPECT_EQ(o.zmieniony, 0);
    EXPECT_EQ(o.stala, 1); // other settings stay
    EXPECT_EQ(o.rzedna, 2);
    EXPECT_TRUE(lista_bledow.empty());
    EXPECT_TRUE(biezacy_projekt.studzienki.empty());
    EXPECT_TRUE(biezacy_projekt.typoszeregi.empty());
    EXPECT_TRUE(biezacy_projekt.dane_proj.inwestor.isEmpty());
    EXPECT_EQ(sg1.RowCount, 3);
    // The selected row was 7, beyond the three rows left, so it moves to the last one, index 2.
    EXPECT_EQ(sg1.Row, 2);
    // The active profile and the main-profile mark pointed past the one profile left.
    EXPECT_EQ(aktywny_profil, 0);
    EXPECT_EQ(biezacy_projekt.glowny_profil, -1);
    EXPECT_EQ(calls, QStringList({"nodes_cleared", "profiles_changed 0"}));

    // The first reset already recorded "profiles_changed 0"; without clearing, the last check
    // would fail.
    calls.clear();
    biezacy_projekt.glowny_profil = 0;
    kasowanie_profili(false);
    EXPECT_EQ(biezacy_projekt.glowny_profil, 0); // profile 0 is still there
    EXPECT_FALSE(calls.contains("profiles_changed 0"));
}

// The surviving profile has idp 1 and przed_importem 1. The appended one takes the next idp, and
// the flag is not copied from its template.
TEST_F(CreationProfiles, ResetThenInsertGivesTheNextIdp)
{
    kasowanie_profili(false);
    EXPECT_EQ(prof_kreator(0, "profil2", true, false), 1);
    EXPECT_EQ(odcinki[1].idp, 2);
    EXPECT_EQ(odcinki[1].przed_importem, 0);
}

TEST_F(CreationProfiles, NewProfileNumberIsTheFirstFreeOne)
{
    // 2 is free for "profil" although 3 is taken, because "Profil2" differs in case and doesn't
    // count.
    odcinki = {profile(1, "profil1"), profile(2, "profil3"), profile(3, "Profil2"), profile(4, "rura1")};
    EXPECT_EQ(new_profil_number("profil"), 2);
    EXPECT_EQ(new_profil_number("rura"), 2);
    EXPECT_EQ(new_profil_number("x"), 1);

    odcinki.clear();
    for (int n = 1; n <= 254; ++n)
        odcinki.push_back(profile(uint16_t(n), "p" + QString::number(n)));
    EXPECT_EQ(new_profil_number("p"), 255);
    // Index 100 holds "p101", so renaming it opens a gap at 101, which is preferred to 255.
    odcinki[100].nazwa = "other";
    EXPECT_EQ(new_profil_number("p"), 101);
}

TEST_F(CreationProfiles, SamePipeOrdinateReference)
{
    EXPECT_TRUE(takie_same_odniesienia_rzednej_rury(odcinki));
    odcinki = {profile(1, "a"), profile(2, "b"), profile(3, "c")};
    for (odcinek &o : odcinki)
        o.rzedna = 1;
    EXPECT_TRUE(takie_same_odniesienia_rzednej_rury(odcinki));
    // Changes the last profile, so a comparison that stopped early would miss it.
    odcinki[2].rzedna = 0;
    EXPECT_FALSE(takie_same_odniesienia_rzednej_rury(odcinki));
}

} // namespace
