// The details of the profile sheet on small fixed profiles: terrain lines and their
// hatching, ditches, bends, pipes, crossings, soil columns, node descriptions and the
// placement of collected texts. Every profile here is laid out by hand: one metre of
// chainage is linia_a drawing units, an ordinate v is drawn at (v - 100) × wsp_pionowy.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/model/project_state.h"
#include "core/queries/ordinates.h"
#include "core/records/sentinels.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "files/styles/data_bands.h"
#include "files/styles/drawing_styles.h"

using namespace writer_test;

namespace {

// Keeps the written order, so an index into the result counts entities of that type only; a text
// written between two lines does not shift the lines' numbers.
std::vector<Entity> entities_of_type(const std::vector<Entity> &all, const char *type)
{
    std::vector<Entity> out;
    for (const Entity &e : all)
        if (e.type == QLatin1String(type))
            out.push_back(e);
    return out;
}

// s1 is the value the terrain line arrives with and s2 the one it leaves with; where they differ
// at a node the line makes a vertical step. at_node separates the vertices that belong to node nr
// from extra ones between nodes, which may carry a label in opis.
teren vertex(double odl, double s1, double s2, bool at_node, uint16_t nr, const QString &opis = {})
{
    teren t;
    t.odl = odl;
    t.wart = {s1, s2};
    t.aktywny = at_node ? 1 : 0;
    t.nr_wezla = nr;
    t.opis = opis;
    return t;
}

// Lets a test call one detail of the sheet on a profile laid out by hand, without the steps that
// normally prepare the run. The order is make_writer(), then profile(), then the detail: profile()
// stores part of the layout in the writer's run, so a new writer needs the profile laid out again.
class ProfileDetails : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        topcje.cb_DescriptionOnLeft = true;
        make_writer();
        // Switches every line class on, so that a missing line in a test comes from the rule under
        // test and not from a class that is off in the styles.
        for (linia_def &d : definicje_linii) {
            d.rysuj = 1;
            d.profile = QStringLiteral("a");
        }
    }

    // A writer of the options in force, its header, tables and blocks written, drawing
    // profile 0 one unit a metre.
    void make_writer()
    {
        // Building a new writer also drops the run of the old one, with its collected texts,
        // hatching segments and scales. Tests that change an option read at construction call this
        // again after the change.
        writer = std::make_unique<DXF_Writer>(path(), program_drawing_inputs(Form1));
        writer->write_header();
        writer->write_tables();
        writer->write_blocks();
        from = writer->IO_Chan.bytes().size();
        writer->run.jedn_na_metr_x = 1.0;
        writer->run.jedn_na_metr_y = 1.0;
        writer->run.wsp_pionowy = 1.0;
        writer->run.rysowany_profil = 0;
        writer->run.lista_tekstow.clear();
    }

    // Profile 0 of nodes at the chainages `odl`, linia_a units per metre, comparison
    // level 100, invert `dno` before and after every node, diameter `fi`.
    void profile(const std::vector<double> &odl, double linia_a = 1.0, double dno = 100.0, double fi = 200.0)
    {
        // Replaces all profiles, so objects, comments and crossings set by an earlier part of a
        // test are gone and have to be set again after the call.
        odcinki.assign(1, odcinek{});
        odcinek &o = odcinki[0];
        o.poziom_wart = 100.0;
        writer->run.poziom_porownawczy = 100.0;
        // Laid out as the header lays one profile out: from x 0, linia_a units a metre.
        writer->run.przesuniecia_x = {0.0};
        // The horizontal scale is held twice, here for the run and in linia_a of each node below.
        // Both must be the same number, or what is placed by the run and what is placed by the
        // node would drift apart along the profile.
        writer->run.wspolczynniki_x = {linia_a};
        o.networktype = QLatin1Char('k');
        for (size_t i = 0; i < odl.size(); ++i) {
            // Ids count from 1 while indexes count from 0: soil columns and crossings refer to a
            // node by its id, so wezel_id 1 is wezly[0]. The last node has no segment after it and
            // gets length 0.
            wezel w;
            w.id = uint16_t(i + 1);
            w.odl = odl[i];
            w.dlug = i + 1 < odl.size() ? odl[i + 1] - odl[i] : 0.0;
            w.linia_a = linia_a;
            w.linia_b = odl[i] * linia_a;
            w.dno = {dno, dno};
            w.fi = {fi, fi};
            // The terrain lies 2 m above the invert on both sides of the node; the ditch test
            // relies on it for the height of its banks.
            w.ter_ef = {dno + 2, dno + 2};
            w.terp_ef = w.ter_ef;
            o.wezly.push_back(w);
        }
        o.dlugosc = odl.empty() ? 0.0 : odl.back() - odl.front();
    }

    std::vector<Entity> drawn() const { return entities(writer->IO_Chan.bytes().mid(from)); }

    std::unique_ptr<DXF_Writer> writer;
    // Start of the output that drawn() reads. Tests move it to the current end of the output
    // before a second drawing call, so that indexes and counts start again from 0 for that call
    // alone.
    qsizetype from = 0;
};

// ---- terrain lines ----

TEST_F(ProfileDetails, TerrainLineRunsThroughItsVerticesAndStepsAtNodes)
{
    profile({0, 10});
    // With level 100 and a factor of 1 the ordinates 105, 106 and 104 are drawn at 5, 6 and 4. The
    // last vertex arrives at 104 and leaves at 103.5, which gives the third line, a step from 4 to
    // 3.5 at x = 10.
    writer->run.teren_roboczy = {vertex(0, 105, 105, true, 0), vertex(5, 106, 106, false, 0, "rz. 106"),
                     vertex(10, 104, 103.5, true, 1)};
    writer->rysuj_teren(0);
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 3u);
    expect_line(lines[0], 0, 5, 5, 6);
    expect_line(lines[1], 5, 6, 10, 4);
    expect_line(lines[2], 10, 4, 10, 3.5);
    EXPECT_EQ(lines[0].text(62), QString::number(definicje_linii[0].kolor));
    // rysuj_teren uses up its working list, so each terrain line has to be filled in before its
    // own call.
    EXPECT_TRUE(writer->run.teren_roboczy.empty());
    // Two segments, not three: the vertical step at the node is drawn but not passed on for
    // hatching.
    ASSERT_EQ(writer->run.kreskowanie_odcinki.size(), 2u) << "the existing terrain feeds the hatching";
    EXPECT_DOUBLE_EQ(writer->run.kreskowanie_odcinki[1][1].y, 4);
    ASSERT_EQ(writer->run.lista_tekstow.size(), 1u) << "the extra ordinate's label is collected";
    EXPECT_EQ(writer->run.lista_tekstow[0].tresc, "rz. 106");
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[0].pozycja, 5);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[0].pozycja_2, 6 - 0.02);
    EXPECT_EQ(writer->run.lista_tekstow[0].rodzaj_elementu, QLatin1Char('t'));
    // A described chainage is remembered as text with five decimals, so a lookup has to format its
    // number in the same way.
    EXPECT_TRUE(writer->run.opisane_odleglosci.contains(QStringLiteral("5.00000")));
}

TEST_F(ProfileDetails, GapsAndEmptyValuesInterruptTheLines)
{
    profile({0, 10, 20});
    // The gap reaches 1 m to the left and 2 m to the right of the node at 10, so the line stops at
    // 9 and starts again at 12. The node's values move to the edges of the gap without
    // interpolation: 104 is reached at 9, and 103 holds at 12.
    teren gap = vertex(10, 104, 103, true, 1);
    gap.lewa = 1;
    gap.prawa = 2;
    writer->run.teren_roboczy = {vertex(0, 105, 105, true, 0), gap, vertex(20, 104, 104, true, 2)};
    writer->rysuj_teren(8);
    auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 2u) << "a node with a gap has no step";
    expect_line(lines[0], 0, 5, 9, 4);
    expect_line(lines[1], 12, 3, 20, 4);
    EXPECT_TRUE(writer->run.kreskowanie_odcinki.empty()) << "only the existing terrain is hatched";

    from = writer->IO_Chan.bytes().size();
    // A vertex whose values are 0 counts as empty here. Both segments that touch the vertex at 10
    // go, from 0 to 10 and from 10 to 20, and only the one from 20 to 30 is left.
    opcja_zero = 0;
    writer->run.teren_roboczy = {vertex(0, 105, 105, true, 0), vertex(10, 0, 0, true, 1), vertex(20, 104, 104, true, 2),
                     vertex(30, 104, 104, false, 0)};
    writer->rysuj_teren(3);
    lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 1u) << "an empty value drops the segments on both sides";
    expect_line(lines[0], 20, 4, 30, 4);

    from = writer->IO_Chan.bytes().size();
    // The single vertex draws nothing, yet the list must still come back empty, or the vertex
    // would be joined to the next terrain line.
    writer->run.teren_roboczy = {vertex(0, 105, 105, true, 0)};
    writer->rysuj_teren(0);
    EXPECT_TRUE(drawn().empty()) << "one vertex is no line";
    EXPECT_TRUE(writer->run.teren_roboczy.empty());
}

// ---- hatching ----

TEST_F(ProfileDetails, HatchStrokesComeInGroupsOfThreeAndStayWithinTheSegment)
{
    profile({0, 10});
    writer->run.jedn_na_metr_x = 1000;
    // Strokes stand 30 apart in threes with 60 between the groups: 0, 30, 60, then 120, 150, 180,
    // then 240, 270, 300. Each leans back by 70 / √2, about 49.5, so strokes from 0 and 30 would
    // pass the start of the segment and are left out; 60 reaches back to 10.5. The end point 300
    // gets none.
    writer->kreskuj_teren_zielony({0, 0, 0}, {300, 0, 0}, QStringLiteral("grunt"));
    const auto lines = entities_of_type(drawn(), "LINE");
    std::vector<double> starts;
    for (const Entity &e : lines) {
        starts.push_back(e.at(10));
        EXPECT_NEAR(e.at(11), e.at(10) - 70 / std::sqrt(2.0), 1e-6) << "leaning down and back at 45°";
        EXPECT_NEAR(e.at(21), -70 / std::sqrt(2.0), 1e-6);
        EXPECT_EQ(e.text(62), QString::number(definicje_linii[14].kolor));
    }
    EXPECT_EQ(starts, (std::vector<double>{60, 120, 150, 180, 240, 270}));

    from = writer->IO_Chan.bytes().size();
    writer->kreskuj_teren_zielony({0, 0, 0}, {300, 0, 0}, QStringLiteral("brak"));
    EXPECT_TRUE(drawn().empty()) << "only native soil is hatched";
}

TEST_F(ProfileDetails, ExclusionsCutTheGroundSegments)
{
    // Each case cuts the range a to b out of one ground segment from (0, 0) to (100, 10). A
    // negative tag marks a described stretch, which is also kept in kreskowanie_wynik with the tag
    // in z; the tag 0 only removes the ground.
    struct Case {
        const char *name;
        double a, b, tag;
        std::vector<std::array<double, 2>> left; // x ranges of the segments after the cut
        std::vector<std::array<double, 2>> cut;  // x ranges of the described stretches
    };
    const std::vector<Case> cases{
        {"inside", -5, 105, -10, {{0, 0}}, {{0, 100}}},
        {"spanning", 20, 30, -11, {{0, 20}, {30, 100}}, {{20, 30}}},
        {"over the start", -5, 30, -10, {{30, 100}}, {{0, 30}}},
        {"over the end", 70, 120, -10, {{0, 70}}, {{70, 100}}},
        {"manhole: only removed", 20, 30, 0, {{0, 20}, {30, 100}}, {}},
        {"outside", 120, 130, -10, {{0, 100}}, {}},
    };
    for (const Case &c : cases) {
        // Both lists are filled afresh for each case because wyklucz_z_kresek changes them in
        // place. The slope of 1 in 10 makes the expected y of a cut end its x / 10, for example 3
        // at x = 30.
        writer->run.kreskowanie_odcinki = {{Point3D{0, 0, 0}, Point3D{100, 10, 0}}};
        writer->run.kreskowanie_wynik.clear();
        writer->wyklucz_z_kresek({c.a, c.tag}, {c.b, 0});
        // A segment covered completely is not erased but shrinks to zero length, {0, 0}, so it
        // still counts as one; a range in its middle splits it in two.
        ASSERT_EQ(writer->run.kreskowanie_odcinki.size(), c.left.size()) << c.name;
        for (size_t i = 0; i < c.left.size(); ++i) {
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_odcinki[i][0].x, c.left[i][0]) << c.name;
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_odcinki[i][1].x, c.left[i][1]) << c.name;
        }
        ASSERT_EQ(writer->run.kreskowanie_wynik.size(), c.cut.size()) << c.name;
        for (size_t i = 0; i < c.cut.size(); ++i) {
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_wynik[i][0].x, c.cut[i][0]) << c.name;
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_wynik[i][1].x, c.cut[i][1]) << c.name;
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_wynik[i][0].z, c.tag) << c.name;
            EXPECT_DOUBLE_EQ(writer->run.kreskowanie_wynik[i][1].y, c.cut[i][1] / 10) << c.name << ": on the ground line";
        }
    }
}

TEST_F(ProfileDetails, ADescribedStretchIsHatchedWithItsOwnKind)
{
    profile({0, 10});
    writer->run.jedn_na_metr_x = 10;
    // With the profile's default hatching off, ground outside the described stretches stays bare.
    odcinki[0].domysl_typ_kresk = 0;
    teren_opis opis;
    opis.kreskowanie = QStringLiteral("grunt");
    odcinki[0].opisy_terenu = {opis};
    writer->run.kreskowanie_odcinki = {{Point3D{0, 0, 0}, Point3D{100, 0, 0}}};
    // The tag -10 leads to the first entry of opisy_terenu, whose kind then decides how the
    // stretch from 40 to 60 is hatched.
    writer->run.kreskowanie_wykluczenia = {{Point2D{40, -10}, Point2D{60, 0}}};
    writer->kreskuj_teren();
    auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_FALSE(lines.empty());
    for (const Entity &e : lines) {
        EXPECT_GE(e.at(10), 40 - 1e-9) << "without default hatching only the stretch is hatched";
        EXPECT_LE(e.at(10), 60 + 1e-9);
    }

    odcinki[0].domysl_typ_kresk = 1;
    odcinki[0].opisy_terenu[0].kreskowanie = QStringLiteral("brak");
    // The ground and the results are set again, as the first call cut them up. The exclusion list
    // is not: it is still in force for this call, or strokes would appear between 40 and 60.
    writer->run.kreskowanie_odcinki = {{Point3D{0, 0, 0}, Point3D{100, 0, 0}}};
    writer->run.kreskowanie_wynik.clear();
    from = writer->IO_Chan.bytes().size();
    writer->kreskuj_teren();
    lines = entities_of_type(drawn(), "LINE");
    ASSERT_FALSE(lines.empty());
    bool before = false, after = false;
    for (const Entity &e : lines) {
        // The comparison leaves out the ends, since a stroke may start exactly at 40 or 60, where
        // the ground on either side begins.
        EXPECT_FALSE(e.at(10) > 40 && e.at(10) < 60) << "a stretch of kind \"brak\" is left out";
        before = before || e.at(10) < 40;
        after = after || e.at(10) > 60;
    }
    EXPECT_TRUE(before && after) << "the general hatching runs on both sides of the stretch";
}

// ---- ditch ----

TEST_F(ProfileDetails, DitchAtTheFirstNodeHasItsWaterOnTheLeft)
{
    profile({0, 10}, 2.0);
    odcinki[0].wezly[0].obiekt = QStringLiteral("rów");
    // bottom 101, top width 3, bottom width 1, no shift, water 0.5
    odcinki[0].wezly[0].var = QStringLiteral("101|3|1|0|0.5");
    // At 2 units a metre the half widths 1.5 and 0.5 become 3 and 1. The banks rise from the
    // bottom at 101 to the terrain at 102, which is y from 1 to 2.
    writer->rowek(0);
    const auto all = drawn();
    const auto lines = entities_of_type(all, "LINE");
    ASSERT_GE(lines.size(), 3u);
    // The outline is written last and the water line just before it, so the checks count from the
    // end and do not depend on how many lines the water symbol takes.
    const size_t n = lines.size();
    // Outline: left bank, bottom, right bank.
    expect_line(lines[n - 3], -3, 2, -1, 1);
    expect_line(lines[n - 2], -1, 1, 1, 1);
    expect_line(lines[n - 1], 3, 2, 1, 1);
    // r = 0.5 / 1: the water line is the trapezoid's width at half depth.
    expect_line(lines[n - 4], -1 - 0.5 * 2, 1.5, 1 + 0.5 * 2, 1.5);
    // The water symbol's tip, left by 0.2 × D × fb.
    bool tip = false;
    // Looks for any line starting at the tip, (-0.4, 1.5), because only its place matters and not
    // its position in the output.
    for (const Entity &e : lines)
        tip = tip || (std::abs(e.at(10) - (-0.4)) < 1e-9 && std::abs(e.at(20) - 1.5) < 1e-9);
    EXPECT_TRUE(tip);
}

TEST_F(ProfileDetails, WaterLevelSymbolWithAndWithoutTail)
{
    // The first call writes three lines and the second, with the tail, six. drawn() covers both,
    // so the total is 9, lines[0] belongs to the first symbol and lines[8] closes the second one's
    // tail.
    writer->poziom_wody({1, 2, 0}, false);
    EXPECT_EQ(entities_of_type(drawn(), "LINE").size(), 3u);
    writer->poziom_wody({1, 2, 0}, true);
    const auto lines = entities_of_type(drawn(), "LINE");
    EXPECT_EQ(lines.size(), 9u);
    expect_line(lines[0], 1, 2, 0.93, 2.09);
    expect_line(lines[8], 1.03, 1.94, 0.97, 1.90);
}

// ---- bends ----

TEST_F(ProfileDetails, SagBendIsABlockOfItsArcInsertedAtTheViewsScales)
{
    profile({0, 10}, 2.0);
    // The two scales differ, 2 along the profile and 10 vertically, so the arc cannot be written
    // directly as a circular one. It is kept true to shape in metres in a block, and the insert
    // stretches it.
    writer->run.wsp_pionowy = 10;
    wezel &w = odcinki[0].wezly[0];
    // A positive radius is a sag. The centre lies 5 m along and √(2500 - 25) = 49.749 m up from
    // the start of the bend, so the lowest point is 5 m from the start, in the middle of the 10 m
    // segment.
    w.rad = 50;
    w.luk_dx = 5;
    w.luk_dy = std::sqrt(50.0 * 50 - 25);
    writer->run.lista_blokow_dxf.clear();
    // The first flag asks for the radius arrow and the second for the marker at the low point. The
    // third call repeats the bend and class of the first, so it adds an insert but no new block:
    // two blocks, three inserts.
    const QString blok = writer->linia_jako_luk({0, 0, 0}, {20, 0, 0}, 0, 1, false, true, true);
    writer->linia_jako_luk({0, 0, 0}, {20, 0, 0}, 0, 13, false, false, true);
    writer->linia_jako_luk({0, 0, 0}, {20, 0, 0}, 0, 1, false, false, true);
    ASSERT_EQ(writer->run.lista_blokow_dxf.size(), 2) << "one block per bend and line class";
    // The block's name is made of the profile, the node and the line class, which is what lets a
    // repeated bend find its block again.
    EXPECT_TRUE(writer->run.lista_blokow_dxf[0].contains("\r\nARC_0_0_1\r\n"));
    EXPECT_TRUE(writer->run.lista_blokow_dxf[1].contains("\r\nARC_0_0_13\r\n"));
    EXPECT_EQ(blok, writer->run.lista_blokow_dxf[0]);

    const QStringList l = blok.split("\r\n");
    // Returns the line after the nth occurrence of a group code. The count goes down only on a
    // match, because && evaluates it last. Codes are given as they stand in the file, padded with
    // a blank.
    const auto value = [&l](const char *code, int nth = 0) {
        for (qsizetype i = 0; i + 1 < l.size(); ++i)
            if (l[i] == QLatin1String(code) && nth-- == 0)
                return l[i + 1];
        return QString();
    };
    EXPECT_EQ(value(" 40"), "50.00000");
    // Half the opening angle is asin(5 / 50), about 5.74°, and the arc is centred on 270°,
    // straight down from its centre.
    const double half = std::asin(0.1) * 180 / M_PI;
    EXPECT_NEAR(value(" 50").toDouble(), 270 - half, 1e-5);
    EXPECT_NEAR(value(" 51").toDouble(), 270 + half, 1e-5);
    // The second code 20 is asked for because the first belongs to the base point of the block,
    // not to the arc.
    EXPECT_NEAR(value(" 20", 1).toDouble(), w.luk_dy, 1e-9) << "the centre in metres from the bend's start";

    const auto all = drawn();
    const auto inserts = entities_of_type(all, "INSERT");
    ASSERT_EQ(inserts.size(), 3u);
    EXPECT_EQ(inserts[0].text(2), "ARC_0_0_1");
    EXPECT_DOUBLE_EQ(inserts[0].at(41), 2);
    EXPECT_DOUBLE_EQ(inserts[0].at(42), 10);
    // The marker at the low point shows the invert there: 100 + 49.749 - 50.
    const auto texts = entities_of_type(all, "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text(1), "99.75");
}

TEST_F(ProfileDetails, CrestBendWithItsRadiusArrowAndNoMarker)
{
    profile({0, 10}, 1.0);
    wezel &w = odcinki[0].wezly[0];
    // For a crest both the radius and the height of the centre are negative: the centre lies below
    // the line. The label shows the radius without its sign.
    w.rad = -50;
    w.luk_dx = 5;
    w.luk_dy = -std::sqrt(50.0 * 50 - 25);
    writer->linia_jako_luk({0, 0, 0}, {10, 0, 0}, 0, 1, true, false, true);
    const auto all = drawn();
    const auto texts = entities_of_type(all, "TEXT");
    ASSERT_EQ(texts.size(), 1u) << "no marker asked";
    EXPECT_EQ(texts[0].text(1), "R50 m");
    EXPECT_EQ(entities_of_type(all, "LINE").size(), 3u) << "the radius arrow";
}

// ---- pipes ----

TEST_F(ProfileDetails, TwoLinePipeHasBottomAndTopLinesAndStepsAtADiameterChange)
{
    profile({0, 10, 20});
    // The bottom line joins the inverts, 1 to 0.5. The top line runs 0.2 above it, at the 200 mm
    // of the segment's own first node, and ends at 0.7, while the 300 mm pipe after node 1 starts
    // at 0.8. The third line closes that difference.
    odcinki[0].wezly[0].dno = {101, 101};
    odcinki[0].wezly[1].dno = {100.5, 100.5};
    odcinki[0].wezly[1].fi = {300, 300};
    topcje.cb_1PipeLine = false;
    topcje.e_DrawAxisFrom = QStringLiteral("250");
    // Bedding and cover add lines of their own; without thickness they stay out of the count.
    opcja_podsypka = 0;
    opcja_obsypka = 0;
    writer->rysuj_rure(0);
    auto lines = entities_of_type(drawn(), "LINE");
    // bottom, axis (200 < 250: none), top, step of the top line at node 1
    ASSERT_EQ(lines.size(), 3u);
    expect_line(lines[0], 0, 1, 10, 0.5);
    expect_line(lines[1], 0, 1.2, 10, 0.7);
    expect_line(lines[2], 10, 0.7, 10, 0.8);
    // The run remembers where the pipe was really drawn, its start under the index of the first
    // node and its end under that of the second. User lines that follow the pipe take their ends
    // from there.
    EXPECT_DOUBLE_EQ(writer->run.x_rys_poczatek.at(0), 0);
    EXPECT_DOUBLE_EQ(writer->run.x_rys_koniec.at(1), 10);

    // An object covers the joint, so the step at the diameter change is left out and only the
    // bottom and top lines remain.
    odcinki[0].wezly[1].obiekt = QStringLiteral("sump");
    from = writer->IO_Chan.bytes().size();
    writer->rysuj_rure(0);
    EXPECT_EQ(entities_of_type(drawn(), "LINE").size(), 2u) << "no steps at a node with an object";
}

TEST_F(ProfileDetails, SingleLinePipeRunsAtTheChosenOrdinateAndTheAxisFromItsDiameter)
{
    profile({0, 10});
    topcje.cb_1PipeLine = true;
    // In this mode the single line lies half a diameter above the invert, 0.2 / 2 = 0.1, which is
    // the axis of the pipe.
    writer->run.tryb_jednej_linii = 1;
    Form1.rg_PipeOrdinateMode = 1;
    // The limit is inclusive: a 200 mm pipe gets its axis when axes are drawn from 200. The axis
    // then coincides with the single line, so the check tells the two apart by colour.
    topcje.e_DrawAxisFrom = QStringLiteral("200");
    writer->rysuj_rure(0);
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 2u);
    expect_line(lines[0], 0, 0.1, 10, 0.1);
    EXPECT_EQ(lines[1].text(62), QString::number(definicje_linii[9].kolor));
    expect_line(lines[1], 0, 0.1, 10, 0.1);
}

TEST_F(ProfileDetails, BeddingLiesUnderThePipeOnlyWhenItHasAThickness)
{
    topcje.cb_1PipeLine = true;
    // The limit lies far above the 200 mm of the pipe, so no axis line gets into the counts.
    topcje.e_DrawAxisFrom = QStringLiteral("1000");
    definicje_linii[2].kolor = 77;
    // A drawing takes the bedding's thickness in force when it starts.
    opcja_podsypka = 0;
    make_writer();
    profile({0, 10});
    writer->rysuj_rure(0);
    EXPECT_EQ(entities_of_type(drawn(), "LINE").size(), 1u) << "a bedding of no thickness would lie on the pipe";
    opcja_podsypka = 0.2;
    // The thickness is read when the writer is built, so a new writer is needed for 0.2 to take
    // effect, and the profile has to be laid out again in its run.
    make_writer();
    profile({0, 10});
    writer->rysuj_rure(0);
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text(62), "77");
    // The bedding follows the pipe at its own thickness below the invert, 0 - 0.2.
    expect_line(lines[1], 0, -0.2, 10, -0.2);
}

TEST_F(ProfileDetails, FlowArrowOnTheFirstSegmentOnly)
{
    profile({0, 10, 20});
    topcje.cb_MarkFlowDirect = true;
    topcje.cb_1PipeLine = true;
    topcje.e_DrawAxisFrom = QStringLiteral("1000");
    // Four lines are the pipe itself and the three of the arrow, its shaft and two barbs. The
    // second segment has the pipe alone.
    writer->rysuj_rure(0);
    EXPECT_EQ(entities_of_type(drawn(), "LINE").size(), 4u) << "pipe and arrow";
    from = writer->IO_Chan.bytes().size();
    writer->rysuj_rure(1);
    EXPECT_EQ(entities_of_type(drawn(), "LINE").size(), 1u);
}

TEST_F(ProfileDetails, PipeLeavesATankAtItsOutletWall)
{
    topcje.cb_1PipeLine = true;
    writer->run.tryb_jednej_linii = 1;
    topcje.e_DrawAxisFrom = QStringLiteral("1000");
    opcja_podsypka = 0;
    opcja_obsypka = 0;
    // Class 1 gets a colour that class 11 does not share, so that pipe_lines can pick out the
    // pipes among the other lines of the nodes.
    definicje_linii[1].kolor = 42;
    definicje_linii[11].kolor = 11;
    writer->run.domyslny_kolor_rury = 42;
    // Both colour and layer have to match. The lambda reads the output from the current value of
    // from, so it can be used again after from is moved.
    const auto pipe_lines = [&] {
        std::vector<Entity> out;
        for (const Entity &e : entities_of_type(drawn(), "LINE"))
            if (e.text(62) == "42" && e.text(8) == writer->run.warstwa_dxf(definicje_linii[1].warstwa))
                out.push_back(e);
        return out;
    };
    // The tank at node 1 is 1.9 m long; the segment to the stream 24 m: the pipe runs
    // from the tank's outlet wall to the next node. It was not drawn at all.
    profile({0, 10, 34});
    odcinki[0].wezly[1].obiekt = QStringLiteral("EPURBLOC 2000");
    // spad is in percent: over the 1.9 m of the tank the invert changes by 0.01 × 1.9 = 0.019 m,
    // and the pipe starts at that height at the outlet wall, x = 11.9, and not at the node's own
    // invert.
    odcinki[0].wezly[1].spad = 1.0;
    odcinki[0].wezly[2].dno = {99.76, 99.76};
    writer->rysuj_wezly_i_rury();
    auto lines = pipe_lines();
    ASSERT_EQ(lines.size(), 2u);
    expect_line(lines[0], 0, 0, 10, 0);
    const double c = znak_spadku * 0.01 * 1.9 * 1.0; // the invert line followed to the wall
    expect_line(lines[1], 10 + 1.9, -c, 34, -0.24);

    // A tank that fills its segment leaves no pipe there.
    profile({0, 10, 11.9});
    odcinki[0].wezly[1].obiekt = QStringLiteral("EPURBLOC 2000");
    from = writer->IO_Chan.bytes().size();
    writer->rysuj_wezly_i_rury();
    lines = pipe_lines();
    ASSERT_EQ(lines.size(), 1u);
    expect_line(lines[0], 0, 0, 10, 0);
}

TEST(PipeColours, AnUnknownNetworkLetterTakesTheGivenColour)
{
    // A known letter has a fixed colour and ignores the second argument; any letter without one
    // falls back to it.
    EXPECT_EQ(kolor_rury_sieci(QLatin1Char('w'), 42), 5);
    EXPECT_EQ(kolor_rury_sieci(QLatin1Char('i'), 42), 9);
    EXPECT_EQ(kolor_rury_sieci(QLatin1Char('x'), 42), 42) << "a temporary import profile";
    EXPECT_EQ(kolor_rury_sieci(QLatin1Char('0'), 42), 42);
}

TEST_F(ProfileDetails, SegmentsTakeTheirPipeColourAndLineClassOneKeepsItsOwn)
{
    profile({0, 10, 20});
    topcje.cb_1PipeLine = true;
    topcje.e_DrawAxisFrom = QStringLiteral("1000");
    definicje_linii[1].kolor = 42;
    writer->run.domyslny_kolor_rury = 9;
    // In this mode the colour comes from the pipe system of the segment's first node. Three
    // different colours are in play, 3 for the system, 9 as the default and 42 on the class, so
    // each result shows its source.
    topcje.rg_PipeLineColor = 1;
    biezacy_projekt.typoszeregi.resize(1);
    biezacy_projekt.typoszeregi[0].dane_dodatkowe.kolor_cad = 3;
    odcinki[0].wezly[0].typosz_idx = 0;
    odcinki[0].wezly[0].typosz_idx2 = 0;
    odcinki[0].wezly[1].typosz_idx = 0; // no second system: the default colour
    writer->rysuj_wezly_i_rury();
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text(62), "3") << "the pipe system's colour";
    EXPECT_EQ(lines[1].text(62), "9");
    // Neither line came out in 42, so the segments do not show the class's own colour, and the
    // class must not keep theirs, since later drawings read the same definitions.
    EXPECT_EQ(definicje_linii[1].kolor, 42) << "the configured colour is back after the loop";
}

// ---- crossings ----

TEST_F(ProfileDetails, CrossingOfNoDiameterIsDrawnAsFortyMillimetres)
{
    profile({0, 10}, 2.0);
    odcinki[0].kolizje.resize(1);
    odcinki[0].kolizje[0].opis = QStringLiteral("gaz");
    Form1.cb_CrossingDescLikeInEditor = true;
    // A diameter of 0 is replaced by 40 mm. The insert is scaled by the radius in metres, 40 /
    // 2000 = 0.02, times 2 along the profile, which gives 0.04; the centre lies one radius above
    // the bottom at y = 1.
    writer->kolizje(5, 1, 101, 0, 0, 0, false);
    const auto all = drawn();
    const auto inserts = entities_of_type(all, "INSERT");
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0].text(2), "KOLIZJA");
    EXPECT_DOUBLE_EQ(inserts[0].at(41), 2 * 40 / 2000.0);
    EXPECT_DOUBLE_EQ(inserts[0].at(42), 40 / 2000.0);
    EXPECT_DOUBLE_EQ(inserts[0].at(20), 1 + 0.02);
    EXPECT_EQ(inserts[0].text(8), writer->run.warstwa_dxf(definicje_linii[12].warstwa));
    // The description is not written at once but collected, with the kind k, so that it can be
    // spread together with the descriptions of the nodes.
    ASSERT_EQ(writer->run.lista_tekstow.size(), 1u);
    EXPECT_EQ(writer->run.lista_tekstow[0].rodzaj_elementu, QLatin1Char('k'));
}

TEST_F(ProfileDetails, CrossingBelowThePipeIsMarkedAtItsTop)
{
    profile({0, 10});
    odcinki[0].kolizje.resize(1);
    kolizja &k = odcinki[0].kolizje[0];
    // A height other than 0 makes the crossing a box. The negative distance puts it below the
    // pipe, and its ordinate is then taken at the top.
    k.wysokosc = 100;
    k.h_pionowe = -0.5;
    topcje.cb_DynamicCrossingOrdinate = true;
    topcje.cb_CrossingOrdinate = true;
    // The bottom is at 101, y = 1, and the 200 passed as the diameter gives a width of 0.2, from
    // 4.9 to 5.1. The ordinate shown is 101 + 0.2 = 101.20, with its tick at 1.2.
    writer->kolizje(5, 1, 101, 200, 0, 0, false);
    const auto all = drawn();
    EXPECT_TRUE(entities_of_type(all, "INSERT").empty()) << "a utility with a height is a box";
    const auto lines = entities_of_type(all, "LINE");
    ASSERT_GE(lines.size(), 5u);
    expect_line(lines[0], 4.9, 1.1, 5.1, 1.1); // the box's top edge, its height above the bottom
    expect_line(lines[4], 5, 1.2, 5.4, 1.2);   // the tick at the crossing's top
    const auto texts = entities_of_type(all, "TEXT");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text(1), "101.20");
}

// ---- soil columns ----

class SoilColumns : public ProfileDetails {
protected:
    void SetUp() override
    {
        ProfileDetails::SetUp();
        profile({0, 10});
        // Existing and design terrain are the same flat line at 102, so the column's foot and its
        // terrain ordinate are the same whichever of them is read.
        odcinki[0].linia_terenu = {vertex(0, 102, 102, true, 0), vertex(10, 102, 102, true, 1)};
        odcinki[0].linia_terenu_proj = odcinki[0].linia_terenu;
        przekroj pr;
        // The column stands 5 m after the node with id 1, the first one, so at x = 5.
        pr.wezel_id = 1;
        pr.odleglosc = 5;
        pr.nazwa = QStringLiteral("G1");
        // The three lists run in parallel: name, symbol and thickness of each layer. The second
        // thickness is written with a comma on purpose; both decimal signs have to be read.
        pr.warstwy_1 = {QStringLiteral("grunt próchniczy"), QStringLiteral("piasek")};
        pr.warstwy_2 = {QStringLiteral("H"), QStringLiteral("P")};
        pr.warstwy_3 = {QStringLiteral("0.3"), QStringLiteral("1,2")};
        odcinki[0].przekroje = {pr};
        Form1.tb_HideCrossSections.Down = false;
    }
    QStringList texts()
    {
        QStringList out;
        for (const Entity &e : entities_of_type(drawn(), "TEXT"))
            out << e.text(1);
        return out;
    }
};

TEST_F(SoilColumns, ColumnStandsAboveTheTerrainWithCumulativeDepths)
{
    writer->rysuj_przekroje_geotechniczne();
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_FALSE(lines.empty());
    // The foot is 0.3 above the terrain at y = 2. The height is the sum of the layers, 0.3 + 1.2 =
    // 1.5, and 0.1 more.
    expect_line(lines[0], 5, 2.3, 5, 2.3 + 1.6);
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("G1"));
    // The labels give the depth of the layer's bottom, not its thickness: 0.30, then 0.30 + 1.20 =
    // 1.50.
    EXPECT_TRUE(t.contains("0.30 H"));
    EXPECT_TRUE(t.contains("1.50 P"));
    EXPECT_TRUE(t.contains("102.00")) << "the terrain ordinate at the top";
    EXPECT_TRUE(writer->run.lista_legendy.contains("c2=   H - grunt próchniczy"));
    EXPECT_TRUE(writer->run.lista_legendy.contains("c2=   P - piasek"));
}

TEST_F(SoilColumns, MiddleLabelsGroundwaterAndCommaJoinedSoils)
{
    // With labels in the middle of the layers the number is the layer's own thickness, so the
    // second one reads 1.20 where the other mode writes 1.50.
    topcje.cb_InGeoCrossDescriptionsInMiddle = true;
    odcinki[0].przekroje[0].woda = 2.5;
    odcinki[0].przekroje[0].warstwy_1[1] = QStringLiteral("piasek gliniasty, piasek średni");
    odcinki[0].przekroje[0].warstwy_2[1] = QStringLiteral("Pg, Ps");
    writer->rysuj_przekroje_geotechniczne();
    const auto lines = entities_of_type(drawn(), "LINE");
    // The groundwater at 2.5 lies deeper than the layers' 1.5 and decides the height: 2.5 + 0.1 =
    // 2.6. Its two labels are the depth, 2.50, and the ordinate, 102 - 2.5 = 99.50.
    expect_line(lines[0], 5, 2.3, 5, 2.3 + 2.6);
    expect_line(lines[1], 5 - 0.9, 2.3 + 0.1, 5, 2.3 + 0.1); // the water 0.1 above the column's bottom
    const QStringList t = texts();
    EXPECT_TRUE(t.contains("0.30 H"));
    EXPECT_TRUE(t.contains("1.20 Pg, Ps"));
    EXPECT_TRUE(t.contains("2.50"));
    EXPECT_TRUE(t.contains("99.50"));
    // Names and symbols joined by commas are taken apart and paired in order, each pair with its
    // own legend line.
    EXPECT_TRUE(writer->run.lista_legendy.contains("c2=   Pg - piasek gliniasty"));
    EXPECT_TRUE(writer->run.lista_legendy.contains("c2=   Ps - piasek średni"));

    writer->run.lista_legendy.clear();
    // The number of names no longer matches the number of symbols, so no pairing is possible and
    // the layer is left out of the legend. The one line that remains is the first layer's.
    odcinki[0].przekroje[0].warstwy_1[1] = QStringLiteral("a, b, c");
    writer->rysuj_przekroje_geotechniczne();
    EXPECT_EQ(writer->run.lista_legendy.size(), 1) << "three names for two symbols give no legend line";
}

TEST_F(SoilColumns, AMissingDesignTerrainIsNoOrdinate)
{
    odcinki[0].linia_terenu_proj.clear();
    // no_ordinate is a marker and not a height. Taken as a number it would move the foot of the
    // column; the column must stand on the existing terrain, at the same 2.3 as with both lines.
    ASSERT_EQ(rzedna_terenu_proj(5, 0, odcinki), no_ordinate);
    writer->rysuj_przekroje_geotechniczne();
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_FALSE(lines.empty());
    expect_line(lines[0], 5, 2.3, 5, 3.9);

    // Hiding the cross-sections also has to keep the legend empty, or the sheet would explain
    // symbols that are nowhere on it.
    Form1.tb_HideCrossSections.Down = true;
    from = writer->IO_Chan.bytes().size();
    writer->run.lista_legendy.clear();
    writer->rysuj_przekroje_geotechniczne();
    EXPECT_TRUE(drawn().empty());
    EXPECT_TRUE(writer->run.lista_legendy.isEmpty());
}

// ---- node descriptions and the placement of collected texts ----

tekst collected(double pozycja, double top, QChar rodzaj = QChar())
{
    // The text is one unit high, which makes the room it needs in the spread one unit and the
    // expected places whole numbers. Without a kind it stands for the first line of a node's
    // description; with one, such as k, for a label.
    tekst t;
    t.tresc = QStringLiteral("x");
    t.pozycja = pozycja;
    t.pozycja_2 = top;
    t.wysokosc = 1;
    t.pierwsza_linia = 1;
    t.znacznik = rodzaj.isNull() ? 1 : 0;
    t.rodzaj_elementu = rodzaj;
    return t;
}

TEST_F(ProfileDetails, SpreadMovesCollidingTextsRight)
{
    // Tops and places are listed by anchor, 0, 1 and 1.5, for three texts that need one unit each.
    // In the first case the text at 1.5 is too close to the one at 1 and moves to 2. In the second
    // the text at 1 has the higher top, 5 against 3, so the two change places: 1.5 is placed at 1,
    // and the anchor 1 at 2.
    struct Case {
        std::vector<double> tops;
        std::vector<double> anchors_after; // the anchors in list order after the spread
        std::vector<double> placed;
    };
    const std::vector<Case> cases{
        {{1, 2, 3}, {0, 1, 1.5}, {0, 1, 2}},
        {{2, 5, 3}, {0, 1.5, 1}, {0, 1, 2}},
    };
    profile({0, 10});
    for (const Case &c : cases) {
        // The texts go in out of order on purpose; the spread sorts the list itself, and the
        // checks read it in the order it is left in.
        writer->run.lista_tekstow = {collected(1.5, c.tops[2]), collected(0, c.tops[0]), collected(1, c.tops[1])};
        writer->rozmiesc_i_pisz_teksty();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[i].pozycja, c.anchors_after[i]);
            EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[i].pozycja_robocza, c.placed[i]);
        }
    }
}

TEST_F(ProfileDetails, SpreadKeepingNodeDescriptionsInPlace)
{
    profile({0, 10});
    topcje.cb_RearrangeCommentsWithoutMoveNodes = true;
    // The label at 0.5 has no room between descriptions one unit apart. The last description keeps
    // its anchor at 1, the label takes 0, and the first description gives way to -1: in this mode
    // the row is pushed to the left.
    writer->run.lista_tekstow = {collected(0, 1), collected(0.5, 1, QLatin1Char('k')), collected(1, 1)};
    writer->rozmiesc_i_pisz_teksty();
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[0].pozycja_robocza, -1);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[1].pozycja_robocza, 0);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[2].pozycja_robocza, 1);
    EXPECT_EQ(writer->run.lista_tekstow[2].przesuniety, 1);

    // The further lines of a description stand to the right of its first, where its room
    // was measured; they stood to its left, the first moved aside.
    tekst further = collected(0, 1);
    further.pierwsza_linia = 0;
    writer->run.lista_tekstow = {collected(0, 1), further, collected(3, 1)};
    writer->rozmiesc_i_pisz_teksty();
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[0].pozycja_robocza, 0);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[1].pozycja_robocza, 1);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[2].pozycja_robocza, 3);
}

TEST_F(ProfileDetails, LeadersOfMovedAndUnmovedTexts)
{
    profile({0, 10});
    // The label's anchor at 0.5 is too close to the description at 0, so it is placed at 1. Its
    // leader is upright at the new place up to 0.25 below its top, then slants back to the anchor:
    // (1, 3.75) to (0.5, 4).
    writer->run.lista_tekstow = {collected(0, 5), collected(0.5, 4, QLatin1Char('k'))};
    writer->rozmiesc_i_pisz_teksty();
    const auto all = drawn();
    EXPECT_EQ(entities_of_type(all, "TEXT").size(), 2u);
    const auto lines = entities_of_type(all, "LINE");
    ASSERT_EQ(lines.size(), 5u) << "three pieces for the node description, two for the label";
    expect_line(lines[0], 0, 4.75, 0, 0.25);
    expect_line(lines[2], 0, 0, 0, 0.25);
    expect_line(lines[3], 1, 3.75, 1, 0.25);
    expect_line(lines[4], 1, 3.75, 0.5, 4);

    // Class 7 carries the leaders. Switching it off removes the lines alone; the texts are still
    // spread and written.
    definicje_linii[7].rysuj = 0;
    writer->run.lista_tekstow = {collected(0, 5)};
    from = writer->IO_Chan.bytes().size();
    writer->rozmiesc_i_pisz_teksty();
    EXPECT_TRUE(entities_of_type(drawn(), "LINE").empty()) << "no leaders without the comment class";
}

// Putting the catalogue manhole "Studnia betonowa DN1000" into a node fills the node's
// comment with its description; that comment, and any long one, stood upright from the
// table through the manhole and the pipes. Every line of a description now ends below
// the manhole's bottom and below the pipe at its node.
TEST_F(ProfileDetails, LongDescriptionsStayBelowTheManholeAndThePipe)
{
    profile({0, 30, 60}, 1.0, 102.0, 300.0);
    odcinek &o = odcinki[0];
    o.rzedna = 1; // the ordinates of the pipe's axis: the pipe's bottom lies 0.15 lower
    const QString opis = QString::fromUtf8("kręgi z betonu C40/50, zwężka stożkowa, pierścienie dystansowe");
    o.wezly[0].kom = QStringLiteral("przyłącze do budynku szkoły podstawowej nr 3 przy ulicy Lipowej");
    o.wezly[1].wez = QStringLiteral("S2");
    // The manhole is found by name: wez of the node has to equal nazwa_wezla of the catalogue
    // entry below, otherwise the node has no known bottom and the stricter limit does not apply.
    o.wezly[1].obiekt = QStringLiteral("sump");
    o.wezly[1].kom = opis;
    mat_studzienka s;
    s.dane_dodatkowe.nazwa_wezla = QStringLiteral("S2");
    s.rzedna_dna = 101.5;
    s.bottom_thickness = 1500; // 0.15 m
    biezacy_projekt.studzienki = {s};
    o.wezly[2].kom = QStringLiteral("koniec");

    writer->zbierz_opisy_wezlow();
    writer->rozmiesc_i_pisz_teksty();
    // The room above each node: the pipe's bottom (102 - 0.15) less the gap under it, and
    // for the line beside the leader also the manhole's bottom (101.5 - 0.15 - 0.03).
    const double pipe = 101.85 - 100 - 0.25;
    struct Limit {
        QString comment;
        double first, further;
        bool seen = false;
    };
    std::vector<Limit> limits{
        {o.wezly[0].kom, pipe, pipe}, {opis, 101.32 - 100 - 0.25, pipe}, {QStringLiteral("koniec"), pipe, pipe}};
    QStringList written;
    for (const Entity &e : entities_of_type(drawn(), "TEXT")) {
        // Only upright texts are descriptions; ordinates and other horizontal texts are passed
        // over.
        if (e.at(50) != 90)
            continue;
        const QString line = e.text(1);
        written << line;
        // The fixed measure: every character half the text height wide, times the
        // width factor.
        const double top = e.at(20) + 0.5 * e.at(40) * e.at(41) * line.size();
        bool found = false;
        // A line is matched to its comment by being part of it, which works as long as no word is
        // hyphenated. The first line found for a comment stands beside the leader and has the
        // stricter limit; seen switches the others to the wider one.
        for (Limit &limit : limits)
            if (limit.comment.contains(line)) {
                found = true;
                EXPECT_LE(top, (limit.seen ? limit.further : limit.first) + 1e-9) << line.toStdString();
                limit.seen = true;
            }
        EXPECT_TRUE(found) << line.toStdString();
    }
    // Three comments give at least three lines even without a break, so only a fourth one proves
    // that a comment was broken.
    EXPECT_GT(written.size(), 3) << "the long comments broke into lines";
    EXPECT_EQ(written.join(QLatin1Char(' ')).count(QStringLiteral("dystansowe")), 1) << "no word is lost";
}

// A word longer than the room under the pipe breaks at a hyphen between syllables,
// leaving three characters or more on each side; what no line can hold is cut off with a
// mark, and a room that holds not even the mark leaves the description out.
TEST_F(ProfileDetails, LongWordsBreakBetweenSyllablesAndTheRestIsMarked)
{
    tekst style;
    style.pozycja = -1;
    // A position of -1 marks the style as a request: the call fills in height, width factor and
    // spacing of the class t_kom, from which the test works out its rooms instead of fixing
    // numbers.
    style = writer->run.teksty(style, QStringLiteral("t_kom"));
    // The length of a character as the descriptions measure it: the fixed measure, taken
    // a margin longer for the CAD program's font.
    const double character = 1.3 * style.szerokosc * 0.5 * std::nearbyint(style.wysokosc * 100) / 100.0;
    const struct {
        // Half a character more than the whole number keeps the result clear of rounding: 9.5
        // holds the nine characters of pierście- but not the ten of dystansowe. In the second case
        // the next node leaves room for two lines, so the second one ends with the mark.
        double characters; // the room under the pipe
        double next;       // the next node's chainage: how many lines stand before it
        QStringList lines;
    } cases[] = {
        {9.5, 30, {"pierście-", "nie", "dystan-", "sowe"}},
        {9.5, 2.5 * (2 * std::abs(style.odstep_od) + style.wysokosc), {"pierście-", QString::fromUtf8("nie…")}},
        {0.5, 30, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.characters);
        // The room: the pipe's bottom less a gap of 0.25 above the text and its foot
        // 0.25 above the table, the leader's top 0.01 under the invert.
        profile({0, c.next}, 1.0, 100.0 + 0.5 + 0.01 + c.characters * character);
        odcinki[0].wezly[0].kom = QStringLiteral("pierścienie dystansowe");
        writer->run.lista_tekstow.clear();
        writer->zbierz_opisy_wezlow();
        QStringList lines;
        // Takes the first node's lines only. The node at the end of the profile is collected too,
        // and an empty text stands for a description that was left out.
        for (const tekst &t : writer->run.lista_tekstow)
            if (t.pozycja == 0 && !t.tresc.isEmpty())
                lines << t.tresc;
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(ProfileDetails, NodeDescriptionsAreCollectedWithTheirLeaderTops)
{
    // Two nodes share the chainage 10, so the segment after the second node has no length and its
    // comment is dropped. The last node has length 0 as well, but no segment follows it, and it
    // keeps its entry even without a comment.
    profile({0, 10, 10, 20}, 1.0, 105.0);
    odcinki[0].wezly[0].kom = QStringLiteral("S1");
    odcinki[0].wezly[1].kom = QStringLiteral("skipped");
    odcinki[0].wezly[2].obiekt = QStringLiteral("budynek");
    // \P is the line break of CAD texts: the comment becomes two entries with one anchor, the
    // second marked as a further line.
    odcinki[0].wezly[2].kom = QStringLiteral("a\\Pb");
    // A value this large would lift the leader far off the sheet if it were used. The building
    // here is not drawn before the texts are collected, so the top must come from the invert, 5 -
    // 0.01.
    writer->run.gora_budynku = 9999; // left by some earlier symbol
    writer->zbierz_opisy_wezlow();
    ASSERT_EQ(writer->run.lista_tekstow.size(), 4u) << "no description before a zero-length segment; two lines";
    EXPECT_EQ(writer->run.lista_tekstow[0].tresc, "S1");
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[0].pozycja_2, 5 - 0.01);
    EXPECT_EQ(writer->run.lista_tekstow[1].tresc, "a");
    EXPECT_EQ(writer->run.lista_tekstow[2].tresc, "b");
    EXPECT_EQ(writer->run.lista_tekstow[2].pierwsza_linia, 0);
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[1].pozycja_2, 5 - 0.01) << "a building not drawn in this run: the default top";
    EXPECT_DOUBLE_EQ(writer->run.lista_tekstow[3].pozycja, 20);
}

} // namespace

namespace {

// A whole profile sheet with every detail passes the validators.
TEST_F(ProfileDetails, AFullSheetWithItsDetailsIsAValidDrawing)
{
    // Every kind of detail gets one example: a bend at node 1, a larger pipe and a two-line
    // comment at node 2, a ditch at node 3, and an extra terrain vertex, a crossing and a soil
    // column with water in between.
    profile({0, 10, 20, 30});
    odcinek &o = odcinki[0];
    o.wezly[1].rad = 60;
    o.wezly[1].luk_dx = 5;
    o.wezly[1].luk_dy = std::sqrt(60.0 * 60 - 25);
    o.wezly[2].fi = {300, 300};
    o.wezly[2].kom = QStringLiteral("S2\\Pkomentarz");
    o.wezly[3].obiekt = QStringLiteral("rów");
    o.linia_terenu = {vertex(0, 102, 102, true, 0), vertex(5, 102.5, 102.5, false, 0, "rz."),
                      vertex(10, 102, 102, true, 1), vertex(20, 101.5, 101.8, true, 2), vertex(30, 102, 102, true, 3)};
    o.linia_terenu_proj = o.linia_terenu;
    o.domysl_typ_kresk = 1;
    kolizja k;
    k.wezel_id = 1;
    k.odleglosc = 4;
    k.rzedna = 100.8;
    k.srednica = 110;
    k.opis = QStringLiteral("kabel");
    o.kolizje = {k};
    przekroj pr;
    pr.wezel_id = 2;
    pr.odleglosc = 2;
    pr.nazwa = QStringLiteral("G1");
    pr.warstwy_1 = {QStringLiteral("piasek")};
    pr.warstwy_2 = {QStringLiteral("P")};
    pr.warstwy_3 = {QStringLiteral("1.0")};
    pr.woda = 1.5;
    o.przekroje = {pr};
    Form1.tb_PreviewProfile.Down = true;
    // Goes through write(), the way of a complete drawing, and not through single detail calls, so
    // the sections are opened and closed by the program itself.
    const QStringList lines = write();
    const QStringList ents = section(lines, QStringLiteral("ENTITIES"));
    EXPECT_TRUE(ents.contains(QStringLiteral("INSERT")));
    EXPECT_TRUE(ents.contains(QStringLiteral("KOLIZJA")));
    EXPECT_TRUE(ents.contains(QStringLiteral("G1")));
    EXPECT_TRUE(ents.contains(QStringLiteral("komentarz")));
    // The name means profile 0, node 1, line class 1, so the bend's arc has reached the BLOCKS
    // section and its insert has a block to refer to.
    EXPECT_TRUE(section(lines, QStringLiteral("BLOCKS")).contains(QStringLiteral("ARC_0_1_1")));
    expect_valid();
}

} // namespace

namespace {

// Pipes in the colours of their network types: a temporary import profile (letter "x")
// after a water main takes line class 1's own colour, which the run leaves configured.
TEST_F(ProfileDetails, NetworkColoursAndAProfileOfNoNetworkType)
{
    profile({0, 10});
    odcinki[0].networktype = QLatin1Char('w');
    // The second profile is a copy that differs in its letter only, so a difference in colour can
    // come from nothing else. The water main stands first, because its colour must not carry over
    // to the next one.
    odcinki.push_back(odcinki[0]);
    odcinki[1].networktype = QLatin1Char('x');
    topcje.rg_PipeLineColor = 2;
    topcje.cb_1PipeLine = true;
    definicje_linii[1].kolor = 201;
    Form1.tb_PreviewProfile.Down = true;
    const QStringList ents = section(write(), QStringLiteral("ENTITIES"));
    QStringList colours;
    // Codes and values alternate in the section, so the step of two looks at codes only, and a
    // value that happens to be 62 is not taken for a colour.
    for (qsizetype i = 0; i + 1 < ents.size(); i += 2)
        if (ents[i] == QLatin1String("62"))
            colours << ents[i + 1];
    EXPECT_TRUE(colours.contains(QStringLiteral("5"))) << "the water main";
    EXPECT_TRUE(colours.contains(QStringLiteral("201"))) << "the import profile in class 1's colour";
    EXPECT_EQ(definicje_linii[1].kolor, 201);
}

} // namespace

namespace {

// A user line class (15 and up) draws the values of the band titled with its name: from
// node to node at the band's ordinates, a step at a manhole whose two values differ; a
// class that follows the pipe starts and ends where the pipe drawn at the node does, and
// slopes there as the pipe.
TEST_F(ProfileDetails, UserLinesDrawTheirBandsValuesAlongTheProfile)
{
    profile({0, 10, 20});
    odcinki[0].wezly[1].obiekt = QStringLiteral("rewizyjna");
    odcinki[0].wezly[0].spad = 1.0;
    odcinki[0].wezly[1].spad = 1.0;
    // Two classes are added, each with a band of the same title, which is what connects them.
    // flaga 1 makes the second one follow the pipe, and the colours 30 and 31 tell their lines
    // apart.
    for (const auto &[nazwa, flaga] : {std::pair{QStringLiteral("Kabel"), 0}, std::pair{QStringLiteral("Gaz"), 1}}) {
        linia_def d;
        d.klucz = nazwa.toLower();
        d.nazwa = nazwa;
        d.warstwa = nazwa.toUpper();
        d.kolor = uint16_t(30 + flaga);
        d.rysuj = 1;
        d.profile = QStringLiteral("a");
        d.flaga = uint8_t(flaga);
        definicje_linii.push_back(d);
        dane_pod_profil band;
        band.opis = nazwa;
        // The text holds the values before and after a node. A line leaves a node with the second
        // and reaches the next with the first: for 104/103 it runs from 3 up to 4, and at the
        // manhole it steps from 4 back to 3.
        band.tekst = flaga ? QStringLiteral("101/101.5") : QStringLiteral("104/103");
        band.widoczny = 1;
        wiersze_pod_profilem.push_back(band);
    }
    // Set by hand, as no pipe is drawn here: each pipe starts 0.5 after its node and ends 0.5
    // before the next. The first class ignores them and runs from node to node.
    writer->run.x_rys_poczatek = {0.5, 10.5, 20.5};
    writer->run.x_rys_koniec = {0.0, 9.5, 19.5};
    writer->rysuj_linie_uzytkownika();
    const auto lines = entities_of_type(drawn(), "LINE");
    ASSERT_EQ(lines.size(), 6u);
    expect_line(lines[0], 0, 3, 10, 4);
    expect_line(lines[1], 10, 3, 20, 4);
    expect_line(lines[2], 10, 4, 10, 3); // the step at the manhole
    EXPECT_EQ(lines[0].text(62), QStringLiteral("30"));
    EXPECT_EQ(lines[3].text(62), QStringLiteral("31"));
    EXPECT_DOUBLE_EQ(lines[3].at(10), 0.5);
    EXPECT_DOUBLE_EQ(lines[3].at(11), 9.5);
    EXPECT_DOUBLE_EQ(lines[4].at(10), 10.5);
    EXPECT_DOUBLE_EQ(lines[4].at(11), 19.5);
    EXPECT_DOUBLE_EQ(lines[3].at(20), 1.5) << "no symbol to trim at the first node";
    // Checks only which way the trimmed ends move from the band's values at the manhole, since the
    // amount depends on the size of its symbol.
    EXPECT_GT(lines[3].at(21), 1.0) << "the line rises into the manhole as the pipe, trimmed by its symbol";
    EXPECT_LT(lines[4].at(20), 1.5) << "and falls out of it";
}

} // namespace
