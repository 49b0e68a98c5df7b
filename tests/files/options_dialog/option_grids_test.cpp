/*
 * Checks the editing rules behind the grids of the options dialog, from layers and bands to user
 * rules and the colour palette. Layers, text classes, crossings and units live in a
 * StringGridState, where cell() takes the column before the row, row 0 holds the titles and data
 * starts at row 1. Bands, line classes and rules live in global lists counted from 0, so the calls
 * that take a grid row reach element row - 1. Questions and messages go through the scripted ui_,
 * whose answers are set before the call.
 */
#include "files/options_dialog/option_grids.h"

#include "core/columns/column_model.h"
#include "core/state/topcje_state.h"
#include "files/rules/user_rules.h"
#include "files/settings/settings_test_support.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"

namespace {

class OptionGridsTest : public SettingsTest {
protected:
    // Layers "0" (the base), "A" and "B".
    StringGridState three_layers()
    {
        // A copy, so topcje keeps its own layers. Row 1 comes along as the base layer; the cells
        // are number, name, colour, line type, pen width and lock.
        StringGridState grid = topcje.sag_Layers;
        grid.set_row_count(4);
        grid.set_row(2, {"2", "A", "3", "CONTINUOUS", "1", off});
        grid.set_row(3, {"3", "B", "5", "DASH", "1", off});
        return grid;
    }
    static dane_pod_profil band(const QString &klucz, const QString &opis)
    {
        dane_pod_profil b;
        b.klucz = klucz;
        b.opis = opis;
        return b;
    }
};

} // namespace

TEST_F(OptionGridsTest, LayerKeysAddInsertAndDeleteButNeverTheBaseLayer)
{
    StringGridState grid = three_layers();
    grid.Row = 3;
    EXPECT_TRUE(layer_key(grid, GridKey::down)); // on the last row: a new row with an open lock
    ASSERT_EQ(grid.row_count(), 5);
    EXPECT_EQ(grid.row(4), QStringList({"4", "", "", "", "", off}));

    // Neither key works on row 1: deleting would remove the base layer and inserting would push it
    // out of first place.
    grid.Row = 1;
    EXPECT_FALSE(layer_key(grid, GridKey::del));
    EXPECT_FALSE(layer_key(grid, GridKey::insert));
    EXPECT_EQ(grid.row_count(), 5);
    EXPECT_EQ(grid.cell(1, 1), "0");

    // The insertion pushes A to row 3 and B to row 4, and the first column is numbered afresh.
    // Deleting row 3 removes A, so B moves up and becomes number 3.
    grid.Row = 2;
    EXPECT_TRUE(layer_key(grid, GridKey::insert));
    EXPECT_EQ(grid.cell(1, 3), "A");
    EXPECT_EQ(grid.cell(0, 3), "3"); // numbers written again
    grid.Row = 3;
    EXPECT_TRUE(layer_key(grid, GridKey::del));
    EXPECT_EQ(grid.cell(1, 3), "B");
    EXPECT_EQ(grid.cell(0, 3), "3");
}

TEST_F(OptionGridsTest, LayerCellsTakeOnlyTheirCharactersAndEmptiedCellsTheirDefaults)
{
    EXPECT_TRUE(layer_char_allowed(1, 'a'));
    EXPECT_TRUE(layer_char_allowed(1, '$'));
    EXPECT_FALSE(layer_char_allowed(1, ' '));
    EXPECT_FALSE(layer_char_allowed(1, QChar(0x0105))); // ą
    EXPECT_TRUE(layer_char_allowed(2, '7'));
    EXPECT_FALSE(layer_char_allowed(2, 'x'));
    EXPECT_FALSE(layer_char_allowed(4, '.'));
    // Code 8 is Backspace, which has to pass even in a digits column, or a typed digit could not
    // be taken back.
    EXPECT_TRUE(layer_char_allowed(4, QChar(8)));

    StringGridState grid = three_layers();
    for (int col : {2, 4, 5})
        grid.set_cell(col, 2, QString());
    for (int col : {2, 4, 5})
        layer_finish_edit(grid, col, 2);
    EXPECT_EQ(grid.row(2), QStringList({"2", "A", "1", "CONTINUOUS", "1", off}));
}

TEST_F(OptionGridsTest, DraggedLayersAreNumberedAgainAndTheBaseLayerStaysFirst)
{
    StringGridState grid = three_layers();
    // B keeps its colour and line type but takes number 2, and A slides down to 3. The second move
    // aims at row 1 and is not carried out.
    layer_move(grid, 3, 2);
    EXPECT_EQ(grid.row(2), QStringList({"2", "B", "5", "DASH", "1", off}));
    EXPECT_EQ(grid.row(3), QStringList({"3", "A", "3", "CONTINUOUS", "1", off}));
    layer_move(grid, 2, 1);
    EXPECT_EQ(grid.cell(1, 1), "0");
}

TEST_F(OptionGridsTest, LeavingTheLayersColoursNamedRowsAndDropsEmptyOnes)
{
    StringGridState grid = three_layers();
    grid.set_cell(2, 2, QString());                              // named, no colour
    grid.set_row(3, {"3", "", "", "CONTINUOUS", "1", off}); // neither
    // A name without a colour gets colour 1; a row with neither goes, even with a line type and
    // width in it, so 4 rows become 3.
    layer_leave(grid);
    EXPECT_EQ(grid.row_count(), 3);
    EXPECT_EQ(grid.cell(2, 2), "1");
}

TEST_F(OptionGridsTest, ADashedLineTypeSetsThePenWidthTheContinuousOneLeavesIt)
{
    StringGridState grid = three_layers();
    grid.Row = 2;
    grid.set_cell(4, 2, "5");
    // The number is a place in the list of line types, and the current row takes the type. Width 5
    // outlasts CONTINUOUS but becomes 1 with DOT.
    layer_set_line_type(grid, 0);
    EXPECT_EQ(grid.cell(3, 2), "CONTINUOUS");
    EXPECT_EQ(grid.cell(4, 2), "5");
    layer_set_line_type(grid, 2);
    EXPECT_EQ(grid.cell(3, 2), "DOT");
    EXPECT_EQ(grid.cell(4, 2), "1");
}

TEST_F(OptionGridsTest, TextClassCellsGetTheirDefaultsAndTheWidthItsPercent)
{
    StringGridState &grid = topcje.sag_Fonts;
    // Column, typed text and text kept. In column 4 "85" gains a percent sign while "60%" gets no
    // second one; the sign itself cannot be typed, as the check on font_char_allowed below shows.
    const struct {
        int col;
        const char *typed;
        const char *kept;
    } cases[] = {{1, "", "19"}, {2, "", "1"}, {3, "", "4"}, {4, "", "70%"}, {4, "85", "85%"}, {4, "60%", "60%"},
                 {1, "25", "25"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        grid.set_cell(c.col, 2, c.typed);
        font_finish_edit(grid, c.col, 2);
        EXPECT_EQ(grid.cell(c.col, 2), c.kept);
    }
    EXPECT_FALSE(font_char_allowed('a'));
    EXPECT_FALSE(font_char_allowed('%'));
    EXPECT_TRUE(font_char_allowed('5'));
}

TEST_F(OptionGridsTest, CrossingColoursKeepOneRowAndAtMostNinetyNineMedia)
{
    StringGridState &grid = topcje.sag_CrossingsFonts;
    grid.set_row(1, {"gaz", on, "2"});
    grid.Row = 1;
    EXPECT_TRUE(crossing_key(grid, GridKey::del)); // the only row is emptied, not removed
    EXPECT_EQ(grid.row_count(), 2);
    EXPECT_EQ(grid.row(1), QStringList({"", off, "1"}));

    EXPECT_TRUE(crossing_key(grid, GridKey::down));
    EXPECT_EQ(grid.row_count(), 3);
    EXPECT_EQ(grid.row(2), QStringList({"", off, "1"}));
    // The row count includes the titles, so the last row is one less. At the limit both ways of
    // adding are refused, while deleting still works.
    grid.set_row_count(max_crossing_grid_rows);
    grid.Row = max_crossing_grid_rows - 1;
    EXPECT_FALSE(crossing_key(grid, GridKey::down));
    EXPECT_FALSE(crossing_key(grid, GridKey::insert));
    EXPECT_EQ(grid.row_count(), max_crossing_grid_rows);
    EXPECT_TRUE(crossing_key(grid, GridKey::del));
    EXPECT_EQ(grid.row_count(), max_crossing_grid_rows - 1);

    grid.set_cell(1, 1, QString());
    grid.set_cell(2, 1, QString());
    crossing_finish_edit(grid, 1, 1);
    crossing_finish_edit(grid, 2, 1);
    EXPECT_EQ(grid.cell(1, 1), off);
    EXPECT_EQ(grid.cell(2, 1), "1");
    EXPECT_TRUE(crossing_char_allowed(0, 'x'));
    EXPECT_FALSE(crossing_char_allowed(2, 'x'));
}

TEST_F(OptionGridsTest, BandsInsertAtTheCurrentRowHideBuiltInsAndAskBeforeRemovingUserBands)
{
    wiersze_pod_profilem = {band("teren", "Teren"), band("user", "Moja")};
    title_add(0, false);
    ASSERT_EQ(wiersze_pod_profilem.size(), 3u);
    // Taken after title_add, since an insertion may move the elements and leave an older reference
    // dangling.
    const dane_pod_profil &added = wiersze_pod_profilem[0];
    EXPECT_EQ(added.klucz, "user");
    EXPECT_EQ(added.widoczny, 1);
    EXPECT_EQ(added.flaga2, 1);
    EXPECT_EQ(added.flaga1, 0);
    EXPECT_EQ(added.precyzja, 2);
    EXPECT_EQ(added.wysokosc, 100);
    EXPECT_TRUE(added.opis.isEmpty());
    EXPECT_EQ(wiersze_pod_profilem[1].klucz, "teren");

    wiersze_pod_profilem[1].widoczny = 1;
    EXPECT_TRUE(title_delete(1)); // built in: hidden, no question
    EXPECT_EQ(wiersze_pod_profilem.size(), 3u);
    EXPECT_EQ(wiersze_pod_profilem[1].widoczny, 0);
    EXPECT_TRUE(ui_.fake.texts("ask").isEmpty());

    // Used in order: the first title_delete(2) meets No and keeps the band, the second meets Yes
    // and removes it.
    ui_.fake.answers = {platform::Answer::No, platform::Answer::Yes};
    EXPECT_FALSE(title_delete(2));
    EXPECT_EQ(wiersze_pod_profilem.size(), 3u);
    EXPECT_TRUE(title_delete(2));
    EXPECT_EQ(wiersze_pod_profilem.size(), 2u);
    EXPECT_TRUE(ui_.fake.texts("ask").at(0).contains("Moja"));

    title_add(99, false); // past the end: at the end
    EXPECT_EQ(wiersze_pod_profilem.size(), 3u);
}

TEST_F(OptionGridsTest, BandSwitchesHeightsAndMoves)
{
    wiersze_pod_profilem = {band("teren", "Teren"), band("user", "Moja"), band("user", "Trzecia")};
    // Row 1 is element 0; column 5 switches flaga2 and column 8 flaga3. While flaga2 is set,
    // flaga3 is refused with a notice; once column 5 has cleared it, the same call succeeds.
    wiersze_pod_profilem[0].flaga2 = 1;
    EXPECT_FALSE(band_toggle(1, 8)); // "Łącz" refused while "Węzeł" is on
    EXPECT_EQ(wiersze_pod_profilem[0].flaga3, 0);
    EXPECT_EQ(ui_.fake.texts("notice").size(), 1u);
    EXPECT_TRUE(band_toggle(1, 5));
    EXPECT_TRUE(band_toggle(1, 8));
    EXPECT_EQ(wiersze_pod_profilem[0].flaga3, 1);

    // Column 7 is the height: "80%" is stored as the number 80. "8a%" and "300" each bring an
    // error and leave the 80 in place.
    EXPECT_TRUE(band_finish_edit(2, 7, "80%"));
    EXPECT_EQ(wiersze_pod_profilem[1].wysokosc, 80);
    EXPECT_FALSE(band_finish_edit(2, 7, "8a%"));
    EXPECT_FALSE(band_finish_edit(2, 7, "300"));
    EXPECT_EQ(wiersze_pod_profilem[1].wysokosc, 80);
    EXPECT_EQ(ui_.fake.texts("error").size(), 2u);
    EXPECT_TRUE(band_finish_edit(2, 2, "Nowy opis"));
    EXPECT_EQ(wiersze_pod_profilem[1].opis, "Nowy opis");

    band_move(3, 1);
    EXPECT_EQ(wiersze_pod_profilem[0].opis, "Trzecia");
    EXPECT_EQ(wiersze_pod_profilem[1].opis, "Teren");
    band_set_precision(1, 7);
    EXPECT_EQ(wiersze_pod_profilem[0].precyzja, 7);
}

TEST_F(OptionGridsTest, LineClassesAddedAtTheEndAndOnlyUserClassesDeleted)
{
    reset_definicje_linii();
    line_add(0, true);
    ASSERT_EQ(int(definicje_linii.size()), fixed_line_class_count + 1);
    const linia_def &added = definicje_linii.back();
    EXPECT_EQ(added.rysuj, 1);
    EXPECT_EQ(added.profile, "a");
    EXPECT_EQ(added.warstwa, "0");
    EXPECT_EQ(added.kolor, 1);
    EXPECT_EQ(added.flaga, 0);

    // A Yes is ready, yet class 3 stays, because the elements below fixed_line_class_count are
    // built in. The first index past them is the class just added.
    ui_.fake.answers = {platform::Answer::Yes};
    EXPECT_FALSE(line_delete(3));
    EXPECT_TRUE(line_delete(fixed_line_class_count));
    EXPECT_EQ(int(definicje_linii.size()), fixed_line_class_count);

    // Row 2 is element 1 here, whereas line_delete takes the index itself. Emptied cells get the
    // values of a new class, colour 1 and layer "0".
    line_finish_edit(2, 2, QString());
    EXPECT_EQ(definicje_linii[1].kolor, 1);
    line_finish_edit(2, 2, "300"); // stored as typed
    EXPECT_EQ(definicje_linii[1].kolor, 300);
    line_finish_edit(2, 3, QString());
    EXPECT_EQ(definicje_linii[1].warstwa, "0");
    const uint8_t drawn = definicje_linii[0].rysuj;
    EXPECT_TRUE(line_toggle(1, 1));
    EXPECT_NE(definicje_linii[0].rysuj, drawn);
}

TEST_F(OptionGridsTest, ALineClassTakesTheKeyAndTitleOfTheChosenBand)
{
    reset_definicje_linii();
    line_add(0, true);
    wiersze_pod_profilem = {band("user", "Pierwsza"), band("teren", "Teren"), band("user", "Druga")};
    wiersze_pod_profilem[2].klucz = "user";
    // The built-in band is left out, and so is the band at index 0, though its key is "user" too.
    EXPECT_EQ(zaladuj_nazwy_linii(), QStringList({"Druga"}));
    // The title is matched without regard to letter case, and the class gets the band's own
    // spelling.
    line_set_band(first_user_line_row, "druga");
    EXPECT_EQ(definicje_linii.back().nazwa, "Druga");
    EXPECT_EQ(definicje_linii.back().klucz, "user");
}

TEST_F(OptionGridsTest, ANewRuleIsOnForAllNetworksInALightColour)
{
    for (int i = 0; i < 20; ++i)
        rule_add(0, true);
    for (const rule_def &rule : reguly_uzytkownika) {
        EXPECT_EQ(rule.aktywna, 1);
        EXPECT_EQ(rule.media, "a");
        for (int shift : {0, 8, 16}) {
            const int component = int((rule.kolor >> shift) & 0xFF);
            EXPECT_GE(component, 120);
            EXPECT_LE(component, 254);
        }
    }
    reguly_uzytkownika.clear();
    rule_finish_edit(1, 3, "Za płytko"); // the first edit of an empty list makes the rule
    ASSERT_EQ(reguly_uzytkownika.size(), 1u);
    EXPECT_EQ(reguly_uzytkownika[0].komunikat, "Za płytko");
    ui_.fake.answers = {platform::Answer::Yes};
    EXPECT_TRUE(rule_delete(0));
    EXPECT_TRUE(reguly_uzytkownika.empty());
}

TEST_F(OptionGridsTest, TheNetworkFilterRoundTripsThroughTheTicks)
{
    const auto ticked = [](const QString &filter) {
        QString letters;
        const auto checks = media_checks(filter);
        for (int i = 0; i < media_count; ++i)
            if (checks[size_t(i)])
                letters += "wkdgcmi"[i];
        return letters;
    };
    // Both "a" and an empty filter tick everything. Empty parts and the unknown x are skipped, so
    // "w,,x,i," leaves ticks 0 and 6, w and i.
    EXPECT_EQ(ticked("w,k,"), "wk");
    EXPECT_EQ(ticked("a"), "wkdgcmi");
    EXPECT_EQ(ticked(""), "wkdgcmi");
    EXPECT_EQ(ticked("w,,x,i,"), "wi");

    std::array<bool, media_count> checks{};
    // No tick gives an empty filter, which media_checks reads as all networks, so this one state
    // does not survive the round trip.
    EXPECT_EQ(media_filter(checks), "");
    checks[3] = checks[6] = true; // gazociąg, inny
    EXPECT_EQ(media_filter(checks), "g,i,");
    checks.fill(true);
    EXPECT_EQ(media_filter(checks), "a");
}

TEST_F(OptionGridsTest, UnitChoicesReachTheRowsOfTheirColumns)
{
    topcje.sag_DataTable.set_row_count(28);
    topcje.sag_DataTable.set_col_count(6);
    data_table_set_gradient_unit(1);
    data_table_set_flow_unit(1, 3);
    for (int slot = 0; slot < 27; ++slot) {
        // The code is the value modulo 100, so the hundreds do not count here. Rows are found
        // through kolejnosc_kolumn; slot 0 is row 1, below the titles.
        const int code = kolejnosc_kolumn[GridSlot(uint8_t(slot))] % 100;
        const QString unit = topcje.sag_DataTable.cell(3, slot + 1);
        if (code == int(to_index(ColumnCode::spad)))
            EXPECT_EQ(unit, "‰");
        else if (code == int(to_index(ColumnCode::flow)) || code == int(to_index(ColumnCode::sflow)))
            EXPECT_EQ(unit, "dm3/s");
        else
            EXPECT_TRUE(unit.isEmpty());
    }
}

TEST_F(OptionGridsTest, PaletteCellsNumberTheColourIndex)
{
    // The ranges join without a gap: main colours end at 9, the 24 by 10 palette cells run from 10
    // to 249 and the greys end at 255.
    EXPECT_EQ(main_colour_index(0), 1);
    EXPECT_EQ(main_colour_index(8), 9);
    EXPECT_EQ(palette_colour_index(0, 0), 10);
    EXPECT_EQ(palette_colour_index(23, 9), 249);
    EXPECT_EQ(grey_colour_index(5), 255);
}
