// The drawing file's frame, its HEADER and TABLES sections and the drawing-wide factors:
// golden sections for the default settings, the profiles laid side by side, the layer
// table made valid for other readers, and every file checked by the shared validator.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "comma_locale_support.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing_model/aci_palette.h"

using namespace writer_test;

namespace {

// Fixture for the frame, the tables and the factors. Tests read the written file through write()
// and section(), and read the factors, which the file does not state, from a second run made by
// header_run() on the same settings. Settings must therefore be complete before either is called.
class HeaderTables : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3; // m
        // The first index picks the view (1 profile, 2 cross section, 3 scheme), the second the
        // direction (1 horizontal, 2 vertical). In metres a factor is 100 divided by the scale, so
        // 1:1000 gives 0.1 and 1:100 gives 1.0.
        topcje.sag_DrawingProperties.set_cell(1, 1, QStringLiteral("1000"));
        topcje.sag_DrawingProperties.set_cell(1, 2, QStringLiteral("100"));
    }

    // A profile with two default nodes, since one without nodes would not be drawn. The two
    // lengths are given apart because the second is the one at drawing scale; with drawn false the
    // profile stays in the list but is switched off.
    static odcinek profile(double dlugosc, double dlugosc_skala, bool drawn = true)
    {
        odcinek o;
        o.wezly.resize(2);
        o.dlugosc = dlugosc;
        o.dlugosc_skala = dlugosc_skala;
        o.rysuj = drawn ? 1 : 0;
        return o;
    }

    // A drawing run of the current settings after its header (the factors it sets).
    std::unique_ptr<DXF_Writer> header_run() const
    {
        // Only the header is written, which is enough to set the factors. The run is then dropped
        // instead of finished, and its values stay readable through the returned writer.
        auto run = std::make_unique<DXF_Writer>(path(QStringLiteral("probe.dxf")), program_drawing_inputs(Form1));
        run->write_header();
        run->porzuc();
        return run;
    }
};

// The expected line types with metres as the unit. Code 73 counts the 49 entries that follow and
// code 40 is the sum of their absolute lengths: DASHDOT has four, 0.25 + 0.125 + 0.0 + 0.125 =
// 0.5. A negative length is a gap and 0.0 a dot.
const QStringList ltype_table_m{
    "0", "TABLE", "2", "LTYPE", "70", "2",
    "0", "LTYPE", "2", "CONTINUOUS", "70", "64", "3", "Solid line", "72", "65", "73", "0", "40", "0.0",
    "0", "LTYPE", "2", "DASH", "70", "0", "3", "— — — — — — — — — — — —", "72", "65", "73", "2", "40", "0.375",
    "49", "0.25", "49", "-0.125",
    "0", "LTYPE", "2", "DOT", "70", "0", "3", "· · · · · · · · · · · · · ", "72", "65", "73", "2", "40", "0.125",
    "49", "0.0", "49", "-0.125",
    "0", "LTYPE", "2", "DASHDOT", "70", "0", "3", "— · — · — · — · — · — · — · ", "72", "65", "73", "4", "40",
    "0.5", "49", "0.25", "49", "-0.125", "49", "0.0", "49", "-0.125",
    "0", "LTYPE", "2", "DASHDOTDOT", "70", "0", "3", "— ·· — ·· — ·· — ·· — ·· — ·· — ·· ", "72", "65", "73", "6",
    "40", "0.625", "49", "0.25", "49", "-0.125", "49", "0.0", "49", "-0.125", "49", "0.0", "49", "-0.125",
    "0", "ENDTAB"};

// The closing code 4 has an empty value, which still takes a line of its own; without it every
// later code and value would be read one line out of step.
QStringList style_entry(const QString &name, const QString &font)
{
    return {"0", "STYLE", "2", name, "70", "0", "40", "0.0", "41", "1.0", "50", "0.0", "71", "0", "42", "0.19",
            "3", font, "4", ""};
}

} // namespace

TEST_F(HeaderTables, EmptyProjectGivesAFramedValidDrawing)
{
    const QStringList lines = write();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"0", "SECTION", "2", "HEADER"}));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"0", "EOF"}));
    EXPECT_TRUE(bytes.endsWith("0\r\nEOF\r\n"));
    // An empty value does not trip this check, because with CR LF a CR still stands between the
    // two line feeds.
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
    QStringList order;
    // Stepping by two looks at group codes only, so a value "0", such as the name of layer 0, is
    // not taken for the start of a record. The section's name is the value of the next pair, hence
    // i + 3.
    for (qsizetype i = 0; i + 3 < lines.size(); i += 2)
        if (lines[i] == "0" && lines[i + 1] == "SECTION")
            order << lines[i + 3];
    EXPECT_EQ(order, (QStringList{"HEADER", "TABLES", "BLOCKS", "ENTITIES"}));
    EXPECT_EQ(section(lines, "ENTITIES"), QStringList{}) << "a project without nodes draws no profile";
    EXPECT_EQ(section(lines, "BLOCKS"), QStringList{});
    expect_valid();
}

TEST_F(HeaderTables, HeaderDeclaresTheCodePageAndTheExtentsOfProfilesSideBySide)
{
    // The gap of 15 adds 1.5 in the drawing's unit: the first profile ends at 100, so the next
    // drawn one starts at 101.5 and ends at 101.5 + 50 = 151.5.
    drawing_request.odstep_profili = 15;
    odcinki = {profile(100, 100), profile(40, 40, false), profile(50, 50)};
    odcinki[2].pskala = 1;
    odcinki[2].pskalax = 500;
    const QStringList lines = write();
    // The version first (readers honour the code page only after it); the extents are
    // those of the entities written (ProfileSheet.HeaderExtentsAreTheBoxOfTheWrittenEntities).
    const QStringList header = section(lines, "HEADER");
    // Four lines each for the version and the code page, then eight for each extent: its name pair
    // and three coordinate pairs. That puts the X of $EXTMAX at index 19.
    ASSERT_EQ(header.size(), 24);
    EXPECT_EQ(header.mid(0, 10), (QStringList{"9", "$ACADVER", "1", "AC1009", "9", "$DWGCODEPAGE", "3", "ANSI_1250",
                                              "9", "$EXTMIN"}));
    EXPECT_EQ(header[17], "$EXTMAX");
    EXPECT_GT(header[19].toDouble(), 150.0) << "the third profile ends at 151.5";
    const auto run = header_run();
    EXPECT_TRUE(run->run.result.scales_differ);
    // The offsets keep one entry for each profile, drawn or not, so that they can be indexed by
    // profile number; the one switched off holds the place where the next begins.
    EXPECT_EQ(run->run.przesuniecia_x, (std::vector<double>{0.0, 101.5, 101.5}))
        << "a profile switched off takes no room";
    EXPECT_EQ(run->run.wspolczynniki_x, (std::vector<double>{0.1, 0.1, 0.2})) << "the third: its own X scale 1:500";
    // The writer works on its own run and must not store the layout in the profiles it was handed,
    // which still hold their initial zeros.
    for (const odcinek &o : odcinki) {
        EXPECT_DOUBLE_EQ(o.przesuniecie_x, 0.0) << "the layout is the run's; the profiles keep their own";
        EXPECT_DOUBLE_EQ(o.wsp_x_rysunku, 0.0);
    }
    EXPECT_EQ(run->run.jednostka_mm, 1000u);
    EXPECT_DOUBLE_EQ(run->run.jedn_na_metr_x, 1.0);
    EXPECT_DOUBLE_EQ(run->run.wsp_pionowy, 1.0);
    expect_valid();
}

TEST_F(HeaderTables, OneProfileStartsAtZeroWithEqualScales)
{
    // With a single drawn profile there is no gap before it and no other scale to differ from.
    odcinki = {profile(80, 80)};
    write();
    EXPECT_DOUBLE_EQ(header_run()->run.przesuniecia_x.at(0), 0.0);
    EXPECT_FALSE(header_run()->run.result.scales_differ);
}

TEST_F(HeaderTables, CrossSectionAndSchemeViewsTakeTheirOwnScales)
{
    topcje.sag_DrawingProperties.set_cell(2, 1, QStringLiteral("50"));
    topcje.sag_DrawingProperties.set_cell(2, 2, QStringLiteral("25"));
    topcje.sag_DrawingProperties.set_cell(3, 1, QStringLiteral("2000"));
    topcje.sag_DrawingProperties.set_cell(3, 2, QStringLiteral("abc"));
    odcinki = {profile(10, 10)};
    // The pressed button decides which scales are read, so it has to be set before write() and
    // header_run(). Here 100 / 50 gives 2.0 and 100 / 25 gives 4.0.
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
    write();
    EXPECT_DOUBLE_EQ(header_run()->run.wsp_poziomy, 2.0);
    EXPECT_DOUBLE_EQ(header_run()->run.wsp_pionowy, 4.0);
    EXPECT_DOUBLE_EQ(header_run()->run.wspolczynniki_x.at(0), 2.0);
    expect_valid();
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    write();
    // 100 / 2000 is 0.05.
    EXPECT_DOUBLE_EQ(header_run()->run.wsp_poziomy, 0.05);
    EXPECT_DOUBLE_EQ(header_run()->run.wsp_pionowy, 1.0) << "a cell that is no number counts as 1:100";
    expect_valid();
}

TEST_F(HeaderTables, TablesOfTheDefaultSettings)
{
    // The list is cut to one known font, so that both styles can be expected to name it.
    topcje.cb_fonts.Items = {"simplex.shx"};
    topcje.cb_fonts.ItemIndex = 0;
    const QStringList tables = section(write(), "TABLES");
    QStringList expected = ltype_table_m;
    expected << "0" << "TABLE" << "2" << "STYLE" << "70" << "2";
    expected << style_entry("STANDARD", "simplex.shx") << style_entry("unicode", "simplex.shx");
    expected << "0" << "ENDTAB";
    expected << "0" << "TABLE" << "2" << "LAYER";
    // Layers start at row 1. The expected line type is found by position: the index of the cell's
    // text in the options' list picks the name written to the file. Each default row must
    // therefore hold a text from that list, as a missing one would index with -1.
    for (int r = 1; r < topcje.sag_Layers.row_count(); ++r)
        expected << "0" << "LAYER" << "2" << topcje.sag_Layers.cell(1, r) << "70"
                 << (topcje.sag_Layers.cell(5, r) == QString(TopcjeState::check_off) ? "64" : "4") << "62"
                 << topcje.sag_Layers.cell(2, r) << "6"
                 << nazwy_typow_linii[size_t(TopcjeState::cb_LineType_items().indexOf(topcje.sag_Layers.cell(3, r)))]
                 << "39" << topcje.sag_Layers.cell(4, r);
    expected << "0" << "ENDTAB";
    expect_lines(tables, expected);
    expect_valid();
}

TEST_F(HeaderTables, LineTypeLengthsFollowTheUnitWithAPointInAnyLocale)
{
    // It has to outlive write(), as the numbers are formatted there; a comma in them would not be
    // a valid DXF number.
    ScopedCommaLocale comma;
    topcje.cb_jedn = 0; // mm
    const QStringList tables = section(write(), "TABLES");
    // The search matches whole lines, so DASHDOT is not found instead. Nine lines on stands code
    // 40, and the lengths are a thousand times those in metres: 0.375 becomes 375.0.
    const qsizetype dash = tables.indexOf("DASH");
    ASSERT_GE(dash, 0);
    EXPECT_EQ(tables.mid(dash + 9, 6), (QStringList{"40", "375.0", "49", "250.0", "49", "-125.0"}));
    expect_valid();
}

TEST_F(HeaderTables, LayerTableIsMadeValidForOtherReaders)
{
    StringGridState &g = topcje.sag_Layers;
    const QString off(TopcjeState::check_off);
    g.set_row_count(7);
    // Each row breaks something different. Colours 0, 256, 300 and "abc" fall back to 7, while 3
    // and 12 stay. An empty or unknown line type becomes CONTINUOUS, a width that is no number
    // becomes 1, and an empty name becomes 0. Only a check that is off gives flag 64.
    g.set_row(1, {"1", "Linie", "3", TopcjeState::cb_LineType_items().at(1), "2", off});
    g.set_row(2, {"2", "teren/istn.", "abc", "", "", ""});
    g.set_row(3, {"3", "linie", "300", TopcjeState::cb_LineType_items().at(2), "x", off});
    g.set_row(4, {"4", "", "0", "nie ma", "1", off});
    g.set_row(5, {"5", "Linie", "12", "", "1", off});
    g.set_row(6, {"6", "a=b", "256", "", "1", QString(TopcjeState::check_on)});
    const QStringList tables = section(write(), "TABLES");
    // The first match is the table's own name, so the entries begin on the next line.
    const qsizetype at = tables.indexOf("LAYER");
    // The lines returned by write() do not show how the project's layer names are mapped, so a run
    // of its own writes the tables, which fills that mapping, and is then dropped.
    DXF_Writer run(path(QStringLiteral("probe.dxf")), program_drawing_inputs(Form1));
    run.write_tables();
    run.porzuc();
    // Names are compared without regard to case, as DXF readers do: "linie" clashes with "Linie"
    // and gets _2, and the later "Linie" gets _3 because "Linie_2" would clash with "linie_2".
    expect_lines(tables.mid(at + 1),
                 {"0", "LAYER", "2", "Linie", "70", "64", "62", "3", "6", "DASH", "39", "2",
                  "0", "LAYER", "2", "teren_istn.", "70", "4", "62", "7", "6", "CONTINUOUS", "39", "1",
                  "0", "LAYER", "2", "linie_2", "70", "64", "62", "7", "6", "DOT", "39", "1",
                  "0", "LAYER", "2", "0", "70", "64", "62", "7", "6", "CONTINUOUS", "39", "1",
                  "0", "LAYER", "2", "Linie_3", "70", "64", "62", "12", "6", "CONTINUOUS", "39", "1",
                  "0", "LAYER", "2", "a_b", "70", "4", "62", "7", "6", "CONTINUOUS", "39", "1",
                  "0", "ENDTAB"});
    EXPECT_EQ(run.run.warstwa_dxf("teren/istn."), "teren_istn.");
    EXPECT_EQ(run.run.warstwa_dxf("Linie"), "Linie") << "a duplicate name keeps its first layer";
    // A name that is in no row falls back to layer 0, which the table is sure to hold.
    EXPECT_EQ(run.run.warstwa_dxf("nie ma"), "0");
    expect_valid();
}

TEST_F(HeaderTables, LayerZeroIsAddedWhenNoRowGivesItAndPenWidthOnlyForThePreview)
{
    // The only row is Rury, so layer 0 must be appended after it with colour 7 and a continuous
    // line. For print, code 39 is left out of both entries, although the row has a width of 3.
    topcje.sag_Layers.set_row_count(2);
    topcje.sag_Layers.set_row(1, {"1", "Rury", "5", "", "3", QString(TopcjeState::check_off)});
    drawing_request.cel_rysunku = "print";
    const QStringList tables = section(write(), "TABLES");
    const qsizetype at = tables.indexOf("LAYER");
    expect_lines(tables.mid(at + 1), {"0", "LAYER", "2", "Rury", "70", "64", "62", "5", "6", "CONTINUOUS",
                                      "0", "LAYER", "2", "0", "70", "64", "62", "7", "6", "CONTINUOUS",
                                      "0", "ENDTAB"});
    expect_valid();
}

TEST_F(HeaderTables, ColourSevenIsWhiteOnlyOnTheBlackPreview)
{
    // White needs both a black background and the preview as target. The same background with
    // "print" gives 1, and so does a white background with "in". The palette is shared by the
    // program, so each write() must set it anew.
    Form1.Zoombox.Color = Qt::black;
    write();
    EXPECT_EQ(aci_red[7], 255);
    EXPECT_EQ(aci_blue[7], 255);
    drawing_request.cel_rysunku = "print";
    write();
    EXPECT_EQ(aci_red[7], 1);
    EXPECT_EQ(aci_green[7], 1);
    Form1.Zoombox.Color = Qt::white;
    drawing_request.cel_rysunku = "in";
    write();
    EXPECT_EQ(aci_red[7], 1);
}

TEST_F(HeaderTables, AnExistingFileIsReplacedAndAFailedWriteKeepsIt)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content is far longer than the new drawing, so writing over it without
        // shortening the file would leave a tail of x.
        f.write(QByteArray(100000, 'x'));
    }
    const QStringList lines = write();
    EXPECT_EQ(lines.front(), "0");
    EXPECT_FALSE(bytes.contains("xxxx"));
    EXPECT_LT(bytes.size(), 100000);

    // The folder in this path does not exist, so the file cannot be opened for writing.
    const QString blocked = dir.filePath("folder_only/rysunek.dxf");
    QString error;
    EXPECT_FALSE(selection_lists().save_to_DXF_file(blocked, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(blocked));
}
