/*
 * Checks how the titles and numbers of three drawing sheets travel between the settings file, the
 * language file and the cells of topcje.sag_DrawingProperties. A test sets the global state, runs
 * the settings reader or a writer, and compares the cells or the written text with what it
 * expects. Because topcje, Form1 and plik_jezyka are globals, the fixture resets state around each
 * test, and values left by one read are still there at the next.
 */
#include "files/settings/settings_test_support.h"
#include "trasomat_paths.h"

#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/language.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "files/styles/drawing_titles.h"
#include "platform/ini_file.h"

namespace {

class DrawingTitlesTest : public SettingsTest {
protected:
    DrawingTitlesTest()
    {
        reset_language_state();
        topcje.cb_Language = 1; // polski
    }
    // Form1 is reset too: the title-list test fills Form1.tabs0, and an ASSERT failing there
    // returns before that test clears the list itself.
    ~DrawingTitlesTest() override
    {
        reset_language_state();
        reset_form1_state();
    }

    // The reader must also succeed without a settings file: the tests read nofile.ini, which none
    // of them writes, to get titles that owe nothing to the settings.
    void read(const QString &name, const char *mode = "opcje") { ASSERT_TRUE(czytaj_opcje(path(name), mode)); }
    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
};

// Titles (row 3) and numbers (row 4) of the profile, cross-section and scheme sheets.
QStringList sheet_cells()
{
    QStringList cells;
    for (int row = 3; row <= 4; ++row)
        for (int col = 1; col <= 3; ++col)
            cells << topcje.sag_DrawingProperties.cell(col, row);
    return cells;
}

// Takes six values in the order sheet_cells returns them: index 4 goes to column 1 + 4 % 3 = 2,
// row 3 + 4 / 3 = 4.
void set_sheet_cells(const QStringList &cells)
{
    for (int i = 0; i < 6; ++i)
        topcje.sag_DrawingProperties.set_cell(1 + i % 3, 3 + i / 3, cells[i]);
}

} // namespace

TEST_F(DrawingTitlesTest, EachTitleTakesTheSettingsValueElseTheLanguageFilesElseTheBuiltInOne)
{
    // The doubled percent sign has to come out single, and the empty scheme_number counts as
    // given, so that cell ends up empty instead of the built-in "1".
    write_text("lang.lng", "[TitlesBelowProfile]\r\nprofile_title=PROFIL 100%%\r\nscheme_number=\r\n");
    plik_jezyka = path("lang.lng");
    // Only the section of the language in force counts: SCHEME stands under English, so the Polish
    // sheet keeps SCHEMAT.
    write_text("trasomat.ini", "[drawing_titles_polski]\r\ncrosssection_title=Mój przekrój\r\n"
                               "[drawing_titles_english]\r\nscheme_title=SCHEME\r\n");
    set_sheet_cells({"a", "b", "c", "d", "e", "f"});
    read("trasomat.ini");
    EXPECT_EQ(sheet_cells(), QStringList({"PROFIL 100%", "Mój przekrój", "SCHEMAT", "3", "2", ""}));

    plik_jezyka.clear();
    read("nofile.ini");
    EXPECT_EQ(sheet_cells(), QStringList({"PROFIL PODŁUŻNY", "PRZEKRÓJ POPRZECZNY", "SCHEMAT", "3", "2", "1"}));
}

TEST_F(DrawingTitlesTest, TheEnglishLanguageFileGivesEnglishTitles)
{
    topcje.cb_Language = 0;
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/english.lng";
    read("nofile.ini", "lang");
    // The expected title is taken from the language file itself, so rewording it there does not
    // break the test; the default "!" exposes a missing key.
    const platform::IniDocument file = platform::read_ini_file(plik_jezyka).document;
    EXPECT_EQ(sheet_cells()[0], file.value("TitlesBelowProfile", "profile_title", "!"));
    EXPECT_NE(sheet_cells()[0], "PROFIL PODŁUŻNY");
}

// The words the profile sheet puts before its scales: column 0 of rows 1 and 2, filled
// from the language file (never from the settings, never written to them).
TEST_F(DrawingTitlesTest, ScaleTitlesComeFromTheLanguageFile)
{
    const auto titles = [] {
        return QStringList{topcje.sag_DrawingProperties.cell(0, 1), topcje.sag_DrawingProperties.cell(0, 2)};
    };
    read("nofile.ini");
    EXPECT_EQ(titles(), QStringList({"Skala pozioma", "Skala pionowa"}));

    topcje.cb_Language = 0;
    plik_jezyka = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/lang/english.lng";
    read("nofile.ini", "lang");
    EXPECT_EQ(titles(), QStringList({"Horizontal scale", "Vertical scale"}));

    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("x.ini"), "opcje", lines));
    // Joined, because contains on the list would only match a whole line equal to the words.
    EXPECT_FALSE(lines.join('\n').contains("Horizontal scale"));
}

TEST_F(DrawingTitlesTest, TitlesRoundTripThroughBothWriters)
{
    // "3a" shows that numbers are kept as text, and the empty one must return empty, not as the
    // built-in "2".
    const QStringList cells{"PROFIL ą", "PRZEKRÓJ", "SCHEMAT SIECI", "3a", "", "10"};
    for (const char *writer : {"whole file", "key by key"}) {
        SCOPED_TRACE(writer);
        set_sheet_cells(cells);
        if (QString(writer) == "whole file")
            ASSERT_TRUE(zapisz_opcje_do_pliku(path("trasomat.ini"), "opcje"));
        else
            ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
        // Overwritten so that the comparison sees what was read, not what was left in the cells.
        set_sheet_cells({"x", "x", "x", "x", "x", "x"});
        read("trasomat.ini");
        EXPECT_EQ(sheet_cells(), cells);
    }
    EXPECT_EQ(document("trasomat.ini").value("drawing_titles_polski", "profile_number"), "3a");
}

TEST_F(DrawingTitlesTest, AProjectFileCarriesTheTitlesButOpeningItDoesNotReadThem)
{
    set_sheet_cells({"P", "C", "S", "1", "2", "3"});
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", lines));
    EXPECT_TRUE(lines.contains("[drawing_titles_polski]"));
    EXPECT_TRUE(lines.contains("profile_title=P"));
    write_text("p.trs", lines.join("\r\n"));

    set_sheet_cells({"a", "b", "c", "d", "e", "f"});
    read("p.trs", "plik");
    EXPECT_EQ(sheet_cells(), QStringList({"a", "b", "c", "d", "e", "f"}));
}

// tabs0 has three states: unset writes no section, an empty list writes a count of 0, and a filled
// one writes its names and their count.
TEST_F(DrawingTitlesTest, TheTitleListIsWrittenOnlyWhileItExists)
{
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("x.ini"), "opcje", lines));
    EXPECT_FALSE(lines.contains("[nazwa_rys]"));

    Form1.tabs0 = QStringList{"OCZYSZCZALNIA", "", "SIEĆ WODOCIĄGOWA"};
    lines.clear();
    ASSERT_TRUE(zapisz_opcje_ll(path("x.ini"), "opcje", lines));
    const qsizetype at = lines.indexOf("[nazwa_rys]");
    ASSERT_GE(at, 0);
    // Keys count from 1, and an empty name keeps its place, so three entries give nazcount=3.
    EXPECT_EQ(lines.mid(at + 1, 4),
              QStringList({"naz1=OCZYSZCZALNIA", "naz2=", "naz3=SIEĆ WODOCIĄGOWA", "nazcount=3"}));

    // The old count of 1 must be replaced by 0, or the file would still announce a name that the
    // list no longer has.
    write_text("trasomat.ini", "[nazwa_rys]\r\nnaz1=stary\r\nnazcount=1\r\n");
    Form1.tabs0 = QStringList{};
    ASSERT_TRUE(zapisz_opcje(path("trasomat.ini"), "opcje"));
    EXPECT_EQ(document("trasomat.ini").value("nazwa_rys", "nazcount"), "0");

    Form1.tabs0.reset();
    lines.clear();
    ASSERT_TRUE(zapisz_opcje_ll(path("x.ini"), "plik", lines));
    EXPECT_FALSE(lines.contains("[nazwa_rys]"));
}
