/*
 * Checks how the panel's fields in Form1 are filled from the active profile and how the handlers
 * write an edited field back to that profile, to the project's offsets or to the drawing's
 * options. Assigning a field of Form1 runs no handler, so a test sets the field first and then
 * calls the handler itself. Outcomes are read from the shared globals (odcinki, aktywny_profil,
 * biezacy_projekt, topcje), from the log in calls and from the fake ui, which supplies the answers
 * to questions and records the texts. The fixture selects profile 2 before each test body, and
 * tests that shorten the list have to make index 0 active themselves.
 */
#include "mainwindow/tabs/profile_tabs_test_support.h"

#include "core/earthwork/statistics_extremes.h"
#include "core/queries/kept_choices.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/tabs/profile_panel.h"
#include "mainwindow/tabs/profile_panel_fields.h"
#include "mainwindow/tabs/profile_tabs.h"
#include "mainwindow/tabs/profile_tabs_filter.h"
#include "platform/number_format.h"

#include <algorithm>

namespace {

// Profile 2 shown, with two nodes so that its flows and recomputation have work to do.
class ProfilePanel : public ProfileTabsTest {
protected:
    // The base set-up must run first, since the profiles edited here have to exist already. The
    // flows 3 and 4 add up to the 7 that the flow tests expect, and node 0's dlug of 50 is the
    // length that the kept-distance test sees replaced.
    void SetUp() override
    {
        ProfileTabsTest::SetUp();
        // Cell (1, 1) holds the drawing's X scale. The value 1000 is what the panel falls back to
        // for a profile without a scale of its own.
        topcje.sag_DrawingProperties = StringGridState(4, 5);
        topcje.sag_DrawingProperties.set_cell(1, 1, "1000");
        odcinek &o = odcinki[2];
        o.wezly.resize(2);
        o.wezly[0].id = 1;
        o.wezly[1].id = 2;
        o.wezly[0].flow = 3.0;
        o.wezly[1].flow = 4.0;
        o.wezly[0].dlug = 50.0;
        tabs_odswiez(2);
        // Selecting the tab has itself logged calls and changed the panel, so the records are
        // emptied last and a test counts only what it causes.
        calls.clear();
        panel_changed = 0;
    }
    // The index is fixed and does not follow aktywny_profil. Once a test cuts odcinki down to one
    // profile this index is out of range, and shown_only() takes its place.
    odcinek &shown() { return odcinki[2]; }
    // The profile of a project cut down to the shown one.
    odcinek &shown_only() { return odcinki[0]; }
};

TEST_F(ProfilePanel, FillingShowsTheProfileOfTheSelectedTab)
{
    odcinek &o = shown();
    o.pl2r_wart = 0;
    o.poziom = 1;
    o.poziom_wart = 101.5;
    o.rownol = 1;
    o.rzedna = 2;
    o.stala = 0;
    o.stala_odleglosci = 1;
    o.networktype = QChar(0);
    o.startX = 12.25;
    o.startY = -3.0;
    o.startAngle = 30.0;
    biezacy_projekt.offx_profil = 7.5;
    // A value this small checks the exponent form of the output: the field shows 1E-6, not a
    // rounded 0.
    biezacy_projekt.offx_przekroj = 1e-6;
    // CR decides which pair the start fields stand for: 2 shows the profile's startX and startY, 1
    // the project's offx_profil and 3 its offx_przekroj. Only for 2 is the profile's angle of 30
    // shown; the other two give 0.
    Form1.CR = 2;
    przypisz_wartosci_z_odcinka_do_kontrolek();
    // A reference, not a copy, so the checks after each later filling see the new contents.
    const Form1State &f = Form1;
    EXPECT_FALSE(f.rb_FlowDirectionLR);
    EXPECT_TRUE(f.rb_FlowDirectionRL);
    EXPECT_TRUE(f.cb_CompareLevel);
    EXPECT_EQ(f.e_CompareLevel, "101.50");
    EXPECT_TRUE(f.cb_PipellTerrain);
    // A pipe parallel to the terrain (rownol is 1) locks the choice of the kept value, although
    // the choice itself is still shown.
    EXPECT_FALSE(rg_ManuallyValue_enabled());
    EXPECT_EQ(f.rg_PipeOrdinateMode, 2);
    EXPECT_EQ(f.rg_ManuallyValue, 0);
    EXPECT_EQ(f.rg_ManuallyValueDistance, 1);
    EXPECT_EQ(o.networktype, QChar('i')); // a profile without a type becomes "inny"
    EXPECT_EQ(f.cb_NetworkType, 6);
    EXPECT_EQ(f.e_StartX, "12.25");
    EXPECT_EQ(f.e_StartY, "-3");
    EXPECT_EQ(f.e_StartAngle, "30");
    EXPECT_EQ(panel_changed, 1);

    struct Case {
        int cr;
        QString x, y;
    };
    const Case views[] = {{1, "7.5", "0"}, {3, "1E-6", "0"}};
    for (const Case &c : views) {
        Form1.CR = c.cr;
        przypisz_wartosci_z_odcinka_do_kontrolek();
        EXPECT_EQ(f.e_StartX, c.x) << c.cr;
        EXPECT_EQ(f.e_StartY, c.y) << c.cr;
        EXPECT_EQ(f.e_StartAngle, "0") << c.cr;
    }
    Form1.CR = 4; // other views show nothing new
    Form1.e_StartX = "kept";
    przypisz_wartosci_z_odcinka_do_kontrolek();
    EXPECT_EQ(f.e_StartX, "kept");

    // An unknown letter is treated differently from a missing type: it selects no item, giving -1.
    o.networktype = 'x';
    przypisz_wartosci_z_odcinka_do_kontrolek();
    EXPECT_EQ(f.cb_NetworkType, -1);
}

// The panel stands for the active profile, whose recomputation reads its choices, also
// where no tab lists that profile: an undo or a redo of an edit of a profile that the
// filter hides makes it active without a tab. The panel kept the choices of the profile
// shown before (lengths kept), and the profile's lengths, given by its coordinates, stood
// until the saved project was opened again.
TEST_F(ProfilePanel, ThePanelShowsTheActiveProfileWhetherATabListsItOrNot)
{
    // Each choice of the shown profile differs from that of the hidden one, so a value left over
    // from profile 2 cannot pass for one of profile 4.
    shown().stala_odleglosci = 1;
    shown().stala = 2;
    shown().rzedna = 0;
    odcinek &hidden = odcinki[4];
    hidden.stala_odleglosci = 0;
    hidden.stala = 1;
    hidden.rzedna = 2;
    hidden.rownol = 1;
    // The first phrase leaves no tab at all, the second leaves the tab of profile 2. Neither lists
    // profile 4, which the assertion below makes sure of before the test goes on.
    for (const char *phrase : {"no profile", "p2"}) {
        SCOPED_TRACE(phrase);
        tabs_odswiez(2);
        przypisz_wartosci_z_odcinka_do_kontrolek();
        Form1.e_FilterPhrase = phrase;
        e_FilterPhraseChange();
        ASSERT_EQ(std::find(Form1.tab_profile.Profiles.begin(), Form1.tab_profile.Profiles.end(), 4),
                  Form1.tab_profile.Profiles.end());
        aktywny_profil = 4; // as an undo of an edit of profile 4 leaves it
        przypisz_wartosci_z_odcinka_do_kontrolek();
        EXPECT_EQ(Form1.rg_ManuallyValueDistance, 0);
        EXPECT_EQ(Form1.rg_ManuallyValue, 1);
        EXPECT_EQ(Form1.rg_PipeOrdinateMode, 2);
        EXPECT_TRUE(Form1.cb_PipellTerrain);
        // What the recomputation works with has to agree with the panel: 0 as profile 4 holds it,
        // not the 1 of profile 2.
        EXPECT_EQ(kept_choices(4, odcinki, aktywny_profil, Form1).kept_distance, 0);
        // Changing the phrase pressed the filter button. It has to be up again, or the next
        // round's rebuild would still be filtered and could not select profile 2.
        Form1.sb_TabsFilter.Down = false;
    }
}

TEST_F(ProfilePanel, TheXScaleFieldShowsTheDrawingsScaleUnlessTheProfileHasItsOwn)
{
    struct Case {
        uint8_t pskala;
        int32_t pskalax;
        QString shown;
    };
    // In the middle case the profile claims its own scale but holds 0, which counts as none: the
    // text falls back to the drawing's 1000 while the box stays ticked and the field enabled.
    const Case cases[] = {{0, 500, "1000"}, {1, 0, "1000"}, {1, 250, "250"}};
    for (const Case &c : cases) {
        shown().pskala = c.pskala;
        shown().pskalax = c.pskalax;
        przypisz_wartosci_z_odcinka_do_kontrolek();
        EXPECT_EQ(Form1.e_ProfileXScale, c.shown) << c.pskalax;
        EXPECT_EQ(Form1.cb_CustomXScale, c.pskala != 0);
        EXPECT_EQ(e_ProfileXScale_enabled(), c.pskala != 0);
    }
}

TEST_F(ProfilePanel, NetworkTypeAndFlowDirectionRedoTheFlowSums)
{
    struct Case {
        int item;
        QChar letter;
        uint8_t direction; // kierunek_sumowania with the flow from left to right
    };
    // No selected item (-1) is stored as 'i', the same as item 6. With the flow from left to
    // right, 'k' and 'm' sum in direction 1, 'w' and 'i' in direction 0.
    const Case cases[] = {{0, 'w', 0}, {1, 'k', 1}, {5, 'm', 1}, {6, 'i', 0}, {-1, 'i', 0}};
    for (const Case &c : cases) {
        calls.clear();
        Form1.cb_NetworkType = c.item;
        cb_NetworkTypeChange();
        EXPECT_EQ(shown().networktype, c.letter) << c.item;
        EXPECT_EQ(shown().kierunek_sumowania, c.direction) << c.item;
        EXPECT_TRUE(calls.contains("grid_changed")) << c.item; // the grid shows the new sums
        EXPECT_EQ(sg1_cells.node_rows(), 2) << c.item;
    }
    // Sewage sums from node 0 towards the end while the flow runs from left to right.
    Form1.cb_NetworkType = 1;
    cb_NetworkTypeChange();
    EXPECT_EQ(shown().wezly[1].sflow, 7.0);
    // The two radio buttons are separate booleans here, so both must be set by hand before the
    // click handler reads them.
    Form1.rb_FlowDirectionLR = false;
    Form1.rb_FlowDirectionRL = true;
    rb_FlowDirectionClick();
    EXPECT_EQ(shown().pl2r_wart, 0);
    EXPECT_EQ(shown().kierunek_sumowania, 0);
    // With the flow reversed the sum gathers at the other end: node 0 now carries 3 + 4 = 7.
    EXPECT_EQ(shown().wezly[0].sflow, 7.0);
    // This is a flag rather than a count: it is still 1 after all the edits above.
    EXPECT_EQ(zmiany_niezapisane, 1);
}

TEST_F(ProfilePanel, KeptValueAndDistanceAreKeptByTheProfileAfterRecomputing)
{
    Form1.rg_ManuallyValue = 1;
    Form1.rg_ManuallyValueDistance = 1;
    // The argument tells which group was clicked: false for the kept value, true for the kept
    // distance.
    rg_ManuallyValueClick(false);
    EXPECT_EQ(shown().stala, 1);
    EXPECT_EQ(shown().stala_odleglosci, 0); // only a click on the distance group takes it
    EXPECT_TRUE(cb_CalculateTerrainFromDepth_enabled());
    EXPECT_TRUE(calls.contains("nodes_changed 2 0")); // recomputed
    EXPECT_TRUE(calls.contains("column_colours_changed"));
    rg_ManuallyValueClick(true);
    EXPECT_EQ(shown().stala_odleglosci, 1);
    // With chainages kept the lengths follow them.
    shown().wezly[1].odl = 80.0;
    // Node 1's chainage of 80 now rules, so the length stored at node 0 changes from 50 to 80.
    rg_ManuallyValueClick(true);
    EXPECT_DOUBLE_EQ(shown().wezly[0].dlug, 80.0);

    // No click handler is called here: the enabled state is worked out from Form1 at the moment of
    // asking, so the new choice counts at once.
    Form1.rg_ManuallyValue = 2;
    EXPECT_FALSE(cb_CalculateTerrainFromDepth_enabled());
    Form1.rg_PipeOrdinateMode = 1;
    rg_PipeOrdinateModeClick();
    EXPECT_EQ(shown().rzedna, 1);
    // The earlier clicks logged the same entry, so without clearing the check below would pass
    // even if this handler did nothing.
    calls.clear();
    cb_CalculateTerrainFromDepthClick();
    EXPECT_TRUE(calls.contains("column_colours_changed"));
}

TEST_F(ProfilePanel, ParallelPipeAsksFirst)
{
    Form1.rg_ManuallyValue = 2;
    shown().stala = 2;
    // Refusing has to undo the tick, because the box is already set when the handler runs. The
    // profile's rownol and the kept value of 2 stay as they were.
    ui.fake.answers = {platform::Answer::No};
    Form1.cb_PipellTerrain = true;
    EXPECT_FALSE(cb_PipellTerrainClick(true)); // the grid takes no focus
    EXPECT_FALSE(Form1.cb_PipellTerrain);
    EXPECT_EQ(shown().rownol, 0);
    EXPECT_EQ(Form1.rg_ManuallyValue, 2);
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_EQ(ui.fake.texts("ask")[0],
              QStringLiteral("Obecne wartości spadku oraz zagłębienia zostaną utracone.\nKontynuować?"));

    // Accepting also moves the kept value from 2 to 1, in the panel and in the profile alike, and
    // then locks that group.
    ui.fake.answers = {platform::Answer::Yes};
    Form1.cb_PipellTerrain = true;
    EXPECT_TRUE(cb_PipellTerrainClick(true)); // the grid takes the focus
    EXPECT_EQ(shown().rownol, 1);
    EXPECT_EQ(Form1.rg_ManuallyValue, 1);
    EXPECT_EQ(shown().stala, 1);
    EXPECT_FALSE(rg_ManuallyValue_enabled());

    // Clearing the box asks nothing.
    Form1.cb_PipellTerrain = false;
    EXPECT_FALSE(cb_PipellTerrainClick(true));
    EXPECT_EQ(shown().rownol, 0);
    // Still two questions, one for each ticking; clearing the box added none.
    EXPECT_EQ(ui.fake.texts("ask").size(), 2);
}

TEST_F(ProfilePanel, NumberFieldsStoreTheirValue)
{
    struct Case {
        QString text;
        double stored;
    };
    // An empty text and a lone minus occur while a number is being typed, so they store 0 without
    // an error. Comma and point both serve as the decimal separator: "-3,25" gives -3.25.
    const Case cases[] = {{"", 0.0}, {"-", 0.0}, {"12.5", 12.5}, {"-3,25", -3.25}, {"7", 7.0}};
    for (const Case &c : cases) {
        // The odd starting value makes a stored 0 distinguishable from a handler that stored
        // nothing.
        shown().poziom_wart = 99.0;
        Form1.e_CompareLevel = c.text;
        e_CompareLevelChange(PanelField::e_CompareLevel);
        EXPECT_EQ(shown().poziom_wart, c.stored) << c.text.toStdString();
    }
    EXPECT_EQ(zmiany_niezapisane, 1);
    EXPECT_TRUE(Form1.a_ProjectSave.Enabled);

    // The malformed text leaves the 7 stored by the last case above, and the message quotes the
    // text as typed.
    Form1.e_CompareLevel = "12a";
    e_CompareLevelChange(PanelField::e_CompareLevel);
    EXPECT_EQ(shown().poziom_wart, 7.0);
    EXPECT_EQ(ui.fake.texts("error"), QStringList({"Niepoprawny format danych: \r\" 12a \""}));
}

TEST_F(ProfilePanel, NumbersBeyondTheMeasuresOfANetworkAreRefusedAsMalformed)
{
    Form1.CR = 0; // the start fields edit the profile's scheme start point
    // The limit is 1e15 in either direction. The third text is the first whole number above it,
    // and the check after the loop shows that 1e15 itself is accepted.
    for (const char *text : {"1e308", "-1E16", "1000000000000001"})
        for (const PanelField f : {PanelField::e_CompareLevel, PanelField::e_StartX, PanelField::e_StartY}) {
            // Emptied for each field, so that the comparison below proves exactly one error per
            // typing.
            ui.fake.messages.clear();
            shown().poziom_wart = 7.0;
            shown().startX = 5.0;
            shown().startY = -2.0;
            panel_field_left(); // each a typing of its own
            field_text(f) = text;
            e_CompareLevelChange(f);
            EXPECT_EQ(shown().poziom_wart, 7.0) << text;
            EXPECT_EQ(shown().startX, 5.0) << text;
            EXPECT_EQ(shown().startY, -2.0) << text;
            EXPECT_EQ(ui.fake.texts("error"),
                      QStringList({QStringLiteral("Niepoprawny format danych: \r\" %1 \"").arg(text)}));
        }
    Form1.e_CompareLevel = "1e15";
    e_CompareLevelChange(PanelField::e_CompareLevel);
    EXPECT_EQ(shown().poziom_wart, 1e15);
}

TEST_F(ProfilePanel, NumberFieldsFollowTheSystemSeparator)
{
    // Typing and showing differ: a point is still read as a decimal separator, while the panel
    // writes 1.5 back as 1,50 with the system's comma and two decimals.
    platform::set_decimal_separator(',');
    shown().poziom = 1; // the field edits the level while the profile has its own
    Form1.e_CompareLevel = "1.5";
    e_CompareLevelChange(PanelField::e_CompareLevel);
    EXPECT_EQ(shown().poziom_wart, 1.5);
    przypisz_wartosci_z_odcinka_do_kontrolek();
    EXPECT_EQ(Form1.e_CompareLevel, "1,50");
}

TEST_F(ProfilePanel, XScaleIsRoundedAndStoredOnlyWhileTheProfileHasItsOwn)
{
    // The profile has no scale of its own yet, so the typed number is ignored and pskalax remains
    // 0.
    Form1.e_ProfileXScale = "250.2";
    e_CompareLevelChange(PanelField::e_ProfileXScale);
    EXPECT_EQ(shown().pskalax, 0);
    Form1.cb_CustomXScale = true;
    cb_CustomXScaleClick();
    EXPECT_EQ(shown().pskala, 1);
    Form1.e_ProfileXScale = "250.2";
    e_CompareLevelChange(PanelField::e_ProfileXScale);
    EXPECT_EQ(shown().pskalax, 251); // rounded upward
    // The same text is now rounded to the nearest whole number: 250.2 gives 250 instead of 251.
    platform::set_euro_rounding(false);
    e_CompareLevelChange(PanelField::e_ProfileXScale);
    EXPECT_EQ(shown().pskalax, 250);
    // This is more than the 32-bit pskalax can hold (2147483647 at most), so it is refused with an
    // error and 250 stays.
    Form1.e_ProfileXScale = "99999999999";
    e_CompareLevelChange(PanelField::e_ProfileXScale);
    EXPECT_EQ(shown().pskalax, 250);
    EXPECT_EQ(ui.fake.texts("error").size(), 1);
}

TEST_F(ProfilePanel, StartFieldsStoreWhatTheViewEdits)
{
    // Pointers to members name the project's pair that a view edits. With nullptr the checks look
    // at the profile's startX and startY instead.
    struct Case {
        int cr;
        double projekt::*x; // nullptr: the profile's scheme start point
        double projekt::*y;
    };
    const Case cases[] = {{1, &projekt::offx_profil, &projekt::offy_profil},
                          {2, nullptr, nullptr},
                          {3, &projekt::offx_przekroj, &projekt::offy_przekroj},
                          {7, nullptr, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cr);
        // Both possible targets are reset in each round, so a value stored for the view before
        // cannot satisfy the checks.
        biezacy_projekt = projekt{};
        shown().startX = shown().startY = shown().startAngle = 0.0;
        Form1.CR = c.cr;
        Form1.e_StartX = "5.5";
        Form1.e_StartY = "-2";
        Form1.e_StartAngle = "45";
        for (PanelField f : {PanelField::e_StartX, PanelField::e_StartY, PanelField::e_StartAngle})
            e_CompareLevelChange(f);
        EXPECT_EQ(c.x ? biezacy_projekt.*c.x : shown().startX, 5.5);
        EXPECT_EQ(c.y ? biezacy_projekt.*c.y : shown().startY, -2.0);
        // View 7 edits the start point just as view 2 does, but not the angle: 45 is stored for
        // view 2 alone.
        EXPECT_EQ(shown().startAngle, c.cr == 2 ? 45.0 : 0.0);
    }
}

// Without a level of its own the panel shows the one the drawing works out for the
// profile, not the value the profile holds (which a preview used to overwrite); ticking
// the box keeps the level shown.
TEST_F(ProfilePanel, WithoutALevelOfItsOwnThePanelShowsTheWorkedOutOneAndTheBoxKeepsIt)
{
    shown().poziom = 0;
    shown().poziom_wart = 0.0;
    przypisz_wartosci_z_odcinka_do_kontrolek();
    // The expected text comes from the same function and options as the drawing, so the test does
    // not depend on a particular number.
    const QString worked_out = platform::format_f(poziom_porownawczy_profilu(2, odcinki, opcja_AODDependency, opcja_AODDistanceFrom));
    EXPECT_EQ(Form1.e_CompareLevel, worked_out);
    Form1.cb_CompareLevel = true;
    cb_CompareLevelClick();
    EXPECT_EQ(shown().poziom, 1);
    // Compared as formatted text, so that a level rounded to the decimals shown passes too.
    EXPECT_EQ(platform::format_f(shown().poziom_wart), worked_out);
    EXPECT_EQ(Form1.e_CompareLevel, worked_out);
}

TEST_F(ProfilePanel, ComparisonLevelGoesToEveryProfileWhenTheUserSaysYes)
{
    Form1.cb_CompareLevel = true;
    cb_CompareLevelClick();
    EXPECT_TRUE(e_CompareLevel_enabled());
    shown().poziom_wart = 95.0;
    // The answers are used up in order: the first exit is refused and leaves profile 0 without its
    // own level, the second is accepted and gives each profile both the flag and the value 95.
    ui.fake.answers = {platform::Answer::No, platform::Answer::Yes};
    e_CompareLevelExit();
    EXPECT_EQ(odcinki[0].poziom, 0);
    e_CompareLevelExit();
    for (const odcinek &o : odcinki) {
        EXPECT_EQ(o.poziom, 1);
        EXPECT_EQ(o.poziom_wart, 95.0);
    }
    EXPECT_EQ(ui.fake.texts("ask")[0],
              QStringLiteral("Czy przypisać tą wartość poziomu porównawczego do pozostałych profili?"));

    odcinki = {odcinki[2]};
    // The old index 2 would lie outside the shortened list.
    aktywny_profil = 0;
    e_CompareLevelExit(); // one profile: nothing to ask
    EXPECT_EQ(ui.fake.texts("ask").size(), 2);
}

TEST_F(ProfilePanel, LeavingTheXScaleOfTheOnlyProfileMakesItTheDrawingsScale)
{
    odcinki = {odcinki[2]};
    // Rebuilding the tabs also makes the one remaining profile, at index 0, the active one.
    tabs_odswiez(0);
    topcje.cb_Fit2Page = true;
    shown_only().pskala = 1;
    shown_only().pskalax = 200;
    Form1.cb_CustomXScale = true;
    calls.clear();
    // With a single profile its scale moves to the drawing without a question: 200 goes into cell
    // (1, 1), the profile's own flag and box are cleared, and fitting to the page is switched off.
    e_ProfileXScaleExit();
    EXPECT_TRUE(ui.fake.texts("ask").isEmpty());
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "200");
    EXPECT_FALSE(topcje.cb_Fit2Page);
    EXPECT_FALSE(Form1.cb_CustomXScale);
    EXPECT_EQ(shown_only().pskala, 0);
    EXPECT_EQ(Form1.e_ProfileXScale, "200");
    EXPECT_TRUE(calls.contains("grid_changed"));
}

TEST_F(ProfilePanel, LeavingTheXScaleWithMoreProfilesAsks)
{
    // Each profile starts with its own scale, so it shows whether an answer reaches the others: No
    // leaves both the flags and the drawing's 1000, Yes clears all the flags and makes 300 the
    // drawing's scale.
    for (odcinek &o : odcinki)
        o.pskala = 1;
    shown().pskalax = 300;
    ui.fake.answers = {platform::Answer::No};
    e_ProfileXScaleExit();
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "1000");
    EXPECT_EQ(odcinki[0].pskala, 1);

    ui.fake.answers = {platform::Answer::Yes};
    e_ProfileXScaleExit();
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "300");
    for (const odcinek &o : odcinki)
        EXPECT_EQ(o.pskala, 0);
    EXPECT_EQ(ui.fake.texts("ask").size(), 2);
}

// A profile's own scale of 0 stands for "none"; leaving the field used to write it into
// the options as the drawing's X scale 1:0.
TEST_F(ProfilePanel, AnXScaleOfZeroNeverBecomesTheDrawingsScale)
{
    odcinki = {odcinki[2]};
    tabs_odswiez(0);
    shown_only().pskala = 1;
    shown_only().pskalax = 0;
    e_ProfileXScaleExit();
    EXPECT_EQ(topcje.sag_DrawingProperties.cell(1, 1), "1000");
}

TEST_F(ProfilePanel, EnterInAFieldLeavesItOrRemakesThePreview)
{
    // The function only returns what Enter should lead to; moving the focus or remaking the
    // preview is left to the caller.
    EXPECT_EQ(panel_field_enter(PanelField::e_CompareLevel), PanelFieldEnter::focus_grid);
    EXPECT_EQ(panel_field_enter(PanelField::e_ProfileXScale), PanelFieldEnter::focus_grid);
    EXPECT_EQ(panel_field_enter(PanelField::e_StartAngle), PanelFieldEnter::remake_preview);
}

} // namespace
