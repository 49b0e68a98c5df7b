/*
 * Checks moving, duplicating, deleting and marking of profiles on the global project. The tests
 * share the list odcinki and two indices into it, glowny_profil for the main mark and
 * aktywny_profil for the active profile. A test fills the list with profiles(), sets the indices
 * it needs, runs an operation and reads the result back as names, because a name shows whether the
 * mark followed its profile where a bare index would not.
 */
#include "core/profile_ops/profile_ops_support.h"

#include "core/profile_ops/profile_operations.h"

namespace {

class ProfileOperationsTest : public ProfileOpsTest {
protected:
    // Profiles named by the letters, with idp 1, 2, ... and two nodes each.
    static void profiles(const QString &letters)
    {
        // set_profile() reuses a record that exists and leaves its annotations alone, so clearing
        // first gives new records to tests that call this repeatedly.
        odcinki.clear();
        for (qsizetype i = 0; i < letters.size(); ++i)
            set_profile(std::size_t(i), letters.mid(i, 1), uint16_t(i + 1), {node(1, "A", 10.0), node(2, "B")});
    }
    static QString main_name()
    {
        // A negative index means that no profile is marked; any other must lie inside odcinki.
        const int16_t m = biezacy_projekt.glowny_profil;
        return m < 0 ? QString("-") : odcinki[std::size_t(m)].nazwa.text();
    }
};

TEST_F(ProfileOperationsTest, MoveShiftsTheProfilesBetweenAndKeepsTheMainMark)
{
    struct Case {
        uint16_t from, to;
        int16_t main;
        const char *order;
    };
    // The target is the index after the move: for 0 -> 2, taking out A leaves B C D, and putting
    // it back at 2 gives B C A D. A mark on B then goes from 1 to 0, one on A from 0 to 2.
    const Case cases[] = {
        {0, 2, 1, "B C A D"}, {0, 2, 0, "B C A D"}, {3, 1, 2, "A D B C"},
        {3, 1, 3, "A D B C"}, {1, 1, 1, "A B C D"}, {0, 3, -1, "B C D A"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1 -> %2, main %3").arg(c.from).arg(c.to).arg(c.main).toStdString());
        profiles("ABCD");
        biezacy_projekt.glowny_profil = c.main;
        const QString main_before = main_name();
        aktywny_profil = 2;
        profil_przenies(c.from, c.to);
        EXPECT_EQ(profile_names(), c.order);
        EXPECT_EQ(main_name(), main_before);
        // The active index keeps its number, not its profile: after 0 -> 2 it points at A instead
        // of C.
        EXPECT_EQ(aktywny_profil, 2);
    }
}

TEST_F(ProfileOperationsTest, MoveOutsideTheProjectDoesNothing)
{
    profiles("ABC");
    profil_przenies(0, 3);
    profil_przenies(5, 0);
    EXPECT_EQ(profile_names(), "A B C");
}

TEST_F(ProfileOperationsTest, DuplicateTakesTheFirstFreeNameAndFollowsItsSource)
{
    profiles("xy");
    odcinki[0].nazwa = "profil1";
    odcinki[1].nazwa = "profil2";
    odcinek &source = odcinki[0];
    source.networktype = u'k';
    source.main_typosz_id = 3;
    source.stala = 0;
    source.pl2r_wart = 0;
    source.domysl_typ_kresk = 1;
    source.kolizje = {crossing(2, 1.5)};
    mat_osadnik tank;
    tank.dane_dodatkowe.nr = 1;
    source.osadniki = {tank};
    biezacy_projekt.glowny_profil = 1;

    // The copy goes in right after its source, at index 1, and pushes profil2 with its main mark
    // to 2. The names profil1 and profil2 are taken, so the copy becomes profil3.
    EXPECT_EQ(profil_duplikuj(0, true), 1);

    EXPECT_EQ(profile_names(), "profil1 profil3 profil2");
    const odcinek &copy = odcinki[1];
    EXPECT_EQ(copy.idp, 3);
    EXPECT_EQ(copy.networktype, u'k');
    EXPECT_EQ(copy.main_typosz_id, 3);
    EXPECT_EQ(copy.stala, 0);
    EXPECT_EQ(copy.pl2r_wart, 0);
    EXPECT_EQ(copy.domysl_typ_kresk, 1);
    // Contents equal the source's, node ids included.
    ProjectSnapshot a{{odcinki[0]}, {}}, b{{copy}, {}};
    // Name and idp differ by design, so they are made equal before the contents are compared.
    a.odcinki[0].nazwa = b.odcinki[0].nazwa;
    a.odcinki[0].idp = b.odcinki[0].idp;
    const RecordDiff diff = project_differences(a, b);
    EXPECT_TRUE(diff.empty()) << diff.report().toStdString();
    EXPECT_EQ(main_name(), "profil2");
    EXPECT_EQ(calls.last(), "profiles_changed 0");
}

TEST_F(ProfileOperationsTest, DuplicateIsRefusedInAFullProject)
{
    profiles("A");
    odcinki.resize(max_profiles);
    EXPECT_EQ(profil_duplikuj(0, false), -1);
    EXPECT_EQ(odcinki.size(), std::size_t(max_profiles));
    EXPECT_EQ(profil_duplikuj(max_profiles, false), -1);
}

TEST_F(ProfileOperationsTest, LastProfileIsNeverDeleted)
{
    profiles("A");
    EXPECT_FALSE(profile_delete(0, true, true));
    EXPECT_EQ(odcinki.size(), 1u);
    EXPECT_EQ(ui.fake.texts("notice"),
              QStringList{QString::fromUtf8("Projekt musi zawierać przynajmniej jeden profil.\n"
                                            "Wybrany profil nie zostanie usunięty.")});
}

TEST_F(ProfileOperationsTest, DeleteAsksFirstAndKeepsTheProfileUnlessYes)
{
    profiles("ABC");
    // The answers are used up in order, so the same call is first refused and then carried out.
    ui.fake.answers = {platform::Answer::No, platform::Answer::Yes};
    EXPECT_FALSE(profile_delete(1, false, false));
    EXPECT_EQ(profile_names(), "A B C");
    EXPECT_TRUE(profile_delete(1, false, false));
    EXPECT_EQ(profile_names(), "A C");
    const QStringList questions = ui.fake.texts("ask");
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0], QString::fromUtf8("Czy na pewno usunąć profil: \n\"B\"?"));
}

TEST_F(ProfileOperationsTest, DeleteKeepsTheMainMarkOnItsProfile)
{
    struct Case {
        uint16_t deleted;
        int16_t main;
        const char *main_after;
    };
    // Deleting before the mark lowers its index from 2 to 1, deleting the marked profile clears
    // it, and deleting after it changes nothing.
    for (const Case c : {Case{0, 2, "C"}, Case{2, 2, "-"}, Case{3, 2, "C"}}) {
        SCOPED_TRACE(c.deleted);
        profiles("ABCD");
        biezacy_projekt.glowny_profil = c.main;
        ASSERT_TRUE(profile_delete(c.deleted, true, false));
        EXPECT_EQ(main_name(), c.main_after);
    }
}

TEST_F(ProfileOperationsTest, DeleteRebuildsTheTabsAndKeepsTheActiveProfileInside)
{
    profiles("ABC");
    // The last of three is active; once it is gone the highest index is 1, so the active index
    // must step back.
    aktywny_profil = 2;
    Form1.tab_profile.TabIndex = 2;
    profile_delete(2, true, true);
    EXPECT_EQ(calls, QStringList{"profiles_changed 1"});
    EXPECT_EQ(aktywny_profil, 1);
}

TEST_F(ProfileOperationsTest, MarkingTheMainProfileAgainRemovesTheMark)
{
    profiles("AB");
    oznacz_jako_glowny(1);
    EXPECT_EQ(main_name(), "B");
    oznacz_jako_glowny(0);
    EXPECT_EQ(main_name(), "A");
    // Marking works as a switch: a second call on the marked profile clears the mark.
    oznacz_jako_glowny(0);
    EXPECT_EQ(main_name(), "-");
    EXPECT_EQ(calls.count("tab_names_changed"), 3);
}

TEST_F(ProfileOperationsTest, ProfileMenuFollowsTheProject)
{
    profiles("A");
    EXPECT_FALSE(profile_menu_state().mark_as_main_enabled);
    EXPECT_TRUE(profile_menu_state().split_enabled);
    profiles("AB");
    odcinki[1].wezly.resize(1);
    aktywny_profil = 1;
    biezacy_projekt.glowny_profil = 1;
    const ProfileMenuState state = profile_menu_state();
    EXPECT_TRUE(state.mark_as_main_enabled);
    EXPECT_TRUE(state.mark_as_main_checked);
    EXPECT_FALSE(state.split_enabled);
}

} // namespace
