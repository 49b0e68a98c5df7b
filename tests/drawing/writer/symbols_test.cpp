// The node symbols of the drawing writer: the entities each writes for a fixed node
// (count, class, key coordinates from the dimensions), the state they leave behind, a
// sheet with every object kind that the validator reads, and the extents of each symbol.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "files/styles/drawing_styles.h"
#include "objects/tobjectprop_state.h"
#include "platform/number_format.h"

#include <functional>

using namespace writer_test;

namespace {

// A profile of three nodes 20 m apart at a horizontal factor of 10 units per metre,
// inverts 100.00 m, terrain 103.00 m, 200 mm pipes, comparison level 95 m, 100 units
// per metre of height, symbols 200 units.
class Symbols : public WriterTest {
protected:
    // Brings the writer to the point where a symbol can be drawn alone: the profile is filled
    // first, then the writer is made and its header, tables and blocks are written. The mark in
    // `from` is taken after that, so the entities a test reads begin with its own first symbol.
    // The factors are set last, because the header pass sets some of them itself.
    void SetUp() override
    {
        WriterTest::SetUp();
        // The profile view is the default here. The test of the tank in the manhole view clears
        // this flag and sets the cross-section one instead, which moves the place the tank is
        // drawn at.
        Form1.tb_PreviewProfile.Down = true;
        odcinki.assign(1, odcinek{});
        odcinek &o = odcinki[0];
        o.nazwa = QStringLiteral("P");
        o.rysuj = 1;
        o.poziom = 1;
        o.poziom_wart = 95.0;
        o.wsp_x_rysunku = 10.0;
        o.pl2r_wart = 1;
        o.wezly.resize(3);
        // Node i stands at x = 200 i on the sheet, 20 m times 10 units per metre, and at (1000 +
        // 100 i, 500) in the plan. Different numbers for the two views let a test tell which
        // coordinates a symbol used. Both sides of a node have equal inverts, terrains and
        // diameters, so a test that needs a step changes its own node.
        for (int i = 0; i < 3; ++i) {
            wezel &w = o.wezly[std::size_t(i)];
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("W%1").arg(i + 1);
            w.linia_a = 10.0;
            w.linia_b = 200.0 * i;
            w.odl = 20.0 * i;
            w.dno = {100.0, 100.0};
            w.ter_ef = w.terp_ef = {103.0, 103.0};
            w.fi = {200.0, 200.0};
            w.dx = 1000.0 + 100.0 * i;
            w.dy = 500.0;
        }
        writer = std::make_unique<DXF_Writer>(path(), program_drawing_inputs(Form1));
        writer->run.poziom_porownawczy = 95.0; // as the sheet sets it for the profile being drawn
        writer->write_header();
        writer->write_tables();
        writer->write_blocks();
        // Everything up to here is preamble. A test that reads entities without this mark would
        // also count what the tables and blocks hold.
        from = writer->IO_Chan.bytes().size();
        // The factors and places the header pass set, fixed for the tests.
        writer->run.przesuniecia_x = {0.0};
        writer->run.wspolczynniki_x = {10.0};
        for (int i = 0; i < 3; ++i) {
            o.wezly[std::size_t(i)].linia_a = 10.0;
            o.wezly[std::size_t(i)].linia_b = 200.0 * i;
        }
        // With the symbol factor of 0.2 below, these 1000 units per metre of sheet give the symbol
        // size of 200 units that the expected coordinates are built on. The horizontal and
        // vertical factors scale real dimensions instead: 0.2 m of pipe is 2 units wide and 20
        // units high.
        writer->run.jedn_na_metr_x = writer->run.jedn_na_metr_y = 1000.0;
        writer->run.wsp_pionowy = 100.0;
        writer->run.wsp_poziomy = 10.0;
        wspolczynnik_symboli = 0.2;
    }
    wezel &node(int i) { return odcinki[0].wezly[std::size_t(i)]; }
    // Reading consumes: the entities since the last call are parsed and the mark moves to the end
    // of the output. Two calls in a row therefore give an empty second list, and a bare call
    // throws away what earlier steps drew. A test that looks at one symbol twice has to keep the
    // returned list.
    std::vector<Entity> drawn()
    {
        auto e = entities(writer->IO_Chan.bytes().mid(from));
        from = writer->IO_Chan.bytes().size();
        return e;
    }
    // The order of writing is kept, so an index into the result means the n-th entity of that type
    // the symbol wrote.
    static std::vector<Entity> of_type(const std::vector<Entity> &e, const char *type)
    {
        std::vector<Entity> out;
        for (const Entity &x : e)
            if (x.type == QLatin1String(type))
                out.push_back(x);
        return out;
    }
    // The name is worked out by the run from the class's own layer setting, so the expected layer
    // follows the line definitions instead of repeating a literal name.
    QString layer(int klasa) const { return writer->run.warstwa_dxf(definicje_linii[std::size_t(klasa)].warstwa); }

    std::unique_ptr<DXF_Writer> writer;
    qsizetype from = 0;
};


// A catalogue manhole for node 1, tied to it by the name W2; a test that draws at another node has
// to rename it. Lengths are in millimetres, so the height of 3000 is the terrain at 103.00 less
// the bottom at 100.00. The wall thickness counts in tenths of a millimetre: 500 is 50 mm.
mat_studzienka manhole(uint16_t diameter, uint16_t thickness)
{
    mat_studzienka m;
    m.dane_dodatkowe.nazwa_wezla = QStringLiteral("W2");
    m.diameter = diameter;
    m.thickness = thickness;
    m.bottom_thickness = 0;
    m.rzedna_dna = 100.0;
    m.wysokosc_obliczona = 3000;
    m.kind = QChar(u's');
    m.do_odswiezenia2 = 1;
    return m;
}

} // namespace

// In the profile y is the height above the comparison level times 100: (100 - 95) m plus half of
// 300 mm gives 515, and without the half diameter 500. In the plan the anchor is the node's own dx
// and dy, with the segment's direction handed back in z.
TEST_F(Symbols, AnchorLiesOnThePipeAxisOrOnTheChosenLine)
{
    node(1).fi = {300.0, 300.0};
    Point3D a = writer->wspl(true, 1);
    EXPECT_NEAR(a.x, 200.0, 1e-9);
    EXPECT_NEAR(a.y, (100.0 - 95.0 + 0.15) * 100.0, 1e-9) << "half the larger diameter above the invert";
    topcje.cb_1PipeLine = true;
    Form1.rg_PipeOrdinateMode = 0;
    EXPECT_NEAR(writer->wspl(true, 1).y, 500.0, 1e-9) << "one-line pipes by their bottom: on the invert";
    node(1).kierunek = 30.0;
    a = writer->wspl(false, 1);
    EXPECT_EQ(a.x, 1100.0);
    EXPECT_EQ(a.z, 30.0);
}

// The symbol is normally 200 units tall, but must stay taller than the pipe. At 1000 units per
// metre a 100 mm pipe is 100 units, and 1.2 times that is 120, so 200 holds. At 2000 the pipe is
// 200 units and the body grows to 240.
TEST_F(Symbols, GateValveBodyIsAtLeastOnePointTwoDiametersTall)
{
    struct Case {
        double v;
        double expected_height;
        double expected_width;
    } cases[] = {{1000.0, 200.0, 200.0}, {2000.0, 240.0, 224.0}};
    for (const Case &c : cases) {
        writer->run.wsp_pionowy = c.v;
        for (wezel &w : odcinki[0].wezly)
            w.fi = {100.0, 100.0};
        writer->zasuwa(200, 5000, 0, true, 1);
        const auto e = drawn();
        ASSERT_EQ(e.size(), 11u) << "street box, spindle, handle and the five lines of the body";
        for (const Entity &x : e)
            EXPECT_EQ(x.text(8), layer(12));
        // the body takes the pipe's diameter as a 32-bit real
        expect_line(e[6], 200 - c.expected_width / 2, 5000, 200 - c.expected_width / 2, 5000 + c.expected_height / 2,
                    1e-3);
    }
    // The plan scale is what reduces the symbol: at 1:2000 the whole valve becomes one vertical
    // line, 5 units to each side of the anchor at y = 510.
    odcinki[0].pskalax = 2000;
    writer->run.wsp_pionowy = 100.0;
    writer->zasuwa(200, 510, 0, false, 1);
    const auto e = drawn();
    ASSERT_EQ(e.size(), 1u) << "a small-scale plan shows a tick only";
    expect_line(e[0], 200, 505, 200, 515);
}

// Three codes make three slots of 200 units, centred on x = 200: the gate valve around 0, the pipe
// piece from 100 to 300 and the valve with its circle around 400. Inside a row the gate valve is
// its five body lines only, without street box and spindle, which gives the 5 + 2 + 3 entities.
TEST_F(Symbols, FittingRowIsCentredAndLimited)
{
    node(1).obiekt = QStringLiteral("grupa");
    node(1).var = QStringLiteral("zas;r;z");
    writer->grupa_armatury(200, 510, 0, 1, true);
    auto e = drawn();
    ASSERT_EQ(e.size(), 5u + 2u + 3u);
    // the pipe piece of the middle slot, drawn twice for two-line pipes
    expect_line(e[5], 300, 500, 100, 500);
    expect_line(e[6], 300, 520, 100, 520);
    ASSERT_EQ(e[7].type, "CIRCLE");
    EXPECT_NEAR(e[7].at(10), 400, 1e-9);
    EXPECT_NEAR(e[7].at(40), 100, 1e-9);

    // One code above 256 drops the whole row; it is not cut to the part that would fit. The output
    // is checked to be empty, so a partly drawn row fails too.
    QStringList many;
    for (int i = 0; i < 257; ++i)
        many << QStringLiteral("z");
    node(1).var = many.join(QLatin1Char(';'));
    writer->grupa_armatury(200, 510, 0, 1, true);
    EXPECT_TRUE(drawn().empty()) << "257 codes draw nothing";
    node(1).var = QStringLiteral("z");
    definicje_linii[12].rysuj = 0;
    writer->grupa_armatury(200, 510, 0, 1, true);
    EXPECT_TRUE(drawn().empty()) << "class 12 switched off";
}

// The circle lies on the layer of class 2 but carries the colour of class 12, so the two are
// checked apart. The arrow is 200 units long at 60 degrees, which puts its tip at (100, 173.2);
// reversing the profile's direction mirrors only the x.
TEST_F(Symbols, WaterMeterArrowFollowsTheFlow)
{
    writer->wodomierz(0, 0, 0, true, 1);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].type, "CIRCLE");
    EXPECT_EQ(e[0].text(8), layer(2));
    EXPECT_EQ(e[0].text(62).toInt(), definicje_linii[12].kolor);
    EXPECT_NEAR(e[1].at(11), 100, 1e-6);
    EXPECT_NEAR(e[1].at(21), 200 * std::sin(M_PI / 3), 1e-6);
    odcinki[0].pl2r_wart = 0;
    writer->wodomierz(0, 0, 0, true, 1);
    e = drawn();
    EXPECT_NEAR(e[1].at(11), -100, 1e-6) << "right to left: the arrow points the other way";
}

TEST_F(Symbols, ExtensionRingsFillTheHeightAndEnterTheMaterials)
{
    // The materials the run hands on for profile 0; the profile's own list stays as handed.
    const auto materials = [this] {
        std::vector<mat_stat> out;
        for (const ProfileMaterial &m : writer->run.result.materials) {
            EXPECT_EQ(m.profile, 0);
            EXPECT_TRUE(m.added.has_value());
            // A failed EXPECT does not stop the test, so an entry without a material is replaced
            // by an empty one here; reading the optional directly would be undefined.
            out.push_back(m.added.value_or(mat_stat{}));
        }
        return out;
    };
    // A height of 1.1 m needs 1.1 / 0.25 = 4.4 rings, rounded up to 5. The joints are 25 units
    // apart and the last lies at 100, while the walls end at 110: the fifth ring is cut at the
    // top. The limit of 0 means no limit.
    EXPECT_EQ(writer->nadbudowa(0, 0, 1.1 * 100, 1.0, 0.25, 0, 1, 0, 0.0), 5);
    auto e = drawn();
    ASSERT_EQ(e.size(), 2u + 5u) << "two walls and five joints";
    expect_line(e[0], 0, 0, 0, 110);
    expect_line(e[1], 10, 110, 10, 0);
    expect_line(e[6], 0, 100, 10, 100);
    // One call adds one material entry, with the number of rings as its quantity, not one entry
    // for each ring.
    ASSERT_EQ(materials().size(), 1u);
    const mat_stat m = materials()[0];
    EXPECT_EQ(m.dane_glowne.nazwa, QStringLiteral("Nadbudowa fi %1 m, wys. %2 m")
                                       .arg(platform::format_f(1.0), platform::format_f(0.25)));
    EXPECT_EQ(m.dane_glowne.jednostka, 90);
    EXPECT_EQ(m.dane_glowne.ilosc, 5.0);
    EXPECT_EQ(m.dane_glowne.ilosc2, 5.0);
    EXPECT_EQ(m.dane_dodatkowe.typ, "s");
    EXPECT_EQ(m.dane_dodatkowe.nazwa_wezla, "W2");

    // A second side of 800 mm makes the rings rectangular. The limit of 3 stops the walls at 3 x
    // 25 = 75 units and sets the quantity to 3, while the name still states the full height of 1.1
    // m and the 5 rings it would take.
    EXPECT_EQ(writer->nadbudowa(0, 0, 1.1 * 100, 0.6, 0.25, 800, 1, 3, 0.0), 3);
    e = drawn();
    expect_line(e[0], 0, 0, 0, 75);
    EXPECT_EQ(materials().back().dane_glowne.nazwa,
              QStringLiteral("Nadbudowa %1 x %2 m, wys. %3 m (5 x %4 m)")
                  .arg(platform::format_f(0.6), platform::format_f(0.8), platform::format_f(1.1),
                       platform::format_f(0.25)));
    EXPECT_EQ(materials().back().dane_glowne.ilosc, 3.0);

    EXPECT_EQ(writer->nadbudowa(0, 0, 1.1 * 100, 1.0, 0.25, 0, 1, -2, 0.0), 0);
    e = drawn();
    ASSERT_EQ(e.size(), 2u) << "a negative limit: no ring, walls of no height";
    expect_line(e[0], 0, 0, 0, 0);

    // A gap of 4 mm is too small for a ring: the count is 0 and no material is added, yet the top
    // line is still drawn so that the shape stays closed.
    const std::size_t before = materials().size();
    EXPECT_EQ(writer->nadbudowa(0, 0, 0.004 * 100, 1.0, 0.25, 0, 1, 0, 0.0), 0);
    EXPECT_EQ(drawn().size(), 1u) << "only the closing line";
    EXPECT_EQ(materials().size(), before);

    // A ring height of zero cannot divide the height, so the whole 1.1 m is taken as one ring, and
    // the name carries that height.
    EXPECT_EQ(writer->nadbudowa(0, 0, 1.1 * 100, 1.0, 0.0, 0, 1, 0, 0.0), 1) << "a ring height of 0: one ring";
    EXPECT_EQ(materials().back().dane_glowne.nazwa,
              QStringLiteral("Nadbudowa fi %1 m, wys. %2 m").arg(platform::format_f(1.0), platform::format_f(1.1)));
    EXPECT_TRUE(odcinki[0].materialy2.empty()) << "the profile as handed";
}

// The inverts differ by 1 m, so the pipe rises 100 units. Its walls stand 2 units apart, 200 mm at
// 10 units per metre, and the right one is shifted up by 20 units, the same 200 mm at the vertical
// factor of 100. The last line joins the two tops.
TEST_F(Symbols, DropPipeJoinsTwoInverts)
{
    writer->zetka(1, true, 1, 1, 200, 200, 200, 200, 100, 100);
    EXPECT_TRUE(drawn().empty()) << "equal inverts draw nothing, markers neither";
    writer->zetka(1, true, 0, 0, 200, 200, 200, 500, 101, 100);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    expect_line(e[0], 199, 500, 199, 600);
    expect_line(e[1], 201, 520, 201, 620);
    expect_line(e[3], 201, 620, 199, 620);
    EXPECT_EQ(e[0].text(8), layer(1));
    // The axis needs class 9 switched on, a profile setting for it and a pipe at or over the
    // diameter typed in the options: 200 mm passes the 150 set here. It runs half a diameter, 10
    // units, above the inverts. With one-line pipes the whole drop is a single line.
    definicje_linii[9].rysuj = 1;
    definicje_linii[9].profile = QStringLiteral("a");
    topcje.e_DrawAxisFrom = QStringLiteral("150");
    writer->zetka(1, false, 0, 0, 200, 200, 200, 200, 101, 100);
    e = drawn();
    ASSERT_EQ(e.size(), 5u) << "the axis is added; z_boku and fi_pion change nothing else";
    expect_line(e[4], 200, 510, 200, 610);
    topcje.cb_1PipeLine = true;
    writer->zetka(1, true, 0, 0, 200, 200, 200, 200, 101, 100);
    EXPECT_EQ(drawn().size(), 1u);
}

// A wall thickness of 500 is where the section changes from single to double walls, so 499 and 500
// are tried side by side. The 1000 mm chamber is 10 units wide, from 195 to 205 around node 1.
TEST_F(Symbols, ChamberSectionSingleAndDoubleWalls)
{
    node(1).obiekt = QStringLiteral("sump");
    biezacy_projekt.studzienki = {manhole(1000, 499)};
    EXPECT_EQ(writer->studzienka(0, 1, true), 0);
    auto e = drawn();
    ASSERT_EQ(e.size(), 5u) << "cover lines, walls and bottom: no cone, no shaft";
    for (const Entity &x : e)
        EXPECT_EQ(x.text(8), layer(11));
    expect_line(e[4], 195, 500, 205, 500);

    biezacy_projekt.studzienki = {manhole(1000, 500)};
    writer->studzienka(0, 1, true);
    EXPECT_EQ(drawn().size(), 8u) << "double walls: outer walls and a second bottom line";
    // The ground hatching has to stop at the outer face of the wall. A thickness of 500 is 50 mm,
    // or 0.5 units at 10 units per metre, so the gap left in the hatching is wider than the
    // chamber by that much on each side.
    ASSERT_FALSE(writer->run.kreskowanie_wykluczenia.empty());
    EXPECT_NEAR(writer->run.kreskowanie_wykluczenia.back()[0].x, 195 - 0.5, 1e-9);
    EXPECT_NEAR(writer->run.kreskowanie_wykluczenia.back()[1].x, 205 + 0.5, 1e-9);

    // The count stays at 8 by coincidence: the two bottom lines go and two short lines closing the
    // wall ends take their place. The coordinates of the last line are what tells the two drawings
    // apart.
    mat_studzienka bez_dna = manhole(1000, 500);
    bez_dna.without_bottom = 1;
    biezacy_projekt.studzienki = {bez_dna};
    writer->studzienka(0, 1, true);
    e = drawn();
    ASSERT_EQ(e.size(), 8u) << "no bottom; the double walls are closed by short lines";
    expect_line(e[7], 205.5, 500, 205, 500);

    mat_studzienka stozek = manhole(1000, 499);
    stozek.cover_diameter = 600;
    stozek.cone_height = 500;
    stozek.cover_distance_from_border = 200;
    biezacy_projekt.studzienki = {stozek};
    writer->studzienka(0, 1, true);
    EXPECT_EQ(drawn().size(), 5u + 4u) << "two cone lines and two shaft lines";
}

// The bottom ordinate of a chamber is marked where it says other than the lower invert
// does, as the sheet writes both: an invert that differs from the bottom in a digit neither
// the file nor the drawing shows (a 1.x file's inverts worked out again from its rounded
// slopes, 150,60 to 150,60001) drew a second mark of the same figure over the pipe.
TEST_F(Symbols, TheBottomOrdinateIsMarkedWhereItSaysOtherThanTheInvert)
{
    topcje.cb_ChamberBottomOrdinate = true;
    node(1).obiekt = QStringLiteral("sump");
    const struct {
        double invert;
        double bottom;
        const char *mark; // none: ""
    } cases[] = {
        {100.0, 100.0, ""},
        {150.60001, 150.6, ""},
        {150.42, 150.42000000000002, ""},
        {100.004, 100.0, ""},
        {100.3, 100.0, "100.00"},
        {100.0, 99.45, "99.45"},
    };
    // The two ordinates are compared as the texts with two decimals that the sheet shows.
    // 150.60001 and 150.6 both read 150.60 and give no mark, and 100.004 reads 100.00; 99.45 under
    // an invert of 100.00 is marked. The number in the mark is the bottom, not the invert.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.invert);
        // The other side's invert lies 0.1 m higher, so the case's own value is the lower one,
        // which the bottom is compared with.
        node(1).dno = {c.invert, c.invert + 0.1};
        mat_studzienka m = manhole(1000, 499);
        m.rzedna_dna = c.bottom;
        biezacy_projekt.studzienki = {m};
        writer->studzienka(0, 1, true);
        QStringList texts;
        for (const Entity &t : of_type(drawn(), "TEXT"))
            texts << t.text(1);
        EXPECT_EQ(texts, *c.mark ? QStringList{c.mark} : QStringList{});
    }
}

// A sump node without a catalogue manhole of its name gives a negative result, an error entry
// naming the profile and the node, and no entities. The entry reaches the program's error list
// only through `keep_drawing_result`, so the list is checked before and after that call.
TEST_F(Symbols, MissingCatalogueManholeIsReportedAndNotDrawn)
{
    node(1).obiekt = QStringLiteral("sump");
    biezacy_projekt.studzienki.clear();
    EXPECT_LT(writer->studzienka(0, 1, true), 0);
    EXPECT_TRUE(drawn().empty());
    // The entry is the run's own until the program takes the finished run's result.
    const std::vector<error_spec> &found = writer->run.result.errors;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kod, QChar(u's'));
    EXPECT_EQ(found[0].klucz, "brak przypisanej studzienki");
    EXPECT_EQ(found[0].tekst, QStringLiteral("Profil: P, węzeł: W2"));
    EXPECT_TRUE(lista_bledow.empty());
    keep_drawing_result(writer->run.result);
    ASSERT_EQ(lista_bledow.size(), 1u);
    EXPECT_EQ(lista_bledow[0].tekst, QStringLiteral("Profil: P, węzeł: W2"));
    node(1).obiekt = QStringLiteral("sump pompowni");
    EXPECT_EQ(writer->studzienka(0, 1, true), 0) << "a kind that only contains the word draws nothing";
}

// The manhole is 1.5 m high and stands on 100.00, so 1.5 m remain up to the terrain at 103.00: six
// rings of 0.25 m. The stored count of 3 is neither used as the answer nor overwritten while
// drawing.
TEST_F(Symbols, RingsOfAChamberAreCountedInTheCatalogue)
{
    node(1).obiekt = QStringLiteral("sump");
    mat_studzienka m = manhole(1000, 0);
    m.height_all = 1500;
    m.extension_height = 250;
    m.extension_count = 3;
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, true);
    biezacy_projekt.studzienki[0].max_extension_count = -1;
    writer->studzienka(0, 1, true);
    EXPECT_EQ(biezacy_projekt.studzienki[0].extension_count, 3) << "the run keeps its counts in its result";
    const std::vector<ManholeRings> &rings = writer->run.result.manhole_rings;
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].manhole, 0);
    EXPECT_EQ(rings[0].count, 6) << "1.5 m up to the terrain in 0.25 m rings";
    EXPECT_EQ(rings[1].count, 0) << "a negative limit: no rings";
    // The counts are applied in the order they were recorded, so the second one, 0, is what stays
    // in the catalogue.
    keep_drawing_result(writer->run.result);
    EXPECT_EQ(biezacy_projekt.studzienki[0].extension_count, 0) << "the program keeps the last count";
}

// A drainage run from a manhole of kind "r" into a sump of kind "n" has the two chamber
// lines under its pipe, which run on past the sump; the node loop decides by the manhole it
// drew last, never by the record the object windows were last left with.
TEST_F(Symbols, DrainageChamberLinesFollowTheManholeDrawnBeforeThePipe)
{
    struct Case {
        char first, second; // the kinds of the manholes of W1 and W2
        char window;        // the kind of the object windows' working record
        size_t lines;
    };
    const Case cases[] = {
        {'r', 'n', 's', 2}, {'r', 'n', 'r', 2}, {'s', 'n', 'r', 0}, {'s', 'n', 's', 0}, {'r', 's', 'r', 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((std::string{c.first, '>', c.second, ' ', c.window}));
        // Both nodes become sumps with their own catalogue entry, found by the names W1 and W2.
        // Only the kinds differ between the cases, and the lines are expected for "r" followed by
        // "n" alone, whatever kind the window record has.
        node(0).obiekt = node(1).obiekt = QStringLiteral("sump");
        mat_studzienka first = manhole(1000, 0), second = manhole(1000, 0);
        first.dane_dodatkowe.nazwa_wezla = QStringLiteral("W1");
        first.kind = QChar::fromLatin1(c.first);
        second.kind = QChar::fromLatin1(c.second);
        biezacy_projekt.studzienki = {first, second};
        tObjectProp.robocza_studzienka = manhole(1200, 0);
        tObjectProp.robocza_studzienka.kind = QChar::fromLatin1(c.window);
        writer->run.rysowany_profil = 0;
        // The run remembers the manhole it drew last. It is emptied here so that W2 of the
        // previous case cannot decide about the first pipe of this one.
        writer->run.studzienka_robocza = mat_studzienka{};
        drawn();
        writer->rysuj_wezly_i_rury();
        // From where the pipe leaves W1 to 0.35 m of chainage past where it reaches W2.
        const double start = writer->run.x_rys_poczatek.at(0);
        const double end = writer->run.x_rys_koniec.at(1) + 0.35 * node(0).linia_a;
        size_t chamber = 0;
        // The chamber lines are recognised by both their ends, since the pipe's own lines stop at
        // the sump. The overrun of 0.35 m is 3.5 units at 10 units per metre.
        for (const Entity &l : of_type(drawn(), "LINE"))
            if (std::abs(l.at(10) - start) < 1e-6 && std::abs(l.at(11) - end) < 1e-6)
                ++chamber;
        EXPECT_EQ(chamber, c.lines);
    }
}

// The comment text "@0.6/99.50" gives a diameter of 0.6 m and a bottom at 99.50, and the height
// follows from the terrain: 103.00 - 99.50 = 3.5 m, stored as 3500 mm.
TEST_F(Symbols, ChambersFromTheComment)
{
    node(1).obiekt = QStringLiteral("rewizyjna");
    node(1).kom = QStringLiteral("studnia @0.6/99.50");
    // The object windows' working record is no part of a drawing: the run neither starts
    // from it nor leaves the chamber in it.
    tObjectProp.robocza_studzienka = manhole(1500, 120);
    const mat_studzienka edited = tObjectProp.robocza_studzienka;
    EXPECT_EQ(writer->studzienka(0, 1, true), -1);
    // This is a reference into the run, not a copy, so the checks after the second chamber see the
    // new record through it.
    const mat_studzienka &r = writer->run.studzienka_robocza;
    EXPECT_EQ(r.diameter, 600);
    EXPECT_DOUBLE_EQ(r.rzedna_dna, 99.5);
    EXPECT_EQ(r.wysokosc_obliczona, 3500);
    drawn();
    // With no comment to read from, a water-meter chamber falls back on a fixed row of fittings
    // and on the node's inverts. Each of the three fittings draws one circle, which is what the
    // count of circles relies on.
    node(1).obiekt = QStringLiteral("wodomierzowa");
    node(1).kom.clear();
    writer->studzienka(0, 1, true);
    EXPECT_EQ(r.fittings, "z;wod;z;") << "valve, meter, valve";
    EXPECT_DOUBLE_EQ(r.rzedna_dna, 100.0) << "without a bottom in the comment: the smaller invert";
    const auto circles = of_type(drawn(), "CIRCLE");
    EXPECT_EQ(circles.size(), 3u);
    EXPECT_EQ(tObjectProp.robocza_studzienka.diameter, edited.diameter);
    EXPECT_EQ(tObjectProp.robocza_studzienka.fittings, edited.fittings);
    EXPECT_EQ(tObjectProp.robocza_studzienka.dane_dodatkowe.nazwa_wezla, edited.dane_dodatkowe.nazwa_wezla);
}

// The fittings lift and the additional inflow are the record's stored fields
// `korekta_wysokosci` and `katy_wylotow`, which the object editor and the project file
// fill; the drawing used to read two other fields that nothing ever set.
TEST_F(Symbols, FittingsLiftAndAdditionalInflowComeFromTheStoredFields)
{
    node(1).obiekt = QStringLiteral("sump");
    mat_studzienka m = manhole(1000, 0);
    m.fittings = QStringLiteral("z;");
    m.liczba_armatury = 1;
    // Returns the height of the row, taken as the centre of the first circle. With no circle it
    // gives NaN, which the assertion below catches before any comparison is made. It uses up the
    // output like `drawn`, so it can be asked once for each drawing.
    const auto valve_height = [&] {
        const auto circles = of_type(drawn(), "CIRCLE");
        return circles.empty() ? std::nan("") : circles.front().at(20);
    };
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, true);
    const double flat = valve_height();
    ASSERT_FALSE(std::isnan(flat));

    // The lift is in millimetres: 500 raises the row by 0.5 m, or 50 units. The catalogue is a
    // copy, so it has to be assigned again after each change to `m`.
    m.korekta_wysokosci = 500;
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, true);
    auto e = drawn();
    const auto circles = of_type(e, "CIRCLE");
    ASSERT_FALSE(circles.empty());
    EXPECT_NEAR(circles.front().at(20), flat + 0.5 * 100, 1e-9) << "0.5 m at 100 units per metre of height";
    // The drop pipes up to the row and back: vertical pipe walls from the invert to 0.5 m above.
    int rising = 0;
    for (const Entity &x : of_type(e, "LINE"))
        if (std::abs(x.at(10) - x.at(11)) < 1e-9 && std::abs(std::abs(x.at(21) - x.at(20)) - 50.0) < 1e-9)
            ++rising;
    EXPECT_GE(rising, 2);

    // A water-meter chamber drawn after the lifted manhole keeps its row on the invert.
    node(1).obiekt = QStringLiteral("wodomierzowa");
    // The lift belongs to one manhole. Were it left in the run's working record, this chamber's
    // row would stand 50 units too high.
    writer->studzienka(0, 1, true);
    EXPECT_NEAR(valve_height(), flat, 1e-9);
    EXPECT_EQ(tObjectProp.robocza_studzienka.korekta_wysokosci, 0);

    node(1).obiekt = QStringLiteral("sump");
    m = manhole(1000, 0);
    // The text holds invert, diameter in millimetres and angle. The invert lies 0.3 m above the
    // node's, or 30 units, and half of 200 mm adds 10, so the wall crossing is marked at 540. The
    // same 0.3 appears as the height label.
    m.katy_wylotow = QStringLiteral("100.3/200/45");
    biezacy_projekt.studzienki = {m};
    odcinki[0].idp = 1; // the additional inflow comes from no profile ("0|0")
    topcje.cb_MarkInlets = true;
    topcje.cb_ManholeInletsSchemeNextToManhole = true;
    writer->studzienka(0, 1, true);
    e = drawn();
    const auto inserts = of_type(e, "INSERT");
    ASSERT_EQ(inserts.size(), 1u) << "the additional inflow passes the wall";
    EXPECT_EQ(inserts[0].text(2), "KOLIZJA");
    EXPECT_NEAR(inserts[0].at(20), 500 + 30 + 10, 1e-9);
    QStringList texts;
    for (const Entity &t : of_type(e, "TEXT"))
        texts << t.text(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("+") + platform::format_f(0.3))) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("45"))) << "the inflow plan's line at 180 - 45 degrees";
}

// The plan shows the chamber as a circle of radius 0.5 m, or 5 units. The cover's edge is 0.1 m
// from the chamber's edge and its radius is 0.3 m, so its centre is 0.5 - 0.1 - 0.3 = 0.1 m off
// the node: x = 1099.
TEST_F(Symbols, ManholeInTheSchemeIsDrawnOncePerDrawing)
{
    node(1).obiekt = QStringLiteral("sump");
    mat_studzienka m = manhole(1000, 0);
    m.cover_diameter = 600;
    m.cover_distance_from_border = 100;
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, false);
    auto e = drawn();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_NEAR(e[0].at(40), 5.0, 1e-9);
    EXPECT_NEAR(e[1].at(10), 1100 - (0.5 - 0.1 - 0.3) * 10, 1e-9);
    writer->studzienka(0, 1, false);
    EXPECT_TRUE(drawn().empty()) << "a shared manhole is drawn once";
}

// Each drawing draws the shared manhole again: that one drawing drew it is that run's own
// record, not the project's.
TEST_F(Symbols, ManholeInTheSchemeIsDrawnInEachDrawing)
{
    node(1).obiekt = QStringLiteral("sump");
    biezacy_projekt.studzienki = {manhole(1000, 0)};
    writer->studzienka(0, 1, false);
    ASSERT_EQ(drawn().size(), 1u);
    writer->finish();
    DXF_Writer next(path(QStringLiteral("next.dxf")), program_drawing_inputs(Form1));
    // This writer skips the header pass, so its run has no horizontal factor until one is given.
    // The 5-unit radius checked below depends on it.
    next.run.wspolczynniki_x = {10.0};
    // What the constructor has already written is skipped, as `from` does for the fixture's
    // writer.
    const qsizetype start = next.IO_Chan.bytes().size();
    next.studzienka(0, 1, false);
    const auto circles = of_type(entities(next.IO_Chan.bytes().mid(start)), "CIRCLE");
    ASSERT_EQ(circles.size(), 1u) << "the next drawing has the manhole too";
    EXPECT_NEAR(circles[0].at(40), 5.0, 1e-9);
    next.porzuc();
}

TEST_F(Symbols, InflowPlanCountsTheAnglesAndMarksTheInflows)
{
    node(1).obiekt = QStringLiteral("sump");
    mat_studzienka m = manhole(1000, 0);
    // The manhole's inflow lists are single strings split by character 30, with a separator after
    // the last item too; the empty string at the end of each list produces it.
    const QChar sep(30);
    m.wloty_katy = QStringList{"90", "90", "270", ""}.join(sep);
    biezacy_projekt.studzienki = {m};
    topcje.cb_ManholeInletsSchemeNextToManhole = true;
    // Equal angles share one label with their count, so two inflows at 90 degrees become "90x2".
    // The one at 270 is labelled 90 and still gets a text of its own, because it lies on the other
    // side.
    writer->studzienka(0, 1, true);
    const auto texts = of_type(drawn(), "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text(1), "90x2");
    EXPECT_EQ(texts[1].text(1), "90");

    topcje.cb_ManholeInletsSchemeNextToManhole = false;
    topcje.cb_MarkInlets = true;
    // A second profile is needed for an inflow to come from. The sources are written as profile id
    // and node id, so "2|1" is foreign to the profile being drawn, and "1|1" is its own pipe,
    // which needs no mark on the wall.
    odcinki.push_back(odcinki[0]);
    odcinki[0].idp = 1;
    odcinki[1].idp = 2;
    m.wloty_dna = QStringList{platform::format_fixed(100.5, 4), platform::format_fixed(100.0, 4), ""}.join(sep);
    m.wloty_srednice = QStringList{"160", "200", ""}.join(sep);
    m.wloty_wezly = QStringList{"2|1", "1|1", ""}.join(sep);
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, true);
    auto e = drawn();
    const auto inserts = of_type(e, "INSERT");
    ASSERT_EQ(inserts.size(), 1u) << "only the inflow from the other profile passes the wall";
    EXPECT_EQ(inserts[0].text(2), "KOLIZJA");
    // The crossing is placed at the pipe's axis: 0.5 m above the invert is 50 units and half of
    // 160 mm is 8, so y = 558.
    EXPECT_NEAR(inserts[0].at(20), 500 + 50 + 8, 1e-9);
    const auto marks = of_type(e, "TEXT");
    ASSERT_EQ(marks.size(), 1u) << "an inflow at the node's invert gets no height mark";
    EXPECT_EQ(marks[0].text(1), QStringLiteral("+") + platform::format_f(0.5));

    // The lists are read side by side by position. With one diameter missing, the entries can no
    // longer be matched, so none of the inflows is marked.
    m.wloty_srednice = QStringList{"160", ""}.join(sep);
    biezacy_projekt.studzienki = {m};
    writer->studzienka(0, 1, true);
    EXPECT_TRUE(of_type(drawn(), "INSERT").empty()) << "lists of different lengths draw no marks";
}

TEST_F(Symbols, BuiltInTankInTheProfileSheet)
{
    node(1).obiekt = QStringLiteral("EPURBLOC 2000");
    node(1).ter_ef = node(1).terp_ef = {100.0, 100.0};
    topcje.cb_TankBottomOrdinate = true;
    writer->rysuj_osadnik(node(1).linia_b, 500, 0, true, 1);
    const auto e = drawn();
    const auto texts = of_type(e, "TEXT");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text(1), platform::format_f(98.39));
    for (const Entity &x : of_type(e, "ARC"))
        EXPECT_EQ(x.text(8), layer(11));
    // The tank's top lies above the terrain: the whole length is left out of the hatching.
    ASSERT_FALSE(writer->run.kreskowanie_wykluczenia.empty());
    EXPECT_NEAR(writer->run.kreskowanie_wykluczenia.front()[0].x, 200, 1e-9);
    EXPECT_NEAR(writer->run.kreskowanie_wykluczenia.front()[1].x, 200 + 1900 * 0.01, 1e-9);
}

// The corner arcs are written with the segment's direction added to their own angles: the first
// runs from 90 to 180 degrees and, turned by 30.5, from 120.5 to 210.5.
TEST_F(Symbols, TankPlanTurnsItsArcsWithTheSegment)
{
    node(1).obiekt = QStringLiteral("SL-EPURBLOC 2000");
    node(1).liczba_nadbudow = 4;
    writer->rysuj_osadnik(1000, 500, 30.5, false, 1);
    const auto arcs = of_type(drawn(), "ARC");
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_NEAR(arcs[0].at(50), 120.5, 1e-9);
    EXPECT_NEAR(arcs[0].at(51), 210.5, 1e-9);
    EXPECT_EQ(writer->run.pierscienie_wezla(0, 1), 0) << "after the scheme no rings are counted";
    EXPECT_EQ(node(1).liczba_nadbudow, 4) << "until the program keeps the run's result";
}

// In this view the tank has a place of its own, away from the node. Half of its 1190 mm width is
// 5.95 units, so the left face lies at -7005.95, and the neck's edge, 405 mm further on, at
// -7001.90. The line has to be vertical to count.
TEST_F(Symbols, TankInTheManholeViewCentresItsFirstCover)
{
    node(1).obiekt = QStringLiteral("SL-EPURBLOC 2000");
    Form1.tb_PreviewProfile.Down = false;
    Form1.tb_PreviewCrossSection.Down = true;
    writer->rysuj_osadnik(0, 0, 0, true, 1);
    const auto e = drawn();
    // The first cover's neck: its left edge 405 mm from the tank's left face.
    const double X0 = -7 * 1000.0 - 1190 / 2000.0 * 10.0;
    bool found = false;
    for (const Entity &x : e)
        if (x.type == "LINE" && std::abs(x.at(10) - (X0 + 405 * 0.01)) < 1e-9 && x.at(10) == x.at(11))
            found = true;
    EXPECT_TRUE(found);
}

// The filter's height comes from the tank's dimensions. Its top is 1930 - 1580 = 350 mm above the
// outlet invert and its bottom half of 1580, 790 mm, below. A wall of 60, or 6 mm, drawn in
// section takes 6 mm from the top and 3 mm from the bottom: 344 and 787.
TEST_F(Symbols, FilterAndCoverOfATank)
{
    writer->rysuj_filtr({10, 10, 0}, 2, 1, 1, false, 1, 1);
    EXPECT_EQ(drawn().size(), 3u) << "the top left open";

    mat_osadnik os;
    os.height = 1930;
    os.height_inlet_bottom = 1610;
    os.height_outlet_bottom = 1580;
    mat_osadnik_wlaz w;
    w.width = 380;
    w.filter_diameter = 380;
    w.max_extension_count = -1;
    struct Case {
        uint16_t thickness;
        bool przekroj;
        double top, bottom;
    } cases[] = {{0, false, 350, 790}, {60, true, 344, 787}};
    for (const Case &c : cases) {
        os.thickness = c.thickness;
        writer->rysuj_wlaz(w, os, {0, 0, 0}, 1, 10, c.przekroj);
        const auto e = drawn();
        ASSERT_GE(e.size(), 4u);
        // The filter's right edge, flush with the shaft, at the next node's outlet invert.
        expect_line(e[0], 380 * 0.01, 500 + c.top * 0.1, 380 * 0.01, 500 - c.bottom * 0.1);
    }
}

// The rings are counted in the run and the node keeps its old number until the result is taken
// over, as with the manholes. The closing line lies at the terrain itself, 2.68 m or 268 units up,
// not at the top of the eleventh ring, and is 3.8 units wide for the 380 mm cover.
TEST_F(Symbols, CoverRingsReachTheDesignTerrain)
{
    mat_osadnik os;
    os.height = 1930;
    os.height_inlet_bottom = 1610;
    mat_osadnik_wlaz w;
    w.width = 380;
    w.extension_height = 250;
    // No design terrain line: the node's own design terrain, 103.00, is reached.
    writer->rysuj_wlaz(w, os, {0, 0, 0}, 1, 0, false);
    // (103 - 100) - (1930 - 1610) / 1000 = 2.68 m in 0.25 m rings
    EXPECT_EQ(writer->run.pierscienie_wezla(0, 1), 11);
    EXPECT_EQ(node(1).liczba_nadbudow, 0);
    keep_drawing_result(writer->run.result);
    EXPECT_EQ(node(1).liczba_nadbudow, 11) << "the program keeps the run's count";
    const auto lines = of_type(drawn(), "LINE");
    expect_line(lines.back(), 0, 268, 3.8, 268);
}

// All sizes are defaults, as the node has no variables. The footing is 8 units wide around x =
// 200, with its bottom at 500 - 60 = 440 and sides 0.4 m high. The wall rises to 103.00 + 1.1 =
// 104.10 m, which is (104.10 - 95) x 100 = 910.
TEST_F(Symbols, BuildingWithDefaultVariables)
{
    node(1).obiekt = QStringLiteral("budynek");
    writer->budynek(0, 1, true, true);
    const auto e = drawn();
    ASSERT_EQ(e.size(), 7u) << "footing bottom, sides and steps, the two wall faces";
    // The footing 0.8 m wide, its bottom 0.6 m below the invert.
    expect_line(e[0], 196, 440, 204, 440);
    EXPECT_DOUBLE_EQ(writer->run.gora_budynku, 440.0);
    expect_line(e[1], 196, 440, 196, 480);
    // The wall 1.1 m above the terrain, on the left of a middle node.
    expect_line(e[5], 197.5, 480, 197.5, 910);
}

TEST_F(Symbols, BuildingFloorsAreSortedAndLabelled)
{
    node(1).obiekt = QStringLiteral("budynek");
    node(1).var = QStringLiteral("0|101.20;0104.50x;98.40");
    writer->budynek(0, 1, true, true);
    const auto e = drawn();
    const auto texts = of_type(e, "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text(1), platform::format_f(98.4));
    EXPECT_EQ(texts[1].text(1), platform::format_f(101.2));
    int slabs = 0;
    for (const Entity &x : e)
        if (x.type == "LINE" && x.at(20) == x.at(21) && std::abs(x.at(10) - 197.5) < 1e-9 &&
            std::abs(x.at(11) - 182.5) < 1e-9)
            ++slabs;
    EXPECT_EQ(slabs, 6) << "three slabs, each with its underside";
}

// At a middle node the building stands on the left; after the last node there is no further pipe,
// so it goes to the right and the order of the fittings is mirrored with it. Node 2 stands at x =
// 400.
TEST_F(Symbols, BuildingAtTheLastNodeLiesToTheRight)
{
    node(2).obiekt = QStringLiteral("zestaw wodomierzowy");
    writer->budynek(0, 2, true, true);
    const auto circles = of_type(drawn(), "CIRCLE");
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_GT(circles[0].at(10), circles[1].at(10)) << "the check valve on the building's side, at the larger x";
    EXPECT_GT(circles[0].at(10), 400.0);
}

TEST_F(Symbols, RiserTankPassageAndCabinet)
{
    // The first variable is the riser's diameter: 150 mm is 1.5 units, so its right wall lies at
    // 400.75, half of that from the node.
    node(2).obiekt = QStringLiteral("pion");
    node(2).var = QStringLiteral("150|1");
    writer->pion(0, 2, true);
    auto e = drawn();
    ASSERT_EQ(e.size(), 4u);
    expect_line(e[2], 400.75, 500, 397.75, 500);

    // The sleeve is 0.5 m long, centred on the node, and 50 mm wider than the pipe above and
    // below: the pipe fills 500 to 520, the sleeve 495 to 525.
    writer->przejscie(0, 1, true);
    e = drawn();
    ASSERT_EQ(e.size(), 4u);
    expect_line(e[0], 197.5, 525, 202.5, 525);
    expect_line(e[1], 202.5, 525, 202.5, 495);

    writer->reservoir(0, 2, true);
    const auto arcs = of_type(drawn(), "ARC");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_LT(arcs[0].at(10), 40 * 10.0) << "the outlet bend turns to the left at the last node";

    writer->szafka(0, 1, 200, 0, 8, 0, 200, true);
    e = drawn();
    EXPECT_EQ(e.size(), 16u) << "the box and both pipes with the outgoing diameter";
}

TEST_F(Symbols, EverySymbolStaysWithinItsNodesPlace)
{
    // 1:100 along the profile: nodes 20 m apart are 20000 units apart; node 1's place
    // reaches halfway to its neighbours.
    writer->run.wspolczynniki_x = {1000.0};
    for (int i = 0; i < 3; ++i) {
        node(i).linia_a = 1000.0;
        node(i).linia_b = 20000.0 * i;
    }
    const double Xn = 20000.0;
    // Each entry pairs a node kind with the call that draws it. The kind is set on node 1 before
    // the call, since `budynek` and `studzienka` are shared by several kinds and choose the symbol
    // by it. The numbers captured stay valid because the profile is not resized meanwhile.
    const std::vector<std::pair<QString, std::function<void()>>> symbols{
        {"zasuwa", [&] { writer->zasuwa(Xn, 510, 0, true, 1); }},
        {"zawor", [&] { writer->zawor(Xn, 510, 0, true, true, 1); }},
        {"hydrant nadz.", [&] { writer->hydrant(true, 1); }},
        {"zdroj", [&] { writer->zdroj(true, 1); }},
        {"spust", [&] { writer->spust(true, 1); }},
        {"odpowietrznik", [&] { writer->odpowietrznik(true, 1); }},
        {"wodomierz", [&] { writer->wodomierz(Xn, 510, 0, true, 1); }},
        {"grupa", [&] { writer->grupa_armatury(Xn, 510, 0, 1, true); }},
        {"pion", [&] { writer->pion(0, 1, true); }},
        {"zbiornikw", [&] { writer->reservoir(0, 1, true); }},
        {"przejscie", [&] { writer->przejscie(0, 1, true); }},
        {"szafka", [&] { writer->szafka(0, 1, Xn, 0, 8, 200, 200, true); }},
        {"sump", [&] { writer->studzienka(0, 1, true); }},
        {"wodomierzowa", [&] { writer->studzienka(0, 1, true); }},
        {"SL-EPURBLOC 2000", [&] { writer->rysuj_osadnik(Xn, 500, 0, true, 1); }},
        {"budynek", [&] { writer->budynek(0, 1, true, true); }},
        {"rynna", [&] { writer->budynek(0, 1, true, true); }},
        {"zestaw wodomierzowy", [&] { writer->budynek(0, 1, true, true); }},
        {"wejscie do budynku", [&] { writer->budynek(0, 1, true, true); }},
        {"szafkb", [&] { writer->budynek(0, 1, true, true); }},
    };
    biezacy_projekt.studzienki = {manhole(1000, 500)};
    mat_studzienka &m = biezacy_projekt.studzienki[0];
    m.fittings = QStringLiteral("zas;z;wod;");
    m.liczba_armatury = 3;
    for (const auto &[kind, draw] : symbols) {
        SCOPED_TRACE(kind.toStdString());
        node(1).obiekt = kind;
        node(1).var = kind == "grupa" ? QStringLiteral("zas;r;z;zz;wod") : QStringLiteral("150|1|0.5|1|1");
        draw();
        const auto e = drawn();
        EXPECT_FALSE(e.empty());
        // Each start and end x is checked, and circles and arcs count with their full radius. A
        // group code the entity does not have reads as NaN and is skipped. An insert gives only
        // the point where its block is placed, so it is left out.
        for (const Entity &x : e)
            for (int code : {10, 11})
                if (!std::isnan(x.at(code)) && x.type != "INSERT") {
                    const double r = x.type == "CIRCLE" || x.type == "ARC" ? x.at(40) : 0.0;
                    EXPECT_GE(x.at(code) - r, Xn - 10000.0) << x.type.toStdString();
                    EXPECT_LE(x.at(code) + r, Xn + 10000.0) << x.type.toStdString();
                }
    }
}

TEST_F(Symbols, SheetWithEveryKindPassesTheValidator)
{
    // Twelve nodes give each kind its own place, 2000 units apart. They are copies of node 1, so
    // inverts, terrain and plan position are alike; the name, the id and the place along the
    // profile are then made distinct.
    odcinki[0].wezly.resize(12);
    writer->run.wspolczynniki_x = {100.0};
    for (std::size_t i = 0; i < 12; ++i) {
        wezel &w = odcinki[0].wezly[i];
        w = odcinki[0].wezly[1];
        w.wez = QStringLiteral("W%1").arg(i + 1);
        w.id = uint16_t(i + 1);
        w.linia_a = 100.0;
        w.linia_b = 2000.0 * double(i);
        w.odl = 20.0 * double(i);
    }
    biezacy_projekt.studzienki = {manhole(1000, 500)};
    // The sump stands at the first node here, so the manhole has to carry that node's name to be
    // found.
    biezacy_projekt.studzienki[0].dane_dodatkowe.nazwa_wezla = QStringLiteral("W1");
    // The section is opened and closed by hand, because the test calls the symbols directly and
    // not through the sheet. Without these pairs the entities would follow the blocks outside any
    // section and the file would be malformed.
    writer->IO_Chan.text(0, "SECTION");
    writer->IO_Chan.text(2, "ENTITIES");
    const QStringList kinds{"sump",  "zasuwa", "hydrant podz.", "zdroj",  "spust",   "odpowietrznik",
                            "pion",  "zbiornikw", "przejscie", "szafka", "EPURBLOC 2000", "budynek"};
    for (int i = 0; i < 12; ++i)
        odcinki[0].wezly[std::size_t(i)].obiekt = kinds[i];
    odcinki[0].wezly[6].var = QStringLiteral("150|1|0.5|1|1");
    // The kinds were assigned in this same order, so each call has to name the node of its own
    // kind. Where an x is passed it must match too: 2000 for node 1, 18000 for node 9 and 20000
    // for node 10.
    writer->studzienka(0, 0, true);
    writer->zasuwa(2000, 510, 0, true, 1);
    writer->hydrant(true, 2);
    writer->zdroj(true, 3);
    writer->spust(true, 4);
    writer->odpowietrznik(true, 5);
    writer->pion(0, 6, true);
    writer->reservoir(0, 7, true);
    writer->przejscie(0, 8, true);
    writer->szafka(0, 9, 18000, 0, 8, 200, 200, true);
    writer->rysuj_osadnik(20000, 500, 0, true, 10);
    writer->budynek(0, 11, true, true);
    writer->IO_Chan.text(0, "ENDSEC");
    writer->IO_Chan.text(0, "EOF");
    // The file has to be finished before it can be read back, so a failure here ends the test
    // instead of validating an incomplete sheet.
    ASSERT_TRUE(writer->finish());
    expect_valid();
    // With this variable set to a file name, the sheet is kept there for looking at. `QFile::copy`
    // does not overwrite, so an older file of that name stays as it was.
    const QString shots = qEnvironmentVariable("TRASOMAT_SYMBOL_SHOTS");
    if (!shots.isEmpty())
        QFile::copy(path(), shots);
}
