// Text classes: the style a class row gives a text, the mirroring to the other side of the
// reference line, the collection of comment lines, and where wspl_a puts a text; all with
// the fixed measurer (a character is half the font height wide, a line the height high).
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/state/form1_state.h"
#include "core/state/topcje_state.h"

using namespace writer_test;

namespace {

// The fixture gives each test a drawing run at one unit per metre and a font grid whose eight rows
// differ in height and colour, so a result shows which row a class took. Tests change topcje after
// run exists and still see the effect, because teksty looks the settings up when it is called.
class TextClasses : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        run.jedn_na_metr_x = run.jedn_na_metr_y = 1.0;
        topcje.cb_DescriptionOnLeft = true;
        topcje.cb_TextHeightInTableLikeForType = false;
        topcje.cb_TextColorInTableLikeForType = false;
        topcje.cb_fonts.Items = {"arial", "romans.shx"};
        topcje.cb_fonts.ItemIndex = 0;
        // Row r holds height 100 * r and colour r; distance, width and layer are the same in all
        // rows. Heights and distances come out divided by 100, so row 3 gives 3.0 and a distance
        // of 0.5.
        for (int r = 1; r <= 8; ++r)
            topcje.sag_Fonts.set_row(r, {QString(), QString::number(100 * r), QString::number(r), "50", "80%", "0"});
    }
    // The default position of -1 counts as no position, which keeps a text out of lista_tekstow.
    static tekst of(const QString &text, double pozycja = -1)
    {
        tekst t;
        t.tresc = text;
        t.pozycja = pozycja;
        return t;
    }

    // Built before SetUp runs, so SetUp has to set the run's scales itself.
    DrawingRun run{program_drawing_inputs(Form1)};
};

} // namespace

TEST_F(TextClasses, ClassRowGivesHeightColourDistanceWidthAndLayer)
{
    topcje.sag_Fonts.set_row(3, {QString(), "250", "5", "50", "80", "nie ma"});
    const tekst t = run.teksty(of("x"), "t_kom");
    EXPECT_DOUBLE_EQ(t.wysokosc, 2.5);
    EXPECT_EQ(t.kolor_tekstu, 5);
    EXPECT_DOUBLE_EQ(t.odstep_od, 0.5);
    // The far offset is 0.5 + 2.5, the near distance plus one line of the class height.
    EXPECT_DOUBLE_EQ(t.odstep_do, 3.0) << "distance plus the measured line height";
    EXPECT_DOUBLE_EQ(t.szerokosc, 0.8) << "80 without a percent sign is 80 per cent too";
    EXPECT_EQ(t.warstwa_tekstu, "0") << "a layer the grid lacks";
    EXPECT_DOUBLE_EQ(run.teksty(of("x"), "t_pro").szerokosc, 0.8);

    const tekst opi = run.teksty(of("x"), "t_opi");
    EXPECT_DOUBLE_EQ(opi.odstep_do, opi.odstep_od);
    const tekst sch = run.teksty(of("x"), "t_sch");
    // This class adds 1.2 line heights of row 8, so the far offset is 0.5 + 9.6 = 10.1.
    EXPECT_DOUBLE_EQ(sch.odstep_do, 0.5 + 1.2 * 8.0);
    const tekst none = run.teksty(of("x"), "t_nic");
    EXPECT_DOUBLE_EQ(none.wysokosc, 0.0) << "no class, no style";
}

TEST_F(TextClasses, DescriptionsOnTheRightMirrorTheOffsetsUnlessTheSideIsFixed)
{
    topcje.cb_DescriptionOnLeft = false;
    topcje.sag_Fonts.set_row(3, {QString(), "250", "5", "50", "80%", "0"});
    // Mirroring negates both offsets and swaps them: 0.5 to 3.0 becomes -3.0 to -0.5, so odstep_od
    // stays the smaller one.
    const tekst t = run.teksty(of("x"), "t_kom");
    EXPECT_DOUBLE_EQ(t.odstep_od, -3.0);
    EXPECT_DOUBLE_EQ(t.odstep_do, -0.5);
    tekst fixed = of("x");
    fixed.staly_bok = 1;
    fixed = run.teksty(fixed, "t_kom");
    EXPECT_DOUBLE_EQ(fixed.odstep_od, 0.5);
    EXPECT_DOUBLE_EQ(fixed.odstep_do, 3.0);
    const tekst opi = run.teksty(of("x"), "t_opi");
    EXPECT_DOUBLE_EQ(opi.odstep_od, 0.5) << "descriptions of the section sheet never mirror";
}

TEST_F(TextClasses, CommentsWithAPositionAreCollectedLineByLine)
{
    // The \P marks split the text. Each piece becomes an entry of its own, only the first is
    // flagged as the first line, and the caller gets the last piece back.
    const tekst last = run.teksty(of("a\\Pb\\Pc", 12.5), "t_kom");
    EXPECT_EQ(last.tresc, "c");
    ASSERT_EQ(run.lista_tekstow.size(), 3u);
    EXPECT_EQ(run.lista_tekstow[0].tresc, "a");
    EXPECT_EQ(run.lista_tekstow[0].pierwsza_linia, 1);
    EXPECT_EQ(run.lista_tekstow[1].tresc, "b");
    EXPECT_EQ(run.lista_tekstow[1].pierwsza_linia, 0);
    EXPECT_EQ(run.lista_tekstow[2].tresc, "c");
    EXPECT_DOUBLE_EQ(run.lista_tekstow[2].pozycja, 12.5);

    run.lista_tekstow.clear();
    run.teksty(of("", 3), "t_osl");
    ASSERT_EQ(run.lista_tekstow.size(), 1u) << "an empty text is collected once";
    EXPECT_EQ(run.lista_tekstow[0].pierwsza_linia, 1);

    run.lista_tekstow.clear();
    for (const char *c : {"t_kom", "t_kol", "t_kolp", "t_osl", "t_terd", "t_pro", "t_opi", "t_sch"})
        run.teksty(of("a\\Pb"), c);
    // A position alone is not enough: this class stays out of the list even at 4.
    run.teksty(of("a", 4), "t_pro");
    EXPECT_TRUE(run.lista_tekstow.empty()) << "no position, or a class that is never collected";

    // The check reads the writer's own run, which is a different object from the fixture's.
    DXF_Writer writer(path(), program_drawing_inputs(Form1));
    writer.write_file();
    EXPECT_TRUE(writer.run.lista_tekstow.empty()) << "a new drawing starts without collected texts";
}

TEST_F(TextClasses, CrossingClassesKeepTheCallersColour)
{
    tekst t = of("x");
    t.kolor_tekstu = 3;
    EXPECT_EQ(run.teksty(t, "t_kol").kolor_tekstu, 3);
    EXPECT_EQ(run.teksty(t, "t_kolp").kolor_tekstu, 3);
    // The same text in this class loses its colour 3 and takes 6 from row 6.
    EXPECT_EQ(run.teksty(t, "t_osl").kolor_tekstu, 6);
}

TEST_F(TextClasses, BandValuesTakeHeightAndColourOfTheirElement)
{
    topcje.cb_TextHeightInTableLikeForType = true;
    topcje.cb_TextColorInTableLikeForType = true;
    topcje.sag_Fonts.set_cell(1, 1, "250");
    tekst g = of("1.0");
    g.rodzaj_elementu = 'g';
    g = run.teksty(g, "t_pro");
    // 187.5 is three quarters of the 250 in row 1; element 'n' below gets the full 2.5.
    EXPECT_DOUBLE_EQ(g.wysokosc, 1.88) << "187.5 rounds to the even 188";
    EXPECT_EQ(g.kolor_tekstu, 1) << "a boundary takes the colour of row 1";
    tekst k = of("1.0");
    k.rodzaj_elementu = 'k';
    k = run.teksty(k, "t_pro");
    EXPECT_DOUBLE_EQ(k.wysokosc, 4.0);
    EXPECT_EQ(k.kolor_tekstu, 4);
    tekst n = of("1.0");
    n.rodzaj_elementu = 'n';
    EXPECT_DOUBLE_EQ(run.teksty(n, "t_pro").wysokosc, 2.5);
}

TEST_F(TextClasses, FontIsLeftForTheNextMeasurementAndShapeFontsMeasureAsArial)
{
    // A cast to a reference throws if the run measures with another measurer, so the test cannot
    // go on with the wrong one.
    const auto &measurer = dynamic_cast<const FixedTextMeasurer &>(run.miara());
    run.teksty(of("x"), "t_pro");
    EXPECT_EQ(measurer.height(), 100);
    EXPECT_EQ(measurer.face(), "arial");
    topcje.cb_fonts.ItemIndex = 1;
    run.teksty(of("x"), "t_sch");
    EXPECT_EQ(measurer.height(), 800);
    EXPECT_EQ(measurer.face(), "arial");
}

TEST_F(TextClasses, WsplAPlacesATextBesideItsReference)
{
    // This call is needed for its side effect: wspl_a measures with the font teksty left behind.
    // Four characters of 50 make 200, or 2.0 in the drawing.
    run.teksty(of("abcd"), "t_pro"); // font 100: "abcd" is 200 wide
    const Point3D ref{10, 20, 0};
    const Point3D x = run.wspl_a(ref, 0, "x", "abcd", 0.5);
    EXPECT_DOUBLE_EQ(x.x, 10 - 1.0);
    EXPECT_DOUBLE_EQ(x.y, 20);
    // Here the whole width of 2.0 is taken off, where "x" takes off half to centre the text.
    EXPECT_DOUBLE_EQ(run.wspl_a(ref, 0, "xr", "abcd", 0.5).x, 10 - 2.0);
    const Point3D y = run.wspl_a(ref, 3, "y", "abcd", 0.5);
    EXPECT_DOUBLE_EQ(y.x, 10);
    // The reference's y of 20 plays no part here; 3 is the distance passed in and 1.0 half the
    // text width.
    EXPECT_DOUBLE_EQ(y.y, 100.0 / 19 * -0.5 - 3 - 1.0) << "the profile view measures from the sheet's zero line";
    // The existing run follows the switch of view at once, and y is now counted from the
    // reference: 20 - 3 - 1 = 16.
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    EXPECT_DOUBLE_EQ(run.wspl_a(ref, 3, "y", "abcd", 0.5).y, 20 - 3 - 1.0);
}
