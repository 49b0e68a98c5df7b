/*
 * Checks dragging a tab to a new place and the tabs' popup menu, which sets the drawing flags of
 * the profiles. A drop turns tab positions into profile indexes through tab_profile.Profiles,
 * reorders odcinki and then corrects the indexes held elsewhere, aktywny_profil and glowny_profil,
 * so that they still name the same profiles. The menu handlers start from the active profile or
 * the listed tabs and rebuild the tab texts afterwards. Both mark the project as changed.
 */
#include "mainwindow/tabs/profile_tabs_test_support.h"

#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "mainwindow/tabs/profile_tabs_menu.h"
#include "mainwindow/tabs/profile_tabs_move.h"

namespace {

using ProfileTabsMove = ProfileTabsTest;

TEST_F(ProfileTabsMove, IndexesAfterAMove)
{
    struct Case {
        uint16_t index, from, to, expected;
    };
    // Moving from 1 to 3 shifts the indexes 2 and 3 down by one, and moving from 3 to 1 shifts 1
    // and 2 up by one. Index 3 thus becomes 2 in the first direction, and the moved item itself
    // takes the target index. Indexes outside the range between the two keep their value.
    const Case cases[] = {{1, 1, 3, 3}, {2, 1, 3, 1}, {3, 1, 3, 2}, {4, 1, 3, 4}, {0, 1, 3, 0},
                          {3, 3, 1, 1}, {1, 3, 1, 2}, {2, 3, 1, 3}, {4, 3, 1, 4}, {2, 2, 2, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(index_after_move(c.index, c.from, c.to), c.expected)
            << c.index << " " << c.from << "->" << c.to;
}

TEST_F(ProfileTabsMove, DroppingTheSelectedTabOnAnotherMovesItsProfileThere)
{
    // The main profile lies between the old and the new place of the moved one, so its index has
    // to drop from 3 to 2 for it to remain p3.
    biezacy_projekt.glowny_profil = 3;
    tabs_odswiez(1);
    calls.clear();
    ASSERT_TRUE(tab_drag_allowed(3));
    EXPECT_TRUE(tab_profileMouseUp(3));
    EXPECT_EQ(names(), QStringList({"p0", "p2", "p3", "p1", "p4"}));
    EXPECT_EQ(Form1.tab_profile.Tabs, QStringList({"000=p0", "001=p2", "002=p3", "003=p1", "004=p4"}));
    EXPECT_EQ(Form1.tab_profile.TabIndex, 3);
    // The active profile is still the one the grid and the panel show, at its new index.
    EXPECT_EQ(aktywny_profil, 3);
    EXPECT_EQ(odcinki[aktywny_profil].nazwa, "p1");
    EXPECT_EQ(odcinki[size_t(biezacy_projekt.glowny_profil)].nazwa, "p3");
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(calls.isEmpty()); // the same profile stays shown: nothing is recomputed
}

TEST_F(ProfileTabsMove, NoMoveWhileLockedOverTheSelectedTabOrAwayFromTheTabs)
{
    tabs_odswiez(1);
    // The lock is checked on the drop as well as at the start of the drag, so a drop without an
    // allowed drag still changes nothing.
    Form1.sb_LockTabShifting.Down = true;
    EXPECT_FALSE(tab_drag_allowed(3));
    EXPECT_FALSE(tab_profileMouseUp(3));
    Form1.sb_LockTabShifting.Down = false;
    EXPECT_FALSE(tab_profileMouseUp(1)); // the selected tab
    EXPECT_FALSE(tab_profileMouseUp(-1));
    EXPECT_FALSE(tab_profileMouseUp(5));
    EXPECT_EQ(names(), QStringList({"p0", "p1", "p2", "p3", "p4"}));
    EXPECT_EQ(zmiany_niezapisane, 0);
}

// Tab positions of a filtered list are no profile indexes: moving by positions would
// move profiles the user does not see and leave the tabs naming other profiles. The drop
// moves the profiles the tabs stand for.
TEST_F(ProfileTabsMove, InAFilteredListTheDropMovesTheProfilesShown)
{
    for (int i : {1, 3, 4})
        odcinki[size_t(i)].nazwa = QStringLiteral("x%1").arg(i);
    biezacy_projekt.glowny_profil = 2; // hidden
    Form1.e_FilterPhrase = "x";
    e_FilterPhraseChange(); // tabs x1, x3, x4; x1 selected
    ASSERT_EQ(aktywny_profil, 1);
    // Tab 2 stands for profile 4, so profile 1 moves to index 4. The hidden main profile p2 slides
    // from 2 to 1, and glowny_profil follows it although no tab shows it.
    EXPECT_TRUE(tab_profileMouseUp(2));
    EXPECT_EQ(names(), QStringList({"p0", "p2", "x3", "x4", "x1"}));
    EXPECT_EQ(Form1.tab_profile.Tabs, QStringList({"002=x3", "003=x4", "004=x1"}));
    EXPECT_EQ(Form1.tab_profile.TabIndex, 2);
    EXPECT_EQ(aktywny_profil, 4);
    EXPECT_EQ(biezacy_projekt.glowny_profil, 1);
}

TEST_F(ProfileTabsMove, PopupMenuShowsTheActiveProfile)
{
    odcinki[2].networktype = 'g';
    odcinki[2].rysuj = 0;
    tabs_odswiez(2);
    TabsMenuState menu = pm_tabsPopup();
    EXPECT_FALSE(menu.mi_Draw);
    EXPECT_TRUE(menu.a_ProfileMarkAsMain_Enabled);
    EXPECT_FALSE(menu.a_ProfileMarkAsMain_Checked);
    EXPECT_EQ(menu.mi_OnlyTheSameType, QStringLiteral("Tylko profile typu: gazociąg"));

    biezacy_projekt.glowny_profil = 2;
    EXPECT_TRUE(pm_tabsPopup().a_ProfileMarkAsMain_Checked);
    // With a single profile there is no choice of a main one, so the menu item is disabled.
    odcinki.resize(1);
    aktywny_profil = 0;
    EXPECT_FALSE(pm_tabsPopup().a_ProfileMarkAsMain_Enabled);
}

TEST_F(ProfileTabsMove, PopupMenuSetsTheDrawingFlags)
{
    odcinki[1].networktype = 'k';
    odcinki[3].networktype = 'k';
    struct Case {
        const char *item;
        void (*click)();
        std::vector<int> drawn;
    };
    // Before each click profiles 0 to 3 are drawn and 4 is not, and profile 1 is active. Toggling
    // therefore clears only flag 1, while "all but current" also sets flag 4. Profiles 1 and 3
    // share the type 'k', and "listed" keeps just the three profiles that have tabs.
    const Case cases[] = {
        {"toggle", mi_rysujClick, {1, 0, 1, 1, 0}},
        {"only current", mi_only1Click, {0, 1, 0, 0, 0}},
        {"same type", mi_OnlyTheSameTypeClick, {0, 1, 0, 1, 0}},
        {"listed", mi_OnlyFilteredClick, {1, 1, 1, 0, 0}},
        {"all but current", mi_AllWithout1Click, {1, 0, 1, 1, 1}},
        {"all", mi_AllClick, {1, 1, 1, 1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        for (odcinek &o : odcinki)
            o.rysuj = &o == &odcinki[4] ? 0 : 1;
        // Profiles 0, 1 and 2 are listed, their tab texts stale.
        Form1.tab_profile.Profiles = {0, 1, 2};
        Form1.tab_profile.Tabs = QStringList({"", "", ""});
        aktywny_profil = 1;
        c.click();
        std::vector<int> drawn;
        for (const odcinek &o : odcinki)
            drawn.push_back(o.rysuj);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(Form1.tab_profile.Tabs, QStringList({"000=p0", "001=p1", "002=p2"})); // texts rebuilt
        EXPECT_EQ(zmiany_niezapisane, 1);
    }
}

TEST_F(ProfileTabsMove, OnlyListedWithNoTabClearsEveryFlag)
{
    Form1.e_FilterPhrase = "none";
    e_FilterPhraseChange();
    // An empty list is taken literally rather than as "no filter", so even the active profile
    // loses its flag.
    mi_OnlyFilteredClick();
    for (const odcinek &o : odcinki)
        EXPECT_EQ(o.rysuj, 0);
}

} // namespace
