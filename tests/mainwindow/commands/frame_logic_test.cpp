/*
 * Checks the small decisions behind the main window's frame as plain functions, with no window
 * created. They cover which parts each page shows, how keys move the preview's anchor and when
 * they may do so, the window caption and the address of the update page. For panning, a key is
 * first turned into a PanKey, and that, the Ctrl state and the page size give the new anchor.
 */
#include "core/model/project_state.h"
#include "files/language/language.h"
#include "mainwindow/commands/keyboard_panning.h"
#include "mainwindow/commands/page_frame.h"
#include "mainwindow/startup/update_page.h"

#include "qt_gtest_printers.h"

#include <gtest/gtest.h>

#include <QUrlQuery>

namespace {

using Page = Form1State::Page;

TEST(PageFrame, EachPageShowsItsOwnToolBarAndCommands)
{
    // The flags are filled by position, in the order of the column heads below, so reordering the
    // fields of PageFrame would silently change what the rows mean.
    struct Case {
        Page page;
        PageFrame frame;
    };
    //                                    data   preview focus  panel  info
    const Case cases[] = {
        {Page::ts_Data, {true, false, false, true, false}},
        {Page::ts_DrawingPreview, {false, true, true, true, false}},
        {Page::ts_InfoTable, {false, false, false, false, true}},
        {Page::ts_SewageTreatmentPlant, {false, false, false, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        EXPECT_EQ(page_frame(c.page), c.frame);
    }
}

TEST(KeyboardPanning, OnlyThePanningKeysCount)
{
    EXPECT_EQ(pan_key(Qt::Key_Left), PanKey::Left);
    EXPECT_EQ(pan_key(Qt::Key_PageDown), PanKey::PageDown);
    EXPECT_FALSE(pan_key(Qt::Key_Home));
    EXPECT_FALSE(pan_key(Qt::Key_A));
}

TEST(KeyboardPanning, StepsOfTheKeys)
{
    struct Case {
        PanKey key;
        bool ctrl;
        QPoint expected;
    };
    // Arrows move the anchor by 10, or by 100 with Ctrl: Left takes x from 200 to 210 or 300. Page
    // keys move it by 400 when 450 is passed, and Ctrl makes no difference to them. Left and Up
    // raise the coordinate, Right and Down lower it.
    const QPoint start(200, 300);
    const Case cases[] = {
        {PanKey::Left, false, {210, 300}},  {PanKey::Left, true, {300, 300}},
        {PanKey::Right, false, {190, 300}}, {PanKey::Right, true, {100, 300}},
        {PanKey::Up, false, {200, 310}},    {PanKey::Down, true, {200, 200}},
        {PanKey::PageUp, false, {200, 700}}, {PanKey::PageDown, true, {200, -100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(moved_anchor(start, c.key, c.ctrl, 450), c.expected);
    }
}

TEST(KeyboardPanning, PageDownTwiceOnAPageOf450LowersTheAnchorBy800)
{
    // Each result is the next start: 0, -400, -800. The anchor is not held at zero.
    QPoint skok(0, 0);
    skok = moved_anchor(skok, PanKey::PageDown, false, 450);
    skok = moved_anchor(skok, PanKey::PageDown, false, 450);
    EXPECT_EQ(skok.y(), -800);
}

TEST(KeyboardPanning, AppliesOnlyWithThePreviewShownTheWindowActiveAndThePanelHidden)
{
    // One object is changed step by step, and each flag is put back before the next one is tried,
    // so every refusal has a single cause.
    PanConditions c;
    c.preview_page_shown = true;
    c.main_window_active = true;
    EXPECT_TRUE(panning_applies(c));
    c.side_panel_shown = true;
    EXPECT_FALSE(panning_applies(c));
    c.side_panel_shown = false;
    c.main_window_active = false;
    EXPECT_FALSE(panning_applies(c));
    c.main_window_active = true;
    c.preview_page_shown = false;
    EXPECT_FALSE(panning_applies(c));
    // An active preview window is enough although the preview page is not shown.
    c.preview_window_active = true;
    EXPECT_TRUE(panning_applies(c));
}

TEST(KeyboardPanning, UnitFactorIsTenToTheUnitsIndex)
{
    EXPECT_DOUBLE_EQ(pan_unit_factor(0), 1.0);
    EXPECT_DOUBLE_EQ(pan_unit_factor(3), 1000.0);
    EXPECT_DOUBLE_EQ(pan_unit_factor(6), 1e6);
    // Before the options are read no unit is chosen; a zero factor would stop the pan.
    EXPECT_DOUBLE_EQ(pan_unit_factor(-1), 1.0);
}

TEST(MainCaption, UntitledAndNamedProjects)
{
    EXPECT_EQ(main_window_caption("Trasomat", ""), "___Trasomat___");
    EXPECT_EQ(main_window_caption("Trasomat", "/home/u/projekty/ul. Polna.trs"),
              "___Trasomat___ - ul. Polna.trs");
    // A backslash ends the folder part as well as a slash does, whatever system the test runs on.
    // The extension stays, and a bare file name is used whole.
    EXPECT_EQ(main_window_caption("Profilo", "C:\\dane\\siec.trs"), "___Profilo___ - siec.trs");
    EXPECT_EQ(main_window_caption("Trasomat", "siec.trs"), "___Trasomat___ - siec.trs");
}

TEST(UpdatePage, CarriesTheVersionInItsQuery)
{
    const QUrl url = update_page_url("2026.08");
    EXPECT_TRUE(url.path().endsWith("/index.php"));
    // The query is parsed, not compared as text, so the order of its items is free.
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue("tresc"), "vers");
    EXPECT_EQ(query.queryItemValue("nr"), "2026.08");
}

} // namespace
