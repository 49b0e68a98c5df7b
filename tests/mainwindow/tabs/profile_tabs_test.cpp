/*
 * Checks how the tab bar is built from odcinki, filtered and kept in step with the active profile.
 * tab_profile holds the texts in Tabs and the matching profile indexes in Profiles, and code that
 * goes from a tab to its profile has to pass through the latter, because a filter makes the
 * positions differ. Selecting a tab sets aktywny_profil, refills the panel and sets off the
 * recomputation, which the tests follow in calls. The labels, hints and dialog requests are
 * checked as plain return values.
 */
#include "mainwindow/tabs/profile_tabs_test_support.h"

#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_dialog.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "mainwindow/tabs/profile_tabs_menu.h"
#include "mainwindow/tabs/profile_tabs_move.h"
#include "platform/cad_palette.h"

namespace {

using ProfileTabs = ProfileTabsTest;

const Form1State::TabBar &tabs() { return Form1.tab_profile; }

// Returns a copy, so a list taken before a rebuild would not follow it.
std::vector<uint16_t> listed() { return Form1.tab_profile.Profiles; }

TEST_F(ProfileTabs, TabTextIsThePaddedIndexAndTheName)
{
    odcinki[3].nazwa = QStringLiteral("kanał A=1");
    EXPECT_EQ(tabs_name_create(0), "000=p0");
    EXPECT_EQ(tabs_name_create(3), QStringLiteral("003=kanał A=1"));
    // Three digits are the least width, not a limit: index 1100 is written in full.
    odcinki.resize(1200);
    odcinki[1100].nazwa = "far";
    EXPECT_EQ(tabs_name_create(1100), "1100=far");
}

TEST_F(ProfileTabs, RebuildWithoutFilterListsEveryProfileAndMakesTheSelectedOneActive)
{
    Form1.e_FilterPhrase = "nothing matches"; // ignored while the filter button is up
    Form1.cb_FliterIncluded = false;
    // The grid's cell is set before the rebuild, so that the checks further down show that the
    // selection survives it.
    sg1.Row = 5;
    sg1.Col = 3;
    tabs_odswiez(2);
    EXPECT_EQ(tabs().Tabs, QStringList({"000=p0", "001=p1", "002=p2", "003=p3", "004=p4"}));
    EXPECT_EQ(listed(), std::vector<uint16_t>({0, 1, 2, 3, 4}));
    EXPECT_EQ(tabs().TabIndex, 2);
    EXPECT_EQ(aktywny_profil, 2);
    EXPECT_EQ(Form1.gb_Filter, "Filtr [5/5]");
    // The side panel, the recomputation, the columns' colours and the grid's cell
    // selection, in this order.
    EXPECT_EQ(calls, QStringList({"side_panel_changed", "nodes_changed 2 1", "column_colours_changed", "grid_changed",
                                  "side_panel_changed"}));
    EXPECT_EQ(sg1.Col, 3);
    EXPECT_EQ(sg1.Row, 5);
    EXPECT_GE(tabs_changed, 1);
    EXPECT_GE(panel_changed, 1);
}

TEST_F(ProfileTabs, SelectionBeyondTheListTakesTheLastTab)
{
    // 5 is the first index past the five profiles and 9 lies further out; both end at tab 4.
    for (uint16_t wanted : {uint16_t(5), uint16_t(9)}) {
        tabs_odswiez(wanted);
        EXPECT_EQ(tabs().TabIndex, 4) << wanted;
        EXPECT_EQ(aktywny_profil, 4) << wanted;
    }
    // After the last profile went, a rebuild at the old position selects the new last tab.
    odcinki.pop_back();
    tabs_odswiez(4);
    EXPECT_EQ(tabs().TabIndex, 3);
    EXPECT_EQ(aktywny_profil, 3);
}

TEST_F(ProfileTabs, FilterByNameDrawingFlagAndNetworkType)
{
    odcinki[0].nazwa = "Kanał 1";
    odcinki[1].nazwa = "kanał 2";
    odcinki[2].nazwa = "woda";
    odcinki[1].rysuj = 0;
    odcinki[0].networktype = 'k';
    odcinki[1].networktype = 'k';
    odcinki[2].networktype = 'w';
    odcinki[3].networktype = 'x'; // none of the seven: no type box decides about it
    struct Case {
        const char *what;
        QString phrase;
        bool included, non_included;
        int cleared_type; // index of the one type box cleared, -1 none
        std::vector<uint16_t> expected;
    };
    // The name, the drawing flag and the type must all let a profile through. In the last case "a"
    // matches profiles 0, 1 and 2, but the first two are sewers, whose box is cleared, so only 2
    // remains. In "no others" profile 4 drops out, while profile 3 stays because its letter
    // belongs to no box.
    const Case cases[] = {
        {"everything", "", true, true, -1, {0, 1, 2, 3, 4}},
        {"name, case-sensitive", QStringLiteral("anał"), true, true, -1, {0, 1}},
        {"upper case", QStringLiteral("Kan"), true, true, -1, {0}},
        {"drawn only", "", true, false, -1, {0, 2, 3, 4}},
        {"not drawn only", "", false, true, -1, {1}},
        {"neither", "", false, false, -1, {}},
        {"no sewers", "", true, true, 1, {2, 3, 4}},
        {"no others", "", true, true, 6, {0, 1, 2, 3}},
        {"phrase and type", QStringLiteral("a"), true, true, 1, {2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The button is put up first, so the check after the change proves that editing the filter
        // presses it.
        Form1.sb_TabsFilter.Down = false;
        Form1.e_FilterPhrase = c.phrase;
        Form1.cb_FliterIncluded = c.included;
        Form1.cb_FliterNonIncluded = c.non_included;
        Form1.clb_FilterMedia.fill(true);
        if (c.cleared_type >= 0)
            Form1.clb_FilterMedia[size_t(c.cleared_type)] = false;
        e_FilterPhraseChange();
        EXPECT_TRUE(Form1.sb_TabsFilter.Down);
        EXPECT_EQ(listed(), c.expected);
        EXPECT_EQ(tabs().Tabs.size(), qsizetype(c.expected.size()));
        EXPECT_EQ(Form1.gb_Filter, QStringLiteral("Filtr [%1/5]").arg(c.expected.size()));
    }
}

TEST_F(ProfileTabs, AnEmptyListSelectsNothingAndKeepsTheActiveProfile)
{
    tabs_odswiez(3);
    Form1.rg_PipeOrdinateMode = 2;
    calls.clear();
    Form1.e_FilterPhrase = "zzz";
    e_FilterPhraseChange();
    EXPECT_TRUE(tabs().Tabs.isEmpty());
    EXPECT_EQ(tabs().TabIndex, -1);
    EXPECT_EQ(aktywny_profil, 3);
    EXPECT_EQ(Form1.rg_PipeOrdinateMode, 2); // the panel keeps its contents
    EXPECT_EQ(Form1.gb_Filter, "Filtr [0/5]");
    EXPECT_TRUE(calls.isEmpty());
    // No tab is selected although profile 3 is still active, so the two must not be used for one
    // another.
    EXPECT_EQ(selected_tab_profile(), -1);
    tabs_odswiez_nazwy(); // nothing to rename
    EXPECT_TRUE(tabs().Tabs.isEmpty());
}

TEST_F(ProfileTabs, InAFilteredListTheTabStandsForItsProfile)
{
    odcinki[2].nazwa = "x2";
    odcinki[4].nazwa = "x4";
    odcinki[4].rzedna = 1;
    Form1.e_FilterPhrase = "x";
    e_FilterPhraseChange();
    EXPECT_EQ(tabs().Tabs, QStringList({"002=x2", "004=x4"}));
    EXPECT_EQ(aktywny_profil, 2);
    // Position 1 in the filtered list is profile 4, not profile 1.
    tab_profile_select(1);
    EXPECT_EQ(aktywny_profil, 4);
    EXPECT_EQ(selected_tab_profile(), 4);
    EXPECT_EQ(Form1.rg_PipeOrdinateMode, 1); // the panel shows profile 4

    // The filter button up again lists every profile; the check-all box clears every type.
    sb_TabsFilterClick();
    EXPECT_EQ(tabs().Tabs.size(), 2); // the button stays down: the filter still applies
    Form1.sb_TabsFilter.Down = false;
    sb_TabsFilterClick();
    EXPECT_EQ(tabs().Tabs.size(), 5);
    // With the phrase gone only the type boxes decide, so clearing all of them empties the list
    // and setting them brings back all five.
    Form1.e_FilterPhrase.clear();
    Form1.cb_FilterCheckAllNetworkType = false;
    cb_FilterCheckAllNetworkTypeClick();
    EXPECT_EQ(Form1.clb_FilterMedia, (std::array<bool, 7>{}));
    EXPECT_TRUE(tabs().Tabs.isEmpty());
    Form1.cb_FilterCheckAllNetworkType = true;
    cb_FilterCheckAllNetworkTypeClick();
    EXPECT_EQ(tabs().Tabs.size(), 5);
}

TEST_F(ProfileTabs, SelectingTheSelectedTabOrNoTabDoesNothing)
{
    tabs_odswiez(1);
    calls.clear();
    tab_profile_select(1);
    tab_profile_select(7);
    tab_profile_select(-1);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(aktywny_profil, 1);
}

TEST_F(ProfileTabs, LabelsStripsAndHints)
{
    // The sign gives the drawing flag, plus for drawn and minus for not, and doubled brackets mark
    // the main profile. The two are independent, so a main profile that is not drawn reads [[-]].
    biezacy_projekt.glowny_profil = 1;
    odcinki[2].rysuj = 0;
    EXPECT_EQ(tab_label(0), "[+] p0");
    EXPECT_EQ(tab_label(1), "[[+]] p1");
    EXPECT_EQ(tab_label(2), "[-] p2");
    biezacy_projekt.glowny_profil = 2;
    EXPECT_EQ(tab_label(2), "[[-]] p2");

    odcinki[0].networktype = 'k';
    odcinki[1].networktype = 'x';
    EXPECT_EQ(tab_strip_colour(0), platform::cad_colour(34));
    EXPECT_EQ(tab_strip_colour(1), platform::cad_colour(9)); // as "inny"

    // The rebuild lists all the profiles, so in the hints below a tab position equals its
    // profile's index.
    tabs_odswiez(0);
    odcinki[3].wezly.resize(2);
    odcinki[3].wezly[0].wez = "S1";
    odcinki[3].wezly[0].kom = "start";
    odcinki[3].wezly[1].wez = "S9";
    // The hint joins the first and the last node, each as its wez in brackets followed by its kom.
    // The last node has no kom, which leaves the space at the end.
    EXPECT_EQ(tab_hint(3), "[S1] start - [S9] ");
    EXPECT_EQ(tab_hint(0), ""); // no nodes
    EXPECT_EQ(tab_hint(9), "");
}

TEST_F(ProfileTabs, RenamingRebuildsTheTextsFromTheProfilesTheTabsStandFor)
{
    Form1.e_FilterPhrase = "p3";
    e_FilterPhraseChange();
    odcinki[3].nazwa = "nowa";
    // Only the texts are renewed; the filter is not applied again. The tab stays although "nowa"
    // no longer contains the phrase "p3".
    tabs_odswiez_nazwy();
    EXPECT_EQ(tabs().Tabs, QStringList({"003=nowa"}));
}

TEST_F(ProfileTabs, InsertingStopsAtTheMostProfilesAProjectHolds)
{
    // One below the limit of 250, so a last insertion is still offered. The handler returns a
    // request for the dialog, and at the limit it returns none and shows a notice instead.
    odcinki.resize(249);
    const auto insert = Dodajodcinek1Click();
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->caption, "Wstaw profil");
    EXPECT_EQ(insert->l_ProfileName_Tag, 1);
    EXPECT_TRUE(ui.fake.messages.empty());

    odcinki.resize(250);
    EXPECT_FALSE(Dodajodcinek1Click());
    EXPECT_EQ(ui.fake.texts("notice"),
              QStringList({QStringLiteral("Nie można dodać nowego profilu.\nMaksymalna ilość profili została osiągnięta [250].")}));

    // Renaming adds no profile, so it is still offered with the list full. The tag tells the two
    // uses of the dialog apart: 1 for inserting, 0 for renaming.
    const ProfileDialogRequest rename = mi_ChangeNameClick();
    EXPECT_EQ(rename.caption, QStringLiteral("Zmień nazwę"));
    EXPECT_EQ(rename.l_ProfileName_Tag, 0);
}

} // namespace
