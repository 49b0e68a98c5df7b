#include "qt_gtest_printers.h"

#include "core/model/project_state.h"
#include "global_state_support.h"
#include "object_catalogue_support.h"
#include "objects/pipe_size_table.h"
#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"
#include "platform/locale.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

namespace {

class ObjectEditorTest : public testing::Test {
protected:
    void SetUp() override { reset_global_state(); }
    void TearDown() override { reset_global_state(); }

    // The editor on the working records of `kind`, as for a project object of no record.
    void open(const QString &kind)
    {
        tObjectProp.Tag = 1;
        tObjectProp.l_ObjectKind = kind;
        tObjectProp.l_ObjectKind_Tag = -1;
        tObjectProp.FormShow();
    }
    int row_titled(const QString &title) const { return int(tObjectProp.mat_titles.indexOf(title)) + 1; }

    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(ObjectEditorTest, TankRowsShowMetresAndTakeMillimetres)
{
    platform::set_decimal_separator(',');
    tObjectProp.robocza_osadnik.length = 2500;
    open("osadnik");
    ASSERT_EQ(tObjectProp.RowCount(), 44);
    EXPECT_EQ(tObjectProp.mat_titles[10], "Długość [m]");
    EXPECT_EQ(tObjectProp.Cells[11], "2,50");
    const struct {
        const char *typed;
        int stored;
    } cases[] = {{"2.555", 2555}, {"2,5555", 2556}, {"", 0}, {"65.535", 65535}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_TRUE(tObjectProp.take_cell(11, QString::fromUtf8(c.typed)));
        EXPECT_EQ(tObjectProp.robocza_osadnik.length, c.stored);
    }
    // Too long for its field, or no number: the field keeps its value, the user is told.
    EXPECT_FALSE(tObjectProp.take_cell(11, "70"));
    EXPECT_FALSE(tObjectProp.take_cell(11, "abc"));
    EXPECT_EQ(tObjectProp.robocza_osadnik.length, 65535);
    EXPECT_EQ(ui.fake.texts("error").size(), 2);

    tObjectProp.robocza_osadnik.pokrywy[1].filter_diameter = 315;
    const int filter = row_titled("Właz 2: średnica filtra [m]");
    ASSERT_EQ(filter, 28);
    tObjectProp.take_cell(filter, "");
    EXPECT_EQ(tObjectProp.robocza_osadnik.pokrywy[1].filter_diameter, 0);

    tObjectProp.take_cell(29, "0,3/0");
    EXPECT_EQ(tObjectProp.robocza_osadnik.r_top_s1, 300);
    EXPECT_EQ(tObjectProp.robocza_osadnik.r_top_s2, 0);
    EXPECT_EQ(tObjectProp.Cells[29], "0,30/0,00");
}

TEST_F(ObjectEditorTest, ManholeRows)
{
    platform::set_decimal_separator(',');
    tObjectProp.robocza_studzienka.thickness = 120;
    open("sump");
    ASSERT_EQ(tObjectProp.RowCount(), 34);
    EXPECT_EQ(tObjectProp.Cells[20], "12,00");
    tObjectProp.take_cell(21, "-15");
    EXPECT_EQ(tObjectProp.robocza_studzienka.bottom_thickness, 150);

    tObjectProp.choose(19, "muv_none");
    EXPECT_EQ(tObjectProp.robocza_studzienka.max_extension_count, -1);
    EXPECT_EQ(tObjectProp.Cells[19], "brak");
    EXPECT_EQ(tObjectProp.edit_start_text(19), "-1");
    tObjectProp.take_cell(19, "auto");
    EXPECT_EQ(tObjectProp.robocza_studzienka.max_extension_count, -1);
    tObjectProp.take_cell(19, "x");
    EXPECT_EQ(tObjectProp.robocza_studzienka.max_extension_count, -1);
    tObjectProp.take_cell(19, "4");
    EXPECT_EQ(tObjectProp.robocza_studzienka.max_extension_count, 4);

    EXPECT_EQ(tObjectProp.mat_defaults[21],
              "muv_standard|muv_distributing|muv_closing|muv_aerating|muv_watermeter|muv_pump");
    tObjectProp.choose(22, "muv_closing");
    EXPECT_EQ(tObjectProp.robocza_studzienka.kind, QChar('z'));
    EXPECT_EQ(tObjectProp.Cells[22], "zamykająca");
    EXPECT_EQ(tObjectProp.edit_start_text(22), "z");

    tObjectProp.toggle(25);
    EXPECT_EQ(tObjectProp.robocza_studzienka.drop, 1);
    tObjectProp.set_fittings(29, fittings_text({"r", "r"}), 2);
    EXPECT_EQ(tObjectProp.robocza_studzienka.fittings, "r;r;");
    EXPECT_EQ(tObjectProp.Cells[29], "2");
    tObjectProp.take_cell(29, "");
    EXPECT_TRUE(tObjectProp.robocza_studzienka.fittings.isEmpty());

    // Typing: "|" never, the separator once per side of a "/".
    EXPECT_TRUE(tObjectProp.filter_key(9, '|', "").isNull());
    EXPECT_EQ(tObjectProp.filter_key(9, '.', "1"), QChar(','));
    EXPECT_TRUE(tObjectProp.filter_key(9, ',', "1,5").isNull());
    EXPECT_EQ(tObjectProp.filter_key(9, ',', "1,5/2"), QChar(','));
    EXPECT_TRUE(tObjectProp.filter_key(9, '/', "1/2").isNull());
    EXPECT_TRUE(tObjectProp.filter_key(9, 'x', "").isNull());
    EXPECT_EQ(tObjectProp.filter_key(2, 'x', ""), QChar('x'));
}

TEST_F(ObjectEditorTest, PipeSystemRowsAndTheSizeTable)
{
    auto &t = tObjectProp.robocza_typosz;
    t.srednice = QStringList{"110", "160"};
    t.grubosci = QStringList{"4.2", "6.2"};
    t.dlugosci = QStringList{"3000|6000", "6000"};
    t.indeksy = QStringList{"A|B", "C"};
    t.medium = "w";
    open("pipe");
    EXPECT_EQ(tObjectProp.Cells[15], "woda");
    EXPECT_EQ(tObjectProp.Cells[16], "110 .. 160");
    tObjectProp.choose(15, "muv_gas");
    EXPECT_EQ(t.medium, "g");

    auto rows = pipe_size_rows(t);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (PipeSizeRow{"", "", "6000", "B"}));
    // Two rows of 110 and one without a size form one size of three lengths; a size
    // without a length disappears.
    rows = {{"110", "4.2", "3000", "A"}, {"110", "", "6000", "B"}, {"", "", "12000", "C"},
            {"160", "6.2", "6000", "D"}, {"200", "7.7", "", ""}};
    pipe_size_lists(rows, t);
    EXPECT_EQ(t.srednice, QStringList({"110", "160"}));
    EXPECT_EQ(t.dlugosci, QStringList({"3000|6000|12000", "6000"}));
    EXPECT_EQ(t.indeksy, QStringList({"A|B|C", "D"}));
    EXPECT_EQ(t.grubosci, QStringList({"4.2", "6.2"}));
}

TEST_F(ObjectEditorTest, VariableRows)
{
    if (odcinki.empty())
        odcinki.emplace_back();
    odcinki[0].wezly.resize(1);
    odcinki[0].wezly[0].obiekt = "pion";
    odcinki[0].wezly[0].var = "110|2||1|0|";
    open("pion");
    ASSERT_EQ(tObjectProp.RowCount(), 16);
    EXPECT_EQ(tObjectProp.Cells[5], not_applicable);
    EXPECT_EQ(tObjectProp.Cells[9], "110");
    EXPECT_EQ(tObjectProp.Cells[11], "auto");
    EXPECT_EQ(tObjectProp.Cells[12], QString(box_ticked));
    EXPECT_EQ(tObjectProp.Cells[13], QString(box_unticked));
    EXPECT_EQ(tObjectProp.Cells[15], QString(box_unticked));
    EXPECT_EQ(tObjectProp.make_vars(9, 15), "110|2||1|0|0|0|");
    EXPECT_EQ(tObjectProp.help_page(), "dane_do_tabeli");

    // A variable that reads as a number beyond the measures of a network is refused as a
    // malformed number; a list or a word is the variable's own affair.
    for (const char *bad : {"1e308", "-1E16", " 1000000000000001 "}) {
        ui.fake.messages.clear();
        EXPECT_FALSE(tObjectProp.take_cell(9, bad)) << bad;
        EXPECT_EQ(tObjectProp.Cells[9], "110") << bad;
        ASSERT_EQ(ui.fake.texts("error").size(), 1) << bad;
        EXPECT_TRUE(ui.fake.texts("error")[0].startsWith("Niepoprawny format danych: ")) << bad;
    }
    for (const char *taken : {"125", "2x3", "1;1e308"}) {
        EXPECT_TRUE(tObjectProp.take_cell(9, taken)) << taken;
        EXPECT_EQ(tObjectProp.Cells[9], taken);
    }

    // A gutter node holding only its second part shows it on the last row.
    odcinki[0].wezly[0].obiekt = "rynna";
    odcinki[0].wezly[0].var.clear();
    odcinki[0].wezly[0].var2 = "150|";
    open("rynna");
    EXPECT_EQ(tObjectProp.Cells[21], "150");
    EXPECT_EQ(tObjectProp.Cells[9], "auto");
}

// Saving from the editor wrote a damaged read (a diameter cut to "10", defaults for what
// the file lacked) back over the file without a word. Now the reading warns, and a save
// over that file asks first; a "no" leaves the file as it was.
TEST(ObjectEditorSave, ADamagedReadIsSavedOverItsFileOnlyWhenTheUserAgrees)
{
    reset_global_state();
    platform::ScopedScriptedUi ui;
    CatalogueHome home;
    const QString file = home.file("cut.tso", "[object]\r\ntype=sump\r\nname=Cut\r\ndiameter=10");
    const QByteArray damaged = platform::read_file_bytes(file).value_or(QByteArray());
    tObjectsWindow.FindFiles(home.library(), "*.tso", true, false);
    ASSERT_EQ(lista_obiektow.count(), 1);
    tObjectsWindow.cidx = 0;
    tObjectProp.Tag = 0;
    tObjectProp.l_ObjectKind = "sump";
    tObjectProp.file = file;
    tObjectProp.FormShow();
    ASSERT_EQ(ui.fake.texts("warning").size(), 1);
    EXPECT_TRUE(ui.fake.texts("warning")[0].contains(file));
    EXPECT_EQ(tObjectProp.robocza_studzienka.diameter, 200); // the cut "10" is not read

    ui.fake.answers = {platform::Answer::No};
    EXPECT_FALSE(tObjectProp.tb_SaveClick());
    ASSERT_EQ(ui.fake.texts("ask").size(), 1);
    EXPECT_TRUE(ui.fake.texts("ask")[0].contains(QDir::toNativeSeparators(file)));
    EXPECT_EQ(platform::read_file_bytes(file), damaged);
    EXPECT_FALSE(tObjectProp.save_as(file)); // no answer left: not saved either
    EXPECT_EQ(platform::read_file_bytes(file), damaged);

    // Another file is written without a question.
    EXPECT_TRUE(tObjectProp.save_as(home.library() + "/copy.tso"));
    EXPECT_EQ(ui.fake.texts("ask").size(), 2);

    ui.fake.answers = {platform::Answer::Yes};
    EXPECT_TRUE(tObjectProp.tb_SaveClick());
    EXPECT_EQ(czytaj_dane_studzienka(file).diameter, 200);
    EXPECT_EQ(czytaj_dane_studzienka(file).dane_glowne.nazwa, "Cut");
    // Written whole, the file is sound: the next save asks nothing.
    EXPECT_TRUE(tObjectProp.tb_SaveClick());
    EXPECT_EQ(ui.fake.texts("ask").size(), 3);
    reset_global_state();
}

// A manhole type's fittings were written and never read back: the editor showed none and
// its save wrote them empty over the file. The shipped water-meter chamber keeps its four
// fittings through a read, the editor (its count shown, the count typed back) and a save.
TEST(ObjectEditorSave, AManholeTypeKeepsItsFittingsThroughTheEditor)
{
    reset_global_state();
    platform::ScopedScriptedUi ui;
    CatalogueHome home;
    ASSERT_TRUE(home.install());
    const QString file = home.library() + "/studnie/studnia_wodomierzowa_dn1200.tso";
    const QByteArray shipped = platform::read_file_bytes(file).value_or(QByteArray());
    ASSERT_TRUE(shipped.contains("\r\nfittings=zas;wod;z;zas;\r\n"));
    const mat_studzienka read = czytaj_dane_studzienka(file);
    EXPECT_EQ(read.fittings, "zas;wod;z;zas;");
    EXPECT_EQ(read.liczba_armatury, 4);

    tObjectsWindow.FindFiles(home.library(), "*.tso", true, false);
    tObjectsWindow.cidx = -1;
    for (int i = 0; i < lista_obiektow.count(); ++i)
        if (QFileInfo(lista_obiektow.Strings.at(i)) == QFileInfo(file))
            tObjectsWindow.cidx = i;
    ASSERT_GE(tObjectsWindow.cidx, 0);
    ASSERT_EQ(QFileInfo(tObjectsWindow.selected_file()), QFileInfo(file));
    tObjectProp.Tag = 0;
    tObjectProp.l_ObjectKind = "sump";
    tObjectProp.file = file;
    tObjectProp.FormShow();
    const int row = int(tObjectProp.mat_titles.indexOf("Armatura [szt.]")) + 1;
    ASSERT_GT(row, 0);
    EXPECT_EQ(tObjectProp.Cells[row], "4");
    EXPECT_TRUE(tObjectProp.take_cell(row, "4"));
    EXPECT_EQ(tObjectProp.robocza_studzienka.fittings, "zas;wod;z;zas;");
    EXPECT_TRUE(tObjectProp.tb_SaveClick());
    EXPECT_EQ(czytaj_dane_studzienka(file).fittings, "zas;wod;z;zas;");
    EXPECT_EQ(platform::read_file_bytes(file), shipped);

    // What the user chooses replaces them, and an emptied cell empties them.
    tObjectProp.set_fittings(row, "z;z;", 2);
    EXPECT_TRUE(tObjectProp.tb_SaveClick());
    EXPECT_EQ(czytaj_dane_studzienka(file).fittings, "z;z;");
    EXPECT_TRUE(tObjectProp.take_cell(row, ""));
    EXPECT_TRUE(tObjectProp.tb_SaveClick());
    EXPECT_EQ(czytaj_dane_studzienka(file).fittings, "");
    EXPECT_TRUE(ui.fake.texts("warning").isEmpty());
    reset_global_state();
}
