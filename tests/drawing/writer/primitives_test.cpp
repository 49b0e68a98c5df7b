// The drawing primitives: their entities as written (read back from the writer's output),
// the geometry helpers, and the trim of pipes at node symbols; a file made of every
// primitive passes the validator.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/model/project_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "files/styles/drawing_styles.h"

using namespace writer_test;

namespace {

// Gives each test a writer whose header, tables and blocks are already out, so the test can call
// one primitive and read back what it added. The options are set first because the writer is built
// and writes its tables after them.
class Primitives : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        topcje.cb_DescriptionOnLeft = true;
        topcje.sag_Fonts.set_row(1, {QString(), "100", "2", "50", "100%", "0"});
        topcje.sag_Fonts.set_row(3, {QString(), "100", "3", "50", "100%", "0"});
        writer = std::make_unique<DXF_Writer>(path(), program_drawing_inputs(Form1));
        writer->write_header();
        writer->write_tables();
        writer->write_blocks();
        from = writer->IO_Chan.bytes().size();
    }
    // The entities written since the tables.
    std::vector<Entity> drawn() const { return entities(writer->IO_Chan.bytes().mid(from)); }

    std::unique_ptr<DXF_Writer> writer;
    // Offset of the first byte after the blocks. It stays put during a test, so drawn() returns
    // the entities of every primitive called so far, and later checks index past the earlier ones.
    qsizetype from = 0;
};

} // namespace

TEST_F(Primitives, RectWritesTheEdgesOfItsMask)
{
    // The four numbers are the offset down, the offset right, the height and the width from the
    // point (10, 20): x runs from 10 + 2 = 12 to 16, y from 20 - 1 = 19 down to 16. The leading 0
    // of the mask drops the top edge; right, bottom and left follow.
    writer->rect(1, 2, 3, 4, {10, 20, 0}, 5, "0", "0111");
    auto e = drawn();
    ASSERT_EQ(e.size(), 3u);
    expect_line(e[0], 16, 19, 16, 16);
    expect_line(e[1], 16, 16, 12, 16);
    expect_line(e[2], 12, 16, 12, 19);
    EXPECT_EQ(e[0].text(62), "5");
    EXPECT_EQ(e[0].text(8), "0");
    writer->rect(1, 2, 3, 4, {10, 20, 0}, 5, "0", "11");
    EXPECT_EQ(drawn().size(), 3u + 4u) << "a mask that is not four characters draws every edge";
}

TEST_F(Primitives, ArrowHeadIsAtTheSecondEnd)
{
    wspolczynnik_symboli = 0.2;
    // The shaft is written from the second point to the first, so the head sits at (0, 0), the
    // first point passed. Its barbs are 0.2 × 0.4 = 0.08 long and open 15° to either side.
    writer->arrow(0, 0, 10, 0, false, 7);
    auto e = drawn();
    ASSERT_EQ(e.size(), 3u);
    expect_line(e[0], 10, 0, 0, 0);
    const double L = 0.2 * 0.4;
    expect_line(e[1], L * std::cos(M_PI / 12), -L * std::sin(M_PI / 12), 0, 0);
    expect_line(e[2], L * std::cos(M_PI / 12), L * std::sin(M_PI / 12), 0, 0);
    EXPECT_EQ(e[0].text(8), writer->run.warstwa_dxf(definicje_linii[7].warstwa));
}

TEST(PrimitiveGeometry, MovingAndRotatingPoints)
{
    // With false the distance counts from the first point towards the second, 1 + 2 = 3; with true
    // it counts on past the second, 5 + 2 = 7.
    const Point3D up = DXF_Writer::przesun_punkt({1, 1, 0}, {1, 5, 0}, 2, false);
    EXPECT_DOUBLE_EQ(up.x, 1);
    EXPECT_DOUBLE_EQ(up.y, 3);
    const Point3D beyond = DXF_Writer::przesun_punkt({1, 1, 0}, {1, 5, 0}, 2, true);
    EXPECT_DOUBLE_EQ(beyond.y, 7);
    const Point3D back = DXF_Writer::przesun_punkt({4, 4, 0}, {0, 0, 0}, std::sqrt(2.0), false);
    EXPECT_NEAR(back.x, 3, 1e-12);
    EXPECT_NEAR(back.y, 3, 1e-12);
    const Point3D still = DXF_Writer::przesun_punkt({2, 2, 0}, {2, 2, 0}, 1, false);
    EXPECT_DOUBLE_EQ(still.y, 2) << "a zero-length segment moves nowhere in y";
    // Positive angles, in degrees, turn counter-clockwise. The result is flat: a z of 5 on both
    // points comes back as 0.
    const Point3D r = DXF_Writer::wspl_obrot({0, 0, 0}, {1, 0, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-12);
    EXPECT_NEAR(r.y, 1, 1e-12);
    EXPECT_DOUBLE_EQ(DXF_Writer::wspl_obrot({1, 1, 5}, {2, 1, 5}, 180).z, 0.0);
}

TEST_F(Primitives, ScaleBarIsLabelledInMetresOrKilometres)
{
    // The label is a hundredth of the scale's denominator in metres: 500 gives 5m, and 200000
    // gives 2000 m, written as 2km.
    writer->podzialka({10, 5, 0}, 500);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[3].type, "TEXT");
    EXPECT_EQ(e[3].text(1), "5m");
    EXPECT_NEAR(e[3].at(40), 0.7, 1e-12);
    EXPECT_NEAR(e[3].at(10), 10 - 1.2 + 0.05, 1e-12);
    expect_line(e[0], 9.8, 5, 9.8, 4.9);
    writer->podzialka({0, 0, 0}, 200000);
    EXPECT_EQ(drawn().back().text(1), "2km");
}

TEST_F(Primitives, OrdinateMarkerAndItsText)
{
    // The stem stands 0.1 to the right of the x passed. The second call below flips all three
    // flags, and its stem runs down to 19.4 instead of up to 20.6.
    writer->symb_rzedna(10, 20, "123.45", true, true, false);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    expect_line(e[0], 10.1, 20, 10.1, 20.6);
    expect_line(e[1], 10.1, 20, 10, 20.2);
    EXPECT_EQ(e[3].text(1), "123.45");
    EXPECT_EQ(e[3].text(50), "0");
    EXPECT_NEAR(e[3].at(10), 10.1 + 0.06, 1e-9);
    EXPECT_NEAR(e[3].at(20), 20.26, 1e-9);
    writer->symb_rzedna(10, 20, "1", false, false, true);
    e = drawn();
    ASSERT_EQ(e.size(), 7u) << "no text without pisz_rzedna";
    expect_line(e[4], 10.1, 20, 10.1, 19.4);
    expect_line(e[6], 10, 19.8, 10.15, 19.8);
}

TEST_F(Primitives, ShortVerticalDimensionGetsALeaderAndItsLabelBeside)
{
    writer->run.wsp_pionowy = 0.1;
    writer->wymiar({0, 0, 0}, 2.0, true, true, true, 100); // 0.2 units: shorter than 0.5
    auto e = drawn();
    ASSERT_EQ(e.size(), 8u);
    expect_line(e[4], 0, 0.1, -0.2, 0.0);
    expect_line(e[5], -0.2, -0.5, -0.2, 0.0);
    EXPECT_EQ(e[6].type, "TEXT");
    EXPECT_EQ(e[6].text(1), "2.00");
    EXPECT_EQ(e[6].text(50), "90");
    EXPECT_EQ(e[6].text(72), "1");
    // Group codes 11 and 21 hold the alignment point, in force because 72 asks for centring: -0.25
    // is the middle of the leader's foot between -0.5 and 0.
    EXPECT_NEAR(e[6].at(11), -0.2 + 1.5, 1e-9);
    EXPECT_NEAR(e[6].at(21), -0.25, 1e-9);
    expect_line(e[7], 0, 0, 0, 0.2);

    writer->run.wsp_pionowy = 1.0;
    writer->wymiar({0, 0, 0}, -3.0, false, false, true, 100);
    e = drawn();
    ASSERT_EQ(e.size(), 10u) << "a long dimension: its label and its line";
    EXPECT_EQ(e[8].text(1), "3.00");
    writer->wymiar({0, 0, 0}, 0.0, true, true, true, 100);
    EXPECT_EQ(drawn().size(), 10u);
}

TEST_F(Primitives, HorizontalDimensionIsCentredUnderItsLine)
{
    odcinki.resize(1);
    writer->run.wspolczynniki_x = {2.0}; // as the header lays the profile out
    // Five metres at 2 units a metre run from x = 1 to 11, which puts the label's centre at 6.
    writer->wymiar({1, 1, 0}, 5.0, true, false, false, 100);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    expect_line(e[0], 1, 0.9, 1, 1.1);
    EXPECT_EQ(e[2].text(1), "5.00");
    EXPECT_NEAR(e[2].at(11), 6, 1e-9);
    EXPECT_NEAR(e[2].at(21), 1 - 1.5, 1e-9);
    EXPECT_NEAR(e[2].at(10), 6 - 2.0, 1e-9) << "moved left by its width";
    expect_line(e[3], 1, 1, 11, 1);
}

TEST_F(Primitives, EveryPrimitiveMakesAValidFile)
{
    odcinki.resize(1);
    writer->run.wspolczynniki_x = {1.0}; // as the header lays the profile out
    writer->run.wsp_pionowy = 1.0;
    // A primitive writes bare entities, so the test opens and closes their section itself and ends
    // the file before finish().
    writer->IO_Chan.text(0, "SECTION");
    writer->IO_Chan.text(2, "ENTITIES");
    writer->rect(0, 0, 1, 1, {}, 3, "0", "1111");
    writer->arrow(0, 0, 5, 5, true, 1);
    writer->podzialka({3, 3, 0}, 1000);
    writer->symb_rzedna(1, 1, "101.20", true, false, true);
    writer->wymiar({2, 2, 0}, 1.5, true, true, false, 50);
    writer->wymiar({2, 2, 0}, 0.2, true, true, true, 50);
    writer->IO_Chan.text(0, "ENDSEC");
    writer->IO_Chan.text(0, "EOF");
    ASSERT_TRUE(writer->finish());
    expect_valid();
}

namespace {

// Sets up trim_by alone: three nodes with 200 mm pipes on both sides, at 0.25 drawing units a
// metre in the side view and 0.5 in the plan.
class TrimBy : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        wspolczynnik_symboli = 0.2;
        odcinki.assign(1, odcinek{});
        odcinki[0].wsp_x_rysunku = 0.5;
        odcinki[0].wezly.resize(3);
        for (wezel &w : odcinki[0].wezly) {
            w.fi = {200, 200};
            w.linia_a = 0.25;
        }
    }
    double trim(const QString &kind, bool side, bool from_left = false, const QString &kom = QString())
    {
        odcinki[0].wezly[1].obiekt = kind;
        odcinki[0].wezly[1].kom = kom;
        return writer()->trim_by(0, 1, side, from_left, 0);
    }
    // A writer of a run in metres: one drawing unit a metre, vertically too.
    std::unique_ptr<DXF_Writer> writer()
    {
        auto w = std::make_unique<DXF_Writer>(path(), program_drawing_inputs(Form1));
        w->run.jedn_na_metr_x = w->run.jedn_na_metr_y = 1.0;
        w->run.wsp_pionowy = 1.0;
        return w;
    }
};

} // namespace

TEST_F(TrimBy, RulesOfTheNodeKinds)
{
    // r: half the symbol, 0.2 (two-line pipes: at least 1.12 x 0.2 = 0.224) / 2.
    const double r = 0.112;
    // A symbol sized in drawing units is divided by the units a metre of its view: zasuwa gives
    // 0.112 / 0.25 = 0.448 from the side and 0.1 / 0.5 = 0.2 in the plan.
    struct Case {
        const char *kind;
        bool side;
        double expected;
    } cases[] = {
        {"", true, 0.0},
        {"zasuwa", true, r / 0.25},
        {"zasuwa", false, 0.1 / 0.5},
        {"przejscie", true, 0.125 * r / 0.25},
        {"przejscie", false, 0.25 * 0.1 / 0.5},
        {"sl-rr", true, 0.15},
        {"szafkb", false, 0.125},
        {"szafkb", true, 3 * 0.2 + 0.425},
        {"szafka", true, 3 * 0.2 + 0.05},
        {"szafka pion", true, 3 * 0.2 + 0.05},
        {"zbiornikw", true, 0.1 + 0.1},
        {"zbiornikw", false, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.side ? " side" : " plan"));
        EXPECT_NEAR(trim(c.kind, c.side), c.expected, 1e-12);
    }
    // A size after @ in the node's comment sets the trim: half of 1.0 is 0.5.
    EXPECT_NEAR(trim("rewizyjna", true, false, "@1.0"), 0.5, 1e-12);
    EXPECT_EQ(writer()->trim_by(0, 9, true, false, 0), 0.0) << "a node outside the profile";
}
