// The drawing style sections: warstwy, linie, lines, font and rysunek, their defaults,
// their bad input and their round trips through both writers.
#include "files/settings/settings_test_support.h"

#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "files/language/language.h"
#include "files/settings/settings_reader.h"
#include "files/settings/settings_writer.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"
#include "files/styles/drawing_styles_fonts.h"
#include "files/styles/drawing_styles_layers.h"
#include "platform/fonts.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>

// Field by field, for the comparisons of the tests (run-time fields left out).
static bool operator==(const linia_def &a, const linia_def &b)
{
    // These are the seven fields that user_line sets. The comparisons of whole lists rest on this
    // operator too, so a field left out here would go unchecked in every round trip.
    return a.klucz == b.klucz && a.nazwa == b.nazwa && a.warstwa == b.warstwa && a.profile == b.profile
           && a.kolor == b.kolor && a.rysuj == b.rysuj && a.flaga == b.flaga;
}

// Googletest calls this for a failed comparison, printing a class as, say,
// "dno_wykopu/Dno/0/a/3/11". The last two fields are bytes and would be printed as characters
// without the casts to int.
static void PrintTo(const linia_def &l, std::ostream *out)
{
    *out << l.klucz.toStdString() << "/" << l.nazwa.toStdString() << "/" << l.warstwa.toStdString() << "/"
         << l.profile.toStdString() << "/" << l.kolor << "/" << int(l.rysuj) << int(l.flaga);
}

namespace {

// Line classes, bands, language and captions are globals, so the same reset runs before and after
// each test. The helpers save a whole settings text and read a file back in raw form.
class StylesTest : public SettingsTest {
protected:
    StylesTest() { reset_styles(); }
    ~StylesTest() override { reset_styles(); }

    static void reset_styles()
    {
        reset_definicje_linii();
        reset_wiersze_pod_profilem();
        reset_language_state();
        // The test of network names loads captions, which would otherwise change the names seen by
        // later tests.
        caption_table.clear();
    }

    // The whole settings text of a mode saved as a file.
    void save_whole(const QString &name, const QString &mode)
    {
        // The writer fills a list of lines and leaves the file to the caller.
        QStringList lines;
        ASSERT_TRUE(zapisz_opcje_ll(path(name), mode, lines));
        write_text(name, lines.join("\r\n") + "\r\n");
    }
    // Reads sections and keys without going through the options reader, so the stored text itself
    // can be checked.
    platform::IniDocument document(const QString &name) const { return platform::read_ini_file(path(name)).document; }
};

// The filter comes before the layer in the arguments, as in a stored row. Both are strings, so
// swapping them would compile.
linia_def user_line(const QString &klucz, const QString &nazwa, uint16_t kolor, const QString &profile,
                    const QString &warstwa, uint8_t rysuj, uint8_t flaga)
{
    linia_def line;
    line.klucz = klucz;
    line.nazwa = nazwa;
    line.kolor = kolor;
    line.profile = profile;
    line.warstwa = warstwa;
    line.rysuj = rysuj;
    line.flaga = flaga;
    return line;
}

// A style unlike every default: three layers, changed fixed classes, two user classes,
// changed text classes, face and switches.
void set_custom_styles()
{
    // Four rows are the title row and three layers. The columns are number, name, colour, line
    // type, width and switch.
    StringGridState &layers = topcje.sag_Layers;
    layers.set_row_count(4);
    layers.set_row(1, {"1", "0", "3", "DASH", "2", on});
    layers.set_row(2, {"2", "Rury ą", "140", "DOT", "0.5", off});
    layers.set_row(3, {"3", "Opisy", "256", "DASHDOTDOT", "1", on});

    // The changes are spread over colour, drawing switch, layer, flag and filter of different
    // classes, so a value stored at the wrong index shows up.
    definicje_linii[0].kolor = 5;
    definicje_linii[1].rysuj = 0;
    definicje_linii[4].warstwa = "Opisy";
    definicje_linii[9].flaga = 0;
    definicje_linii[14].profile = "w,k,";
    definicje_linii[13].profile = "m,";
    // User classes go behind the fixed ones, at the indexes 15 and 16. One has an empty filter and
    // the other a filter of two networks.
    definicje_linii.push_back(user_line("dno_wykopu", "Dno wykopu", 3, "", "Rury ą", 1, 0));
    definicje_linii.push_back(user_line("user", "Sączek", 256, "d,m,", "0", 0, 1));

    // The first cell is the caption column, which is left empty here. Rows 2 and 8 are the classes
    // stored under the opi_ and sch_ keys.
    topcje.sag_Fonts.set_row(2, {QString(), "25", "30", "6", "85%", "Opisy"});
    topcje.sag_Fonts.set_row(8, {QString(), "12.5", "1", "0", "60%", "0"});
    topcje.cb_DescriptionOnLeft = true;
    topcje.cb_TextHeightInTableLikeForType = false;
    topcje.cb_TextColorInTableLikeForType = false;
    topcje.lab_kat = "/opt/cad/fonts";
    // The face is chosen by its index in the list, so text() gives "romans.shx".
    topcje.cb_fonts.Items = {"arial", "romans.shx"};
    topcje.cb_fonts.ItemIndex = 1;

    // Each switch is set to the opposite of its default: the first five are on by default,
    // cb_1PipeLine is off.
    topcje.l_Distance = false;
    topcje.cb_AutoLine = false;
    topcje.cb_AutoAngle = false;
    topcje.cb_AutoTerrainDesc = false;
    topcje.cb_AutoProjGroundLevel = false;
    topcje.cb_1PipeLine = true;
    opcja_draw_axis_from = 315;
}

// Holds copies of the style state, which is spread over globals and the options object. It can
// therefore be taken before a reset and compared with what a reading brings back.
struct StyleSnapshot {
    StringGridState layers;
    std::vector<linia_def> lines;
    StringGridState fonts;
    bool description_left, height_like_type, colour_like_type;
    QString folder, face;
    // The order is that of the list in take(). The project test picks out index 5, which is
    // cb_1PipeLine.
    std::array<bool, 6> switches;
    uint16_t axis_from;

    static StyleSnapshot take()
    {
        // The values are assigned by position, so they must stay in the order of the members.
        // Several neighbours are bool and a swap among them would compile.
        return {topcje.sag_Layers,
                definicje_linii,
                topcje.sag_Fonts,
                topcje.cb_DescriptionOnLeft,
                topcje.cb_TextHeightInTableLikeForType,
                topcje.cb_TextColorInTableLikeForType,
                topcje.lab_kat,
                topcje.cb_fonts.text(),
                {topcje.l_Distance, topcje.cb_AutoLine, topcje.cb_AutoAngle, topcje.cb_AutoTerrainDesc,
                 topcje.cb_AutoProjGroundLevel, topcje.cb_1PipeLine},
                opcja_draw_axis_from};
    }
};

// Uses EXPECT throughout, so one run reports every part that differs.
void expect_same_styles(const StyleSnapshot &a, const StyleSnapshot &b)
{
    // The loop runs to the longer of the two grids, so a layer that was lost or added is compared
    // too.
    for (int row = 0; row < std::max(a.layers.row_count(), b.layers.row_count()); ++row)
        EXPECT_EQ(a.layers.row(row), b.layers.row(row)) << "layer row " << row;
    EXPECT_EQ(a.lines, b.lines);
    // Starts at 1 to leave out the title row and covers the eight text classes.
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(a.fonts.row(row), b.fonts.row(row)) << "text class row " << row;
    EXPECT_EQ(a.description_left, b.description_left);
    EXPECT_EQ(a.height_like_type, b.height_like_type);
    EXPECT_EQ(a.colour_like_type, b.colour_like_type);
    EXPECT_EQ(a.folder, b.folder);
    EXPECT_EQ(a.face, b.face);
    EXPECT_EQ(a.switches, b.switches);
    EXPECT_EQ(a.axis_from, b.axis_from);
}

} // namespace

// Takes one style through both writers: a whole file built from scratch, and an update of a file
// that already holds longer lists.
TEST_F(StylesTest, EveryStyleSectionSurvivesTheWholeFileWriterAndTheKeyByKeyUpdate)
{
    set_custom_styles();
    const StyleSnapshot saved = StyleSnapshot::take();
    save_whole("whole.ini", "opcje");
    // w3 and w4 would follow the three new layers without a gap and come back as extra layers.
    // line_5 lies beyond the two new classes, with missing keys in between, and has to go as well.
    write_text("update.ini", "[warstwy]\r\nw0=x\r\nw1=a\r\nw2=b\r\nw3=c\r\nw4=d\r\n[lines]\r\nline_5=1¤x¤y¤1¤a¤0\r\n");
    ASSERT_TRUE(zapisz_opcje(path("update.ini"), "opcje"));

    for (const char *name : {"whole.ini", "update.ini"}) {
        SCOPED_TRACE(name);
        // Both resets are needed before reading, or the comparison could pass on values still in
        // memory.
        reset_settings_state();
        reset_definicje_linii();
        ASSERT_TRUE(czytaj_opcje(path(name), "opcje"));
        expect_same_styles(StyleSnapshot::take(), saved);
        // What the writers produce must also be clean input for the reader, so no value may raise
        // a warning.
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join("\n").toStdString();
    }
    // The key-by-key update erased the longer lists it found.
    EXPECT_EQ(document("update.ini").keys("warstwy"), QStringList({"w0", "w1", "w2"}));
    EXPECT_EQ(document("update.ini").keys("lines"), QStringList({"line_0", "line_1"}));
}

TEST_F(StylesTest, TheStoredTextsKeepTheirMarksAndSeparators)
{
    set_custom_styles();
    save_whole("s.ini", "opcje");
    const platform::IniDocument file = document("s.ini");
    // The line type is stored as its index in the list, so "DASH" becomes 1 and "DOT" in the next
    // row 2. The number shown in column 0 isn't stored; the key carries the position.
    EXPECT_EQ(file.value("warstwy", "w0"), "0" + rs + "3" + rs + "1" + rs + "2" + rs + on);
    EXPECT_EQ(file.value("warstwy", "w1"), "Rury ą" + rs + "140" + rs + "2" + rs + "0.5" + rs + off);
    // One mark for each of the 15 fixed classes, without separators. Index 1 is off because
    // set_custom_styles switched it off; index 9 is off by default.
    EXPECT_EQ(file.value("linie", "rysuj"),
              on + off + on + on + on + on + on + on + on + off + on + on + on + off + off);
    // Only the first colour was changed. The first three items are 5, 7 and 40, which with their
    // separators make seven characters.
    EXPECT_EQ(file.value("linie", "kolory")->left(7), "5" + rs + "7" + rs + "40" + rs);
    // Each item of the list ends in a separator, the last one too. A filter contains commas of its
    // own, which is why the items can't be split at commas.
    EXPECT_TRUE(file.value("linie", "media")->endsWith(rs + "m," + rs + "w,k," + rs));
    // The order is rysuj, klucz, nazwa, kolor, profile, warstwa, flaga. The empty filter stays as
    // an empty field, so the layer keeps its place.
    EXPECT_EQ(file.value("lines", "line_0"), "1¤dno_wykopu¤Dno wykopu¤3¤¤Rury ą¤0");
    EXPECT_EQ(file.value("font", "sch_wys"), "12.5");
    EXPECT_EQ(file.value("font", "opi_sze"), "85%");
    EXPECT_EQ(file.value("font", "nazwa"), "romans.shx");
    EXPECT_EQ(file.value("rysunek", "draw_axis_from"), "315");
}

// A project file brings its own layers, line classes and text classes, while the font folder, the
// face and the drawing switches belong to the settings.
TEST_F(StylesTest, AProjectCarriesLayersLinesAndTextClassesButNotTheFaceOrTheDrawingSwitches)
{
    set_custom_styles();
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("p.trs"), "plik", lines));
    EXPECT_FALSE(lines.contains("[rysunek]"));
    write_text("p.trs", lines.join("\r\n"));
    const StyleSnapshot saved = StyleSnapshot::take();

    reset_settings_state();
    reset_definicje_linii();
    // Set after the reset to stand for the user's own folder. The saved style has another one, so
    // a folder taken from the project would be noticed.
    topcje.lab_kat = "/mine";
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    const StyleSnapshot read = StyleSnapshot::take();
    EXPECT_EQ(read.lines, saved.lines);
    EXPECT_EQ(read.layers.row(3), saved.layers.row(3));
    EXPECT_EQ(read.fonts.row(2), saved.fonts.row(2));
    EXPECT_EQ(read.folder, "/mine");
    // The saved style had this switch on, so a false here shows that the project didn't bring it
    // along.
    EXPECT_FALSE(read.description_left);
    EXPECT_FALSE(read.switches[5]); // 1_rura stays the settings file's
}

TEST_F(StylesTest, WithoutStyleSectionsEveryStyleTakesItsDefault)
{
    // Starts from changed values, so a setting the reader merely left alone would fail the checks
    // below.
    set_custom_styles();
    write_text("empty.ini", "[format]\r\nutf=1\r\n");
    ASSERT_TRUE(czytaj_opcje(path("empty.ini"), "opcje"));

    const StringGridState &layers = topcje.sag_Layers;
    // The title row and the base layer remain; the two custom layers are gone.
    ASSERT_EQ(layers.row_count(), 2);
    EXPECT_EQ(layers.row(1), QStringList({"1", "0", "1", "CONTINUOUS", "1", off}));
    const auto &fixed = fixed_line_classes();
    // Comparing whole lists also proves that both user classes were removed.
    EXPECT_EQ(definicje_linii, std::vector<linia_def>(fixed.begin(), fixed.end()));
    EXPECT_EQ(definicje_linii[9].klucz, "os_rury");
    EXPECT_EQ(definicje_linii[9].rysuj, 0);
    EXPECT_EQ(topcje.sag_Fonts.row(1), QStringList({QString(), "19", "7", "4", "90%", "0"}));
    EXPECT_EQ(topcje.sag_Fonts.row(8), QStringList({QString(), "15", "7", "18", "70%", "0"}));
    EXPECT_EQ(topcje.cb_fonts.text(), "arial");
    EXPECT_TRUE(topcje.l_Distance && topcje.cb_AutoLine && topcje.cb_AutoAngle && topcje.cb_AutoTerrainDesc
                && topcje.cb_AutoProjGroundLevel);
    EXPECT_FALSE(topcje.cb_1PipeLine);
    EXPECT_EQ(opcja_draw_axis_from, 0);
    // The text of the dialog field has to follow the numeric option, which was 315 before this
    // reading.
    EXPECT_EQ(topcje.e_DrawAxisFrom, "0");
    EXPECT_TRUE(warnings().isEmpty());
}

// Layers are read from w0 upwards until a key is missing, and the grid numbers them by position.
// The first layer is named "0" whatever the file calls it.
TEST_F(StylesTest, LayerRowsFollowTheirKeysAndSupplyMissingFields)
{
    // The grid has a title row, so rows[0] is compared with grid row 1.
    struct Case {
        const char *what;
        QString section;
        QList<QStringList> rows; // rows 1 and on, columns 0 to 5
        bool warned;
    };
    // In the first case the missing w1 ends the reading, so "Late" is lost without a warning. In
    // the second the six fields of w1 drop that layer, and w2 moves up to number 2. A bad colour
    // gives 1 for the base layer but 7 for the others, and the line types 9 and -1 both become
    // CONTINUOUS. An empty base width counts as 1 without a warning.
    const std::vector<Case> cases{
        {"indexes 0 and 2 without 1",
         "w0=Base" + rs + "4" + rs + "1" + rs + "3" + rs + on + "\r\nw2=Late" + rs + "5",
         {{"1", "0", "4", "DASH", "3", on}},
         false},
        {"six fields skipped, two fields padded",
         "w0=B" + rs + "2\r\nw1=A" + rs + "1" + rs + "0" + rs + "1" + rs + off + rs + "x\r\nw2=Two" + rs + "9",
         {{"1", "0", "2", "CONTINUOUS", "1", off}, {"2", "Two", "9", "CONTINUOUS", "1", off}},
         true},
        {"a base value of one field keeps the defaults", "w0=Only", {{"1", "0", "1", "CONTINUOUS", "1", off}}, true},
        {"a line type past the list and a colour that is no index",
         "w0=B" + rs + "red" + rs + "9" + rs + rs + "?\r\nw1=C" + rs + "-4" + rs + "-1" + rs + "w" + rs + on,
         {{"1", "0", "1", "CONTINUOUS", "1", off}, {"2", "C", "7", "CONTINUOUS", "1", on}},
         true},
        {"an empty base width is 1 and a trailing separator adds no field",
         "w0=B" + rs + "8" + rs + "4" + rs + rs + on + rs,
         {{"1", "0", "8", "DASHDOTDOT", "1", on}},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The messages of the case before would otherwise be counted again.
        ui_.fake.messages.clear();
        write_text("l.ini", "[warstwy]\r\n" + c.section + "\r\n");
        ASSERT_TRUE(czytaj_opcje(path("l.ini"), "opcje"));
        // Asserted, because the loop below indexes the rows it counts on.
        ASSERT_EQ(topcje.sag_Layers.row_count(), c.rows.size() + 1);
        for (int r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(topcje.sag_Layers.row(r + 1), c.rows[r]);
        EXPECT_EQ(warnings().size(), c.warned ? 1 : 0);
    }
}

// The problems of four sections end up in one message, so a damaged file doesn't open a row of
// dialogs.
TEST_F(StylesTest, BadLayerValuesGiveOneWarningForTheFileNamingEachKey)
{
    // Each key has its own kind of fault: an empty base layer, a colour that is no number, a line
    // type past the list, a bad colour item, a row with too few fields, and three unusable font
    // values.
    write_text("bad.ini", "[warstwy]\r\nw0=\r\nw1=a" + rs + "x\r\nw2=b" + rs + "1" + rs + "7\r\n"
                          "[linie]\r\nkolory=1" + rs + "q" + rs + "\r\n[lines]\r\nline_0=1¤k\r\n"
                          "[font]\r\npro_wys=abc\r\nkom_kol=999\r\nosl_sze=%\r\n");
    ASSERT_TRUE(czytaj_opcje(path("bad.ini"), "opcje"));
    const QStringList shown = warnings();
    ASSERT_EQ(shown.size(), 1);
    for (const char *key : {"warstwy/w0", "warstwy/w1", "warstwy/w2", "linie/kolory", "lines/line_0", "font/pro_wys",
                            "font/kom_kol", "font/osl_sze"})
        EXPECT_TRUE(shown[0].contains(key)) << key;
    // The title row and three layers: a bad value costs a layer that value, not its place.
    ASSERT_EQ(topcje.sag_Layers.row_count(), 4);
    EXPECT_EQ(topcje.sag_Layers.row(2), QStringList({"2", "a", "7", "CONTINUOUS", "1", off}));
    EXPECT_EQ(topcje.sag_Layers.row(3), QStringList({"3", "b", "1", "CONTINUOUS", "1", off}));
    // The row with two fields adds no user class, so only the fixed ones are left.
    EXPECT_EQ(definicje_linii.size(), fixed_line_class_count);
    // A bad item doesn't spoil its neighbours: the first colour 1 is taken, and the second falls
    // back to 7.
    EXPECT_EQ(definicje_linii[0].kolor, 1);
    EXPECT_EQ(definicje_linii[1].kolor, 7);
    // The cells are addressed by column, then row: the height of class 1, the colour of class 3
    // and the width of class 6, each back at its default.
    EXPECT_EQ(topcje.sag_Fonts.cell(1, 1), "19");
    EXPECT_EQ(topcje.sag_Fonts.cell(2, 3), "8");
    EXPECT_EQ(topcje.sag_Fonts.cell(4, 6), "70%");
}

// The stored lists are shorter than the 15 classes. A class beyond the end of a list keeps its
// default, which makes files with fewer items readable without a warning.
TEST_F(StylesTest, FixedLineClassesTakeEachItemOrItsDefault)
{
    // The colours have one item, the drawing marks two, the layers an empty item and "Rury", the
    // filters "w," and an empty item, and the pipe marks three characters of which the middle one
    // is no mark.
    write_text("l.ini", "[linie]\r\nkolory=5" + rs + "\r\nrysuj=" + on + off + "\r\nwarstwy=" + rs + "Rury"
                            + rs + "\r\nmedia=w," + rs + rs + "\r\njak_rura=" + off + "x" + off + "\r\n");
    ASSERT_TRUE(czytaj_opcje(path("l.ini"), "opcje"));
    const auto &fixed = fixed_line_classes();
    EXPECT_EQ(definicje_linii[0].kolor, 5);
    EXPECT_EQ(definicje_linii[1].kolor, fixed[1].kolor);
    // Index 14 lies past the single stored colour, so it shows the default of the last class.
    EXPECT_EQ(definicje_linii[14].kolor, 64);
    EXPECT_EQ(definicje_linii[0].rysuj, 1);
    EXPECT_EQ(definicje_linii[1].rysuj, 0);
    EXPECT_EQ(definicje_linii[2].rysuj, 1);
    EXPECT_EQ(definicje_linii[9].rysuj, 0); // its default
    EXPECT_EQ(definicje_linii[0].warstwa, "0");
    // The file defines no layer "Rury", yet the name is kept: reading doesn't check it against the
    // layer list.
    EXPECT_EQ(definicje_linii[1].warstwa, "Rury");
    EXPECT_EQ(definicje_linii[0].profile, "w,");
    EXPECT_EQ(definicje_linii[1].profile, "a"); // an empty item (no network chosen) reads as every network
    EXPECT_EQ(definicje_linii[0].flaga, 0);
    EXPECT_EQ(definicje_linii[1].flaga, 0); // any other character is off
    EXPECT_EQ(definicje_linii[2].flaga, 0);
    EXPECT_EQ(definicje_linii[3].flaga, fixed[3].flaga);
    EXPECT_TRUE(warnings().isEmpty());
}

// The empty line_1 is skipped and the reading goes on, while the missing line_3 ends it, so the
// class at line_4 isn't read.
TEST_F(StylesTest, UserLineClassesOfSixOrSevenFields)
{
    write_text("l.ini", "[lines]\r\nline_0=1¤dno_wykopu¤Dno¤3¤a¤0\r\nline_1=\r\nline_2=0¤user¤U¤12¤¤W¤0\r\n"
                        "line_4=1¤late¤L¤1¤a¤0¤1\r\n");
    ASSERT_TRUE(czytaj_opcje(path("l.ini"), "opcje"));
    ASSERT_EQ(definicje_linii.size(), fixed_line_class_count + 2);
    // Six fields end with the layer "0". The missing seventh field gives flaga its default 1.
    EXPECT_EQ(definicje_linii[15], user_line("dno_wykopu", "Dno", 3, "a", "0", 1, 1));
    // An empty filter of a user class stays empty, whereas an empty item in the media list of the
    // fixed classes becomes "a".
    EXPECT_EQ(definicje_linii[16], user_line("user", "U", 12, "", "W", 0, 0)); // keeps its empty filter
}

TEST_F(StylesTest, AProjectWithoutLinieGetsTheBuiltInClassesNotTheSettingsFiles)
{
    write_text("s.ini", "[linie]\r\nkolory=2" + rs + "\r\n[lines]\r\nline_0=1¤k¤n¤3¤a¤0\r\n");
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "opcje"));
    // Shows that the settings file took effect, with 15 fixed classes and one of its own, so the
    // project has something to replace.
    ASSERT_EQ(definicje_linii.size(), 16);
    // The project names no line sections. Its classes must come from the built-in table, not from
    // the settings read just before.
    write_text("p.trs", "[format]\r\nwersja=3\r\n");
    ASSERT_TRUE(czytaj_opcje(path("p.trs"), "plik"));
    const auto &fixed = fixed_line_classes();
    EXPECT_EQ(definicje_linii, std::vector<linia_def>(fixed.begin(), fixed.end()));
}

// An old [lines] section left in the file would bring back classes the user has deleted, so the
// update removes the section as a whole.
TEST_F(StylesTest, WithoutUserClassesTheUpdateErasesTheLinesSectionAndTheWriterOmitsIt)
{
    write_text("s.ini", "[lines]\r\nline_0=1¤k¤n¤3¤a¤0\r\n");
    ASSERT_TRUE(zapisz_opcje(path("s.ini"), "opcje"));
    EXPECT_FALSE(document("s.ini").has_section("lines"));
    QStringList lines;
    ASSERT_TRUE(zapisz_opcje_ll(path("s.ini"), "opcje", lines));
    EXPECT_FALSE(lines.contains("[lines]"));
    // [linie] holds the fixed classes and is written even when there are no user classes. The two
    // section names are easy to confuse.
    EXPECT_TRUE(lines.contains("[linie]"));
}

// A file named a face this machine lacks: no item was selected, so the next save wrote an
// empty face and the drawing lost its font.
TEST_F(StylesTest, AFontFaceMissingFromTheListIsKept)
{
    // The fake replaces the faces of the machine until the end of the test, so the expected list
    // is the same everywhere.
    platform::ScopedFakeFonts fonts;
    fonts.fake.faces = {"Verdana", "Arial"};
    ASSERT_TRUE(QDir().mkpath(path("fonts")));
    // An upper-case name, a lower-case one and a file without the font extension, to check both
    // the filter and the spelling in the list.
    for (const char *name : {"ROMANS.SHX", "txt.shx", "readme"}) {
        QFile file(path("fonts/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    write_text("f.ini", "[font]\r\ndir=" + path("fonts") + "\r\nnazwa=gothic.ttf\r\n");
    ASSERT_TRUE(czytaj_opcje(path("f.ini"), "opcje"));
    // The .shx files come first in lower case, then the installed faces in alphabetical order, and
    // last the face named in the file, which is in neither group. Adding it lets it be selected
    // and saved again.
    EXPECT_EQ(topcje.cb_fonts.Items, QStringList({"romans.shx", "txt.shx", "Arial", "Verdana", "gothic.ttf"}));
    EXPECT_EQ(topcje.cb_fonts.text(), "gothic.ttf");

    // The face is matched without regard to case, so "ARIAL" selects the existing "Arial".
    write_text("f.ini", "[font]\r\ndir=" + path("fonts") + "\r\nnazwa=ARIAL\r\n");
    ASSERT_TRUE(czytaj_opcje(path("f.ini"), "opcje"));
    EXPECT_EQ(topcje.cb_fonts.text(), "Arial");
}

// The file read doesn't exist, so the folder comes from the CAD program's location with "/fonts"
// added. When that location is unknown the folder becomes empty and the earlier value isn't kept.
TEST_F(StylesTest, TheFontFolderDefaultsToTheCadProgramsFonts)
{
    platform::ScopedFakeFonts fonts;
    fonts.fake.cad_folder = "/opt/cad";
    ASSERT_TRUE(czytaj_opcje(path("none.ini"), "opcje"));
    EXPECT_EQ(topcje.lab_kat, "/opt/cad/fonts");
    fonts.fake.cad_folder.clear();
    ASSERT_TRUE(czytaj_opcje(path("none.ini"), "opcje"));
    EXPECT_EQ(topcje.lab_kat, "");
}

// media2txt turns a filter into readable names. A letter counts only together with its comma, and
// the names come in a fixed order, not in that of the filter.
TEST_F(StylesTest, NetworkNamesOfAFilter)
{
    // In "k,d" only k has its comma, so just "deszcz" appears; "d,k," gives both names with that
    // of k still first. The filter "a" stands for every network, and an unknown letter adds
    // nothing.
    const std::vector<std::pair<QString, QString>> cases{
        {"d,k,", "deszcz,kanalizacja"},
        {"k,d", "deszcz"},
        {"", ""},
        {"a", "wszystkie"},
        {"i,w,c,", "wodociąg,ciepłociąg,inny"},
        {"x,", ""},
    };
    for (const auto &[filter, names] : cases)
        EXPECT_EQ(media2txt(filter), names) << filter.toStdString();

    // The captions replace the built-in names where they exist: "All profiles" gives "all" and w
    // becomes "water". The caption has a single network name, so d keeps "kanalizacja".
    caption_table.load(platform::IniDocument::parse("[Form1]\r\nmi_All=All profiles\r\ncb_NetworkType=water"));
    EXPECT_EQ(media2txt("a"), "all");
    EXPECT_EQ(media2txt("w,d,"), "water,kanalizacja");
    // A caption of one word gives no name for "a", so the result is empty rather than the built-in
    // "wszystkie".
    caption_table.load(platform::IniDocument::parse("[Form1]\r\nmi_All=Everything\r\n"));
    EXPECT_EQ(media2txt("a"), "");
}

TEST_F(StylesTest, NetworkFilterMatching)
{
    // The filter "a" matches any network letter without listing it.
    EXPECT_TRUE(network_filter_matches("a", 'k'));
    EXPECT_TRUE(network_filter_matches("w,k,", 'k'));
    // The last letter lacks its comma and doesn't match. Code that builds a filter must therefore
    // end it with a comma.
    EXPECT_FALSE(network_filter_matches("w,k", 'k'));
    EXPECT_FALSE(network_filter_matches("", 'w'));
}

TEST_F(StylesTest, ValidLayerNamesAndLayerList)
{
    // Three rows are the titles, the base layer "0" already in the grid, and the new "Rury".
    topcje.sag_Layers.set_row_count(3);
    topcje.sag_Layers.set_row(2, {"2", "Rury", "1", "CONTINUOUS", "1", off});
    EXPECT_EQ(valid_warstwa("Rury", topcje.sag_Layers), "Rury");
    // Layer names are compared with case. A name that isn't found falls back to "0", the base
    // layer, and so does an empty one.
    EXPECT_EQ(valid_warstwa("rury", topcje.sag_Layers), "0");
    EXPECT_EQ(valid_warstwa("", topcje.sag_Layers), "0");
    // The title row is left out of the names.
    EXPECT_EQ(layer_names(), QStringList({"0", "Rury"}));
}

TEST_F(StylesTest, TheLineGridShowsEveryClass)
{
    StringGridState grid = initial_line_grid();
    // The filter "a" is chosen to show that the media cell of such a class stays empty, though
    // media2txt has a name for it.
    definicje_linii.push_back(user_line("user", "Sączek", 30, "a", "L", 1, 0));
    RefreshSag_Lines(grid);
    // 15 fixed classes, one user class and the title row.
    ASSERT_EQ(grid.row_count(), 17);
    EXPECT_EQ(grid.row(0), QStringList({"Linia", "Rysuj", "Kolor", "Warstwa", "Jak rura", "Media"}));
    // Class 9 is in row 10 because of the title row. Its first cell stays empty, since the refresh
    // leaves the captions of the fixed rows to the dialog; the user row below gets its name from
    // the class.
    EXPECT_EQ(grid.row(10), QStringList({QString(), off, "9", "0", on, QString()}));
    EXPECT_EQ(grid.row(16), QStringList({"Sączek", on, "30", "L", off, QString()}));

    // Plays the part of the dialog, which fills in the captions of the fixed rows itself.
    grid.set_cell(0, 1, "Teren");
    // Dropping the user class has to shorten the grid to 16 rows without clearing the caption just
    // set.
    reset_definicje_linii();
    RefreshSag_Lines(grid);
    EXPECT_EQ(grid.row_count(), 16);
    EXPECT_EQ(grid.cell(0, 1), "Teren"); // fixed rows keep the dialog's captions
}

// Text classes are numbered by their row in the font grid. An unknown name gives 0, which is the
// title row and so can't be mistaken for a class; "t_dter" differs from the known "t_terd" just in
// the order of its letters.
TEST_F(StylesTest, TextClassesByTheWriterNames)
{
    EXPECT_EQ(text_class_row("t_pro"), 1);
    EXPECT_EQ(text_class_row("t_terd"), 7);
    EXPECT_EQ(text_class_row("t_sch"), 8);
    EXPECT_EQ(text_class_row("t_dter"), 0);
}

// A change of language read the layers and line classes of the settings file again, over
// those of the open project. The styles are no texts of the language: they stay.
TEST_F(StylesTest, AChangeOfLanguageLeavesLayersLinesAndTextClasses)
{
    // Each value would be visible if it were read: a second layer in row 2, colour 33 for class 0,
    // a sixteenth class, the height 40 and the pipe switch on.
    write_text("s.ini", "[warstwy]\r\nw1=Nowa" + rs + "3\r\n[linie]\r\nkolory=33" + rs + "\r\n"
                        "[lines]\r\nline_0=1¤k¤n¤3¤a¤0\r\n[font]\r\npro_wys=40\r\n[rysunek]\r\n1_rura=1\r\n");
    // Remembered before the reading, because the check is that nothing moves, whatever the values
    // are.
    const QString layer = topcje.sag_Layers.cell(1, 2);
    const int colour = definicje_linii[0].kolor;
    const std::size_t classes = definicje_linii.size();
    ASSERT_TRUE(czytaj_opcje(path("s.ini"), "lang"));
    EXPECT_EQ(topcje.sag_Layers.cell(1, 2), layer);
    EXPECT_EQ(definicje_linii[0].kolor, colour);
    EXPECT_EQ(definicje_linii.size(), classes);
    // 19 is the default height, so the 40 from the file wasn't taken.
    EXPECT_EQ(topcje.sag_Fonts.cell(1, 1), "19");
    EXPECT_FALSE(topcje.cb_1PipeLine);
}
