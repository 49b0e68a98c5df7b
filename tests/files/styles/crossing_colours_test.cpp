/*
 * Checks how crossing colours travel between settings files, the grid `sag_CrossingsFonts` and the
 * list `media_kolizji`, and how a medium is matched to its row. Most tests fill the grid or write
 * a file, run the reader or a writer, then compare the grid, the list and the stored keys. Grid
 * and list must stay in step: grid row n belongs to list entry n - 1, as row 0 is not a data row.
 * The row lookup takes its lists as arguments, so its test needs no fixture.
 */
#include "files/settings/settings_test_support.h"
#include "trasomat_paths.h"

#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "files/styles/crossing_colours.h"
#include "platform/ini_file.h"

namespace {

class CrossingColoursTest : public SettingsTest {
protected:
    CrossingColoursTest()
    {
        // Some tests point `plik_jezyka` at a real language file, so the language state is reset
        // on both sides of each test.
        reset_language_state();
        // The section name ends in the chosen language, hence `CrossingColors_polski` in the files
        // below.
        topcje.cb_Language = 1; // polski
    }
    ~CrossingColoursTest() override { reset_language_state(); }

    void read(const QString &name, const char *mode = "opcje") { ASSERT_TRUE(czytaj_opcje(path(name), mode)); }
    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
};

// The grid's data rows, one "medium|mark|colour" text each.
QStringList grid_rows()
{
    QStringList rows;
    const StringGridState &grid = topcje.sag_CrossingsFonts;
    for (int row = 1; row < grid.row_count(); ++row)
        rows << grid.row(row).join("|");
    return rows;
}

// Fills the grid only; `media_kolizji` keeps its old entries until a reading rebuilds it or the
// test sets it.
void set_rows(const QList<QStringList> &rows)
{
    StringGridState &grid = topcje.sag_CrossingsFonts;
    // One row more than the data, for row 0: three media make a grid of four rows.
    grid.set_row_count(static_cast<int>(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i)
        grid.set_row(i + 1, rows[i]);
}

} // namespace

TEST_F(CrossingColoursTest, TheLanguageFileGivesTheColoursWhenTheSettingsLackThem)
{
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/polski.lng";
    // No such file exists in the temporary folder, yet the reading succeeds and the seven rows
    // come from the language file.
    read("nofile.ini");
    ASSERT_EQ(grid_rows().size(), 7);
    EXPECT_EQ(grid_rows()[0], "woda|" + off + "|5");
    EXPECT_EQ(grid_rows()[6], "drenaż|" + off + "|3");
    EXPECT_EQ(media_kolizji.size(), 7);
    EXPECT_EQ(media_kolizji[6], "drenaż");
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(CrossingColoursTest, RowsRoundTripAndMediaAreFoldedToLowerCaseAToZOnly)
{
    // The third medium contains ¤, which also parts the fields of a stored row, so it comes back
    // whole only if that extra mark is not taken for a field's end.
    set_rows({{"WODA", on, "5"}, {"Gaz ŁÓDŹ", off, "256"}, {"a¤b", on, "0"}});
    for (const char *writer : {"whole file", "key by key"}) {
        SCOPED_TRACE(writer);
        if (QString(writer) == "whole file")
            ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
        else
            ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
        // Cuts the grid to one data row and empties the list, so the later rows and the media can
        // match only if the reading restores them.
        topcje.sag_CrossingsFonts.set_row_count(2);
        media_kolizji.clear();
        read("trasomat.ini");
        EXPECT_EQ(grid_rows(), QStringList({"WODA|" + on + "|5", "Gaz ŁÓDŹ|" + off + "|256", "a¤b|" + on + "|0"}));
        // Only the letters A to Z are folded: in "Gaz ŁÓDŹ" the G and the D change while Ł, Ó and
        // Ź stay. The grid keeps the medium as typed.
        EXPECT_EQ(media_kolizji, QStringList({"woda", "gaz ŁÓdŹ", "a¤b"}));
    }
    EXPECT_EQ(document("trasomat.ini").value("CrossingColors_polski", "1"), "WODA¤1¤5");
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(CrossingColoursTest, RowsWithoutAMediumAreLeftOutAndTheKeysStayConsecutive)
{
    // The blank middle row takes no number, so gaz is stored under 2 and not 3. A gap would
    // matter, since the reading stops at the first missing number.
    set_rows({{"woda", on, "5"}, {"", off, "7"}, {"gaz", off, "2"}});
    ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
    const platform::IniDocument written = document("trasomat.ini");
    EXPECT_EQ(written.keys("CrossingColors_polski"), QStringList({"1", "2"}));
    EXPECT_EQ(written.value("CrossingColors_polski", "2"), "gaz¤0¤2");
    read("trasomat.ini");
    EXPECT_EQ(grid_rows(), QStringList({"woda|" + on + "|5", "gaz|" + off + "|2"}));
}

// An empty value between two rows used to put the next medium into a grid row that had
// not been added, while media_kolizji took it one place earlier: colours went to the
// wrong media.
TEST_F(CrossingColoursTest, AnEmptyValueBetweenRowsKeepsGridAndMediaInStep)
{
    // Key 2 is there but empty, so it is passed over and key 3 is still read. Key 4 is missing,
    // which ends the reading, so prąd under key 5 is not taken.
    write_text("trasomat.ini", "[CrossingColors_polski]\r\n1=woda¤0¤5\r\n2=\r\n3=gaz¤1¤2\r\n5=prąd¤0¤1\r\n");
    read("trasomat.ini");
    EXPECT_EQ(grid_rows(), QStringList({"woda|" + off + "|5", "gaz|" + on + "|2"}));
    EXPECT_EQ(media_kolizji, QStringList({"woda", "gaz"}));
}

TEST_F(CrossingColoursTest, AnEmptySectionEmptiesTheGridAndIsWrittenBackEmpty)
{
    // The language file has seven rows to offer, so this shows that a section that is present but
    // empty counts as the user's choice and is not filled from there.
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/polski.lng";
    set_rows({{"woda", on, "5"}, {"gaz", off, "2"}});
    write_text("trasomat.ini", "[CrossingColors_polski]\r\n");
    read("trasomat.ini");
    // The emptied grid still has row 0 and one blank data row, whose three empty cells join to
    // "||".
    EXPECT_EQ(topcje.sag_CrossingsFonts.row_count(), 2);
    EXPECT_EQ(grid_rows(), QStringList({"||"}));
    EXPECT_TRUE(media_kolizji.isEmpty());

    // This file is not read, so the grid is still empty when it is saved. Both old keys must go
    // but the section must stay, or the next reading would fall back to the language file.
    write_text("trasomat.ini", "[CrossingColors_polski]\r\n1=a¤0¤1\r\n2=b¤0¤1\r\n[inne]\r\nlang=1\r\n");
    ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
    EXPECT_TRUE(document("trasomat.ini").has_section("CrossingColors_polski"));
    EXPECT_TRUE(document("trasomat.ini").keys("CrossingColors_polski").isEmpty());
}

TEST_F(CrossingColoursTest, MalformedRowsAreSkippedOrGetTheByLayerColourWithOneWarning)
{
    // Row 1 has no colour field and is dropped. Row 2's "red" is no number and row 3's 300 is out
    // of range, so both get 256. Row 4's " 6 " is trimmed to 6 and is not reported.
    write_text("trasomat.ini", "[CrossingColors_polski]\r\n1=woda¤0\r\n2=gaz¤1¤red\r\n3=prąd¤0¤300\r\n"
                               "4=ciepło¤0¤ 6 \r\n");
    read("trasomat.ini");
    EXPECT_EQ(grid_rows(), QStringList({"gaz|" + on + "|256", "prąd|" + off + "|256", "ciepło|" + off + "|6"}));
    EXPECT_EQ(media_kolizji.size(), 3);
    ASSERT_EQ(warnings().size(), 1);
    for (const char *key : {"CrossingColors_polski/1", "CrossingColors_polski/2", "CrossingColors_polski/3"})
        EXPECT_TRUE(warnings()[0].contains(key)) << key;
    EXPECT_FALSE(warnings()[0].contains("CrossingColors_polski/4"));
}

TEST_F(CrossingColoursTest, AProjectFileNeverChangesTheColours)
{
    // The section matches the language in force, so only the "plik" mode keeps gaz out. Grid and
    // list are both set by hand to show that neither is touched.
    set_rows({{"woda", on, "5"}});
    media_kolizji = {"woda"};
    write_text("p.trs", "[CrossingColors_polski]\r\n1=gaz¤0¤2\r\n");
    read("p.trs", "plik");
    EXPECT_EQ(grid_rows(), QStringList({"woda|" + on + "|5"}));
    EXPECT_EQ(media_kolizji, QStringList({"woda"}));
}

// A medium finds its row in any letter case, else the row numbered as its row in another
// language's list when the rows in force reach that far; else none (0).
TEST(CrossingColourRow, AMediumFindsItsRowInAnyCaseOrTheRowOfItsNumberInAnotherLanguage)
{
    const QStringList media{"woda", "kanalizacja", "gaz", QString::fromUtf8("ciepłownictwo")};
    const std::vector<QStringList> others{{"water", "sewer", "gas", "district heating", "drainage"}};
    struct Case {
        const char *medium;
        int row;
    };
    // "gas" is third in the other list and so gives row 3, that of gaz. "drainage" is fifth there,
    // but only four media are in force, so it gives 0. "CIEPŁOWNICTWO" shows that the match
    // ignores case for Ł too, unlike the folding of `media_kolizji`.
    for (const Case &c : {Case{"woda", 1}, Case{"GAZ", 3}, Case{"Kanalizacja", 2}, Case{"CIEPŁOWNICTWO", 4},
                          Case{"gas", 3}, Case{"Sewer", 2}, Case{"DISTRICT HEATING", 4}, Case{"drainage", 0},
                          Case{"ropa", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.medium);
        EXPECT_EQ(crossing_colour_row(QString::fromUtf8(c.medium), media, others), c.row);
    }
    EXPECT_EQ(crossing_colour_row("gas", media, {}), 0);
    // The list in force first: a medium of both lists keeps its own row.
    EXPECT_EQ(crossing_colour_row("gas", {"woda", "gas"}, others), 2);
}

// The other languages' lists are those of the language files beside the one in force.
TEST_F(CrossingColoursTest, TheOtherLanguagesListsComeFromTheirLanguageFiles)
{
    // With the Polish file in force only the English list comes back: the file in force is left
    // out of its own result.
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/polski.lng";
    const std::vector<QStringList> english{{"water", "sewer", "gas", "power", "telecom", "district heating", "drainage"}};
    EXPECT_EQ(other_languages_crossing_media(), english);
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/english.lng";
    // Stops the test before `[0]` would index an empty result. Entry 2 is then gaz, at the same
    // place as gas in the English list, which is what matching by number relies on.
    ASSERT_EQ(other_languages_crossing_media().size(), 1u);
    EXPECT_EQ(other_languages_crossing_media()[0].value(2), "gaz");
}
