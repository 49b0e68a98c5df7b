// The network scheme: where the walk places the profiles and their nodes (positions,
// directions, joins at shared node names, label data of the junctions), the pipe lines
// and node marks it draws, the broken line of a shortened segment and the slanted text.
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "writer_test_support.h"
#include "qt_gtest_printers.h"
#include "trasomat_paths.h"

#include "core/creation/node_creation.h"
#include "core/editing/node_operations.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/folders.h"
#include "files/open_save/project_open.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "files/styles/drawing_styles.h"
#include "platform/number_format.h"
#include "templates/open_project/open_project_tags.h"

#include <limits>

using namespace writer_test;

namespace {

struct NodeSpec {
    const char *name;
    double dlug;
    double kat = 0.0;
    double dno1 = 100.0;
    double dno2 = 100.0;
};

constexpr double deg = M_PI / 180.0;

class Scheme : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3; // metres: one drawing unit per metre of size
        topcje.sag_DrawingProperties.set_cell(3, 1, QStringLiteral("500"));
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
        odcinki.clear();
        biezacy_projekt.glowny_profil = -1;
    }

    // The scheme factor f of the settings above: 100000 / (500 × 1000).
    static constexpr double f = 0.2;

    odcinek &profile(std::initializer_list<NodeSpec> nodes, QChar network = QLatin1Char('k'))
    {
        odcinek o;
        o.nazwa = QStringLiteral("P%1").arg(odcinki.size() + 1);
        o.idp = uint16_t(odcinki.size() + 1);
        o.networktype = network;
        double odl = 0.0;
        uint16_t id = 1;
        for (const NodeSpec &n : nodes) {
            wezel w;
            w.id = id++;
            w.wez = QString::fromUtf8(n.name);
            w.dlug = n.dlug;
            w.kat = n.kat;
            w.odl = odl;
            w.dno = {n.dno1, n.dno2};
            w.ter_ef = {n.dno1 + 2.0, n.dno2 + 2.0};
            odl += n.dlug;
            o.wezly.push_back(w);
        }
        o.dlugosc = odl;
        o.dlugosc_skala = odl;
        odcinki.push_back(o);
        return odcinki.back();
    }

    std::vector<Entity> drawn() { return entities_of(section(write(), "ENTITIES")); }
};

void expect_at(const wezel &w, double x, double y)
{
    EXPECT_NEAR(w.dx, x, 1e-6) << w.wez.toStdString();
    EXPECT_NEAR(w.dy, y, 1e-6) << w.wez.toStdString();
}

} // namespace

TEST_F(Scheme, OneProfileRunsFromItsStartPointTurningAtEachNode)
{
    opcja_TrimLength = 20;
    odcinek &p = profile({{"S1", 10}, {"S2", 35, 30}, {"S3", 0, -90}});
    p.startX = 50;  // mm: 5 units
    p.startY = -20; // -2 units
    p.startAngle = 0;
    keep_scheme_layout(program_scheme_layout());

    const auto &w = odcinki[0].wezly;
    expect_at(w[0], 5.0, -2.0);
    expect_at(w[1], 5.0 + 10 * f, -2.0);
    // The 35 m segment is drawn T = 20 m long, in the direction turned by -30 degrees.
    expect_at(w[2], 5.0 + 10 * f + 20 * f * std::cos(-30 * deg), -2.0 + 20 * f * std::sin(-30 * deg));
    EXPECT_DOUBLE_EQ(w[0].kierunek, 0.0);
    EXPECT_DOUBLE_EQ(w[1].kierunek, -30.0);
    EXPECT_DOUBLE_EQ(w[2].kierunek, 60.0);
    EXPECT_EQ(odcinki[0].kierunek_schematu, 1);
    EXPECT_EQ(odcinki[0].lista_schematu, QStringLiteral("S1¤S2¤S3¤"));
    // Only the positions were computed: the view and the buttons are as they were.
    EXPECT_TRUE(Form1.tb_PreviewScheme.Down);
}

TEST_F(Scheme, ProfileJoinsAtASharedNodeWalkingForwardOrBackward)
{
    struct Case {
        const char *label;
        bool b_reversed;
    };
    for (const Case c : {Case{"B from S3", false}, Case{"B towards S3", true}}) {
        SCOPED_TRACE(c.label);
        odcinki.clear();
        profile({{"S1", 10, 0, 101.0, 101.0}, {"S2", 10, 90, 100.5, 100.5}, {"S3", 0, 0, 100.0, 100.0}});
        if (!c.b_reversed)
            profile({{"S3", 8, 0, 100.8, 100.8}, {"S4", 0, 0, 101.5, 101.5}});
        else
            profile({{"S4", 8, 0, 101.5, 101.5}, {"S3", 0, 0, 100.8, 100.7}});
        odcinki[1].startAngle = 45;
        biezacy_projekt.glowny_profil = 0;
        miejsca_dziesietne_kolumn[LogicalColumn::dno] = 2;
        keep_scheme_layout(program_scheme_layout());

        const odcinek &A = odcinki[0];
        const odcinek &B = odcinki[1];
        const wezel &a3 = A.wezly[2];
        expect_at(a3, 10 * f, -10 * f); // turned by -90 at S2
        EXPECT_DOUBLE_EQ(a3.kierunek, -90.0);
        const size_t b3 = c.b_reversed ? 1 : 0;
        const size_t b4 = 1 - b3;
        EXPECT_EQ(B.kierunek_schematu, c.b_reversed ? -1 : 1);
        expect_at(B.wezly[b3], a3.dx, a3.dy);
        EXPECT_DOUBLE_EQ(B.wezly[b3].kierunek, -90.0 + 45.0);
        expect_at(B.wezly[b4], a3.dx + 8 * f * std::cos(-45 * deg), a3.dy + 8 * f * std::sin(-45 * deg));
        // The junction is labelled once, at A's node, with the inverts of both profiles.
        const opis_wezla_schematu &s3 = A.opisy_schematu.of(a3.id);
        EXPECT_EQ(B.opisy_schematu.of(B.wezly[b3].id).w_schemacie_wezel, 0);
        EXPECT_EQ(s3.w_schemacie_wezel, 1);
        EXPECT_EQ(s3.rzedne_dna, c.b_reversed ? QStringLiteral("100.00_100.80") : QStringLiteral("100.00_100.80"));
        EXPECT_DOUBLE_EQ(s3.rzedna_terenu_maks, 102.8);
        EXPECT_DOUBLE_EQ(s3.rzedna_dna_wezla, 100.0);
    }
}

// The scheme's values of a node, read by the node tags of documents and of the formula
// column, were kept by node position: a node inserted after A left the old values where
// they stood, so the tag read 100, 105, 110, 0 and each node after A showed its
// neighbour's value until the scheme was drawn again. They stay with their node; the new
// node has none, and a deleted node takes its own along.
TEST_F(Scheme, TheTagsOfTheSchemeValuesReadEachNodesOwnAfterAnInsertAndADelete)
{
    profile({{"A", 10, 0, 98, 98}, {"B", 10, 0, 103, 103}, {"C", 0, 0, 108, 108}}); // terrain 100, 105, 110
    biezacy_projekt.glowny_profil = 0;
    keep_scheme_layout(program_scheme_layout());
    const auto tags = [] {
        QStringList read;
        for (size_t i = 0; i < odcinki[0].wezly.size(); ++i)
            read << odcinki[0].wezly[i].wez + "=" + wypelnij_linie("@_td_rzedna_terenu_maks", "txt", 0, int32_t(i), 0, 0);
        return read;
    };
    const QString zero = platform::format_fixed(0.0, miejsca_dziesietne_kolumn[LogicalColumn::ter]);
    const QStringList drawn = tags();
    ASSERT_EQ(drawn, QStringList({"A=100.00", "B=105.00", "C=110.00"}));

    aktywny_profil = 0;
    sg1.Row = sg1.FixedRows + 1; // the node after A
    ASSERT_TRUE(wstaw(false));
    odcinki[0].wezly[1].wez = "N";
    EXPECT_EQ(tags(), QStringList({drawn[0], "N=" + zero, drawn[1], drawn[2]}));

    ASSERT_EQ(usun_wezly(0, 2, 2), 1); // B
    EXPECT_EQ(tags(), QStringList({drawn[0], "N=" + zero, drawn[2]}));
}

// A profile the scheme does not place (no length) still offers the names of its nodes to
// the others, in the order of the walk that placed it last. Those names were the list
// that walk left, kept beside the nodes: emptied by Ctrl+A, Del, profile A kept
// "S1¤S2¤S3¤", B attached at its entry 2, and the walk read A's node 2, which no longer
// was (a crash of the print on the drawing's thread). The names offered are the nodes'
// own as they stand now, so an entry always has its node.
TEST_F(Scheme, AProfileNotPlacedOffersTheNodesItHasNowNotTheListOfAnEarlierWalk)
{
    struct Case {
        const char *label;
        std::vector<const char *> nodes_of_a; // A's nodes after the first drawing
        int attached_at;                      // the node of A that B starts at; -1 none
    };
    const Case cases[] = {
        {"emptied", {}, -1},
        {"one node left", {"S3"}, 0},
        {"a node deleted before S3", {"S1", "S3"}, 1},
        {"a node inserted before S3", {"S1", "S2", "N", "S3"}, 3},
        {"S3 renamed", {"S1", "S2", "X3"}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        odcinki.clear();
        profile({{"S1", 10}, {"S2", 10}, {"S3", 0}});
        profile({{"S3", 8}, {"S4", 0}});
        odcinki[1].startX = 30;
        biezacy_projekt.glowny_profil = 0;
        keep_scheme_layout(program_scheme_layout());
        ASSERT_EQ(odcinki[0].lista_schematu, QStringLiteral("S1¤S2¤S3¤"));

        // A's nodes change and its length goes: the next drawing does not place it.
        odcinek &A = odcinki[0];
        A.wezly.clear();
        uint16_t id = 10;
        for (const char *name : c.nodes_of_a) {
            wezel w;
            w.id = id++;
            w.wez = QString::fromUtf8(name);
            w.dx = 100.0 + id;
            w.dy = -50.0 - id;
            w.kierunek = 30.0;
            A.wezly.push_back(w);
        }
        A.dlugosc = A.dlugosc_skala = 0.0;
        const SchemeLayout layout = program_scheme_layout();
        ASSERT_EQ(layout.profiles.size(), 2u);
        const SchemePoint b0 = layout.profiles[1].points.at(0);
        if (c.attached_at >= 0) {
            const wezel &at = A.wezly[std::size_t(c.attached_at)];
            EXPECT_EQ(b0.dx, at.dx);
            EXPECT_EQ(b0.dy, at.dy);
            EXPECT_EQ(b0.kierunek, at.kierunek + odcinki[1].startAngle);
        } else {
            // B stands at its own start point, the first profile placed.
            EXPECT_EQ(b0.dx, 3.0);
            EXPECT_EQ(b0.dy, 0.0);
        }
    }
}

TEST_F(Scheme, JunctionTakesTheHighestTerrainAndLowestInvertOfThePlacedProfiles)
{
    profile({{"A", 10, 0, 101.0, 101.0}, {"X", 0, 0, 100.0, 100.0}});
    profile({{"X", 10, 0, 99.5, 99.5}, {"B", 0, 0, 99.0, 99.0}});
    odcinki[1].wezly[0].ter_ef = {104.0, 104.0};
    biezacy_projekt.glowny_profil = 0;
    miejsca_dziesietne_kolumn[LogicalColumn::dno] = 1;
    keep_scheme_layout(program_scheme_layout());
    const opis_wezla_schematu &x = odcinki[0].opisy_schematu.of(odcinki[0].wezly[1].id);
    EXPECT_DOUBLE_EQ(x.rzedna_terenu_maks, 104.0);
    EXPECT_DOUBLE_EQ(x.rzedna_dna_wezla, 99.5);
    // A's last node with equal inverts shows one, then B's outgoing invert follows.
    EXPECT_EQ(x.rzedne_dna, QStringLiteral("100.0_99.5"));
}

TEST_F(Scheme, ProfileOfAnotherNetworkStandsRightOfEverythingDrawn)
{
    profile({{"S1", 10}, {"S2", 0}}, QLatin1Char('k'));
    profile({{"S2", 5}, {"S9", 0}}, QLatin1Char('w'));
    odcinki[1].startX = 30;
    odcinki[1].startY = 10;
    biezacy_projekt.glowny_profil = 0;
    keep_scheme_layout(program_scheme_layout());
    // The largest x drawn so far is A's end at 10 × f.
    expect_at(odcinki[1].wezly[0], opcja_odstep / 10.0 + 10 * f + 3.0, 1.0);
    EXPECT_EQ(odcinki[1].opisy_schematu.of(odcinki[1].wezly[0].id).w_schemacie_wezel, 1);
}

TEST_F(Scheme, StartProfileIsTheMainOneElseTheFirstWithMostNodes)
{
    profile({{"A1", 10}, {"A2", 10}, {"A3", 0}});
    profile({{"B1", 10}, {"B2", 10}, {"B3", 10}, {"B4", 10}, {"B5", 0}});
    profile({{"C1", 10}, {"C2", 10}, {"C3", 10}, {"C4", 10}, {"C5", 0}});
    for (odcinek &o : odcinki)
        o.startX = 10;
    keep_scheme_layout(program_scheme_layout());
    expect_at(odcinki[1].wezly[0], 1.0, 0.0);
    EXPECT_GT(odcinki[0].wezly[0].dx, odcinki[1].wezly.back().dx);
    EXPECT_GT(odcinki[2].wezly[0].dx, odcinki[0].wezly.back().dx);

    biezacy_projekt.glowny_profil = 2;
    keep_scheme_layout(program_scheme_layout());
    expect_at(odcinki[2].wezly[0], 1.0, 0.0);
}

TEST_F(Scheme, UndrawableMainProfileLeavesTheFirstPlacedAtItsStartPoint)
{
    profile({{"A1", 0}});
    odcinki[0].dlugosc = 0;
    profile({{"B1", 10}, {"B2", 0}});
    odcinki[1].startX = 20;
    biezacy_projekt.glowny_profil = 0;
    keep_scheme_layout(program_scheme_layout());
    expect_at(odcinki[1].wezly[0], 2.0, 0.0);
}

TEST_F(Scheme, DirectionsCloseToTheAxisKeepYOnlyWhenTheyRoundToIt)
{
    for (const double angle : {179.6, 179.4}) {
        SCOPED_TRACE(angle);
        odcinki.clear();
        profile({{"A", 10}, {"B", 0}});
        odcinki[0].startAngle = angle;
        keep_scheme_layout(program_scheme_layout());
        const double expected = angle == 179.6 ? 0.0 : 10 * f * std::sin(angle * deg);
        EXPECT_NEAR(odcinki[0].wezly[1].dy, expected, 1e-12);
    }
}

TEST_F(Scheme, DrawingHasCirclesAndPipeLinesOfTheTwoProfiles)
{
    opcja_TrimLength = 2000;
    profile({{"S1", 10}, {"S2", 10}, {"S3", 0}});
    profile({{"S3", 8}, {"S4", 0}});
    biezacy_projekt.glowny_profil = 0;
    definicje_linii[1].kolor = 3;
    const std::vector<Entity> e = drawn();
    expect_valid();

    std::vector<const Entity *> lines, marks, zero_circles;
    for (const Entity &x : e) {
        if (x.type == "LINE")
            lines.push_back(&x);
        if (x.type == "CIRCLE" && std::abs(x.at(40) - 0.02 * f) < 1e-9)
            marks.push_back(&x);
        if (x.type == "CIRCLE" && x.at(40) == 0.0)
            zero_circles.push_back(&x);
    }
    // Three segments, each a plain LINE in the pipe colour from node to node.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0]->at(10), 0.0, 1e-9);
    EXPECT_NEAR(lines[0]->at(11), 10 * f, 1e-9);
    EXPECT_NEAR(lines[2]->at(10), 20 * f, 1e-9);
    EXPECT_NEAR(lines[2]->at(11), 28 * f, 1e-9);
    for (const Entity *l : lines)
        EXPECT_EQ(l->text(62).trimmed(), "3");
    // A circle of the (zero) symbol size at every node with a segment, a point mark at
    // every node placed (S3 once per profile).
    EXPECT_EQ(zero_circles.size(), 3u);
    EXPECT_EQ(marks.size(), 5u);
    // The configured colour of the pipe class is the same after the run.
    EXPECT_EQ(definicje_linii[1].kolor, 3);
    expect_at(odcinki[1].wezly[1], 28 * f, 0.0);
}

// The title table hangs below the right end of what was placed: its top-left corner is the
// anchor (largest x, smallest y) less the layout's width (250 px / 25 = 10 m) and 1 m.
TEST_F(Scheme, TitleTableStandsBelowTheRightEndOfTheScheme)
{
    pola_metryki[1] = pole_memo(0, 0, 250, 50, {QStringLiteral("Arkusz")});
    profile({{"S1", 10}, {"S2", 10}, {"S3", 0}});
    profile({{"S3", 8}, {"S4", 0}});
    biezacy_projekt.glowny_profil = 0;
    const std::vector<Entity> e = drawn();
    expect_valid();
    bool top_edge = false;
    for (const Entity *l : of_type(e, "LINE"))
        top_edge = top_edge || (std::abs(l->at(10) - (28 * f - 10)) < 1e-9 && std::abs(l->at(20) + 1) < 1e-9 &&
                                std::abs(l->at(11) - 28 * f) < 1e-9 && std::abs(l->at(21) + 1) < 1e-9);
    EXPECT_TRUE(top_edge);
    EXPECT_NE(std::find_if(e.begin(), e.end(), [](const Entity &x) { return x.text(1) == "Arkusz"; }), e.end());

    Form1.tb_bezmetryki.Down = true;
    const std::vector<Entity> without = drawn();
    EXPECT_EQ(std::find_if(without.begin(), without.end(), [](const Entity &x) { return x.text(1) == "Arkusz"; }),
              without.end());
}

// The title table beside what the scheme draws, as on the profile sheet: its right edge at
// the right end of the scheme and its top 1 m below the scheme's lowest node, whatever the
// scheme's scale and size, with branches joined at their first or at their last node. A
// branch joined at its last node is walked backwards, and after its last node the walk
// went on by the trim length (2 km unless set), which the table took for the scheme's end:
// on a drainage scheme ending at x = 280 000 it stood at x = 2 244 840 to 2 275 000.
TEST_F(Scheme, TitleTableStandsBesideTheSchemeAtEveryScaleAndSize)
{
    pola_metryki[1] = pole_memo(0, 0, 250, 50, {QStringLiteral("Arkusz")});
    const QString layer = definicje_linii[klasa_metryka].warstwa;
    struct Case {
        const char *scale;
        double segment;     // the length of the main drain's segments, m
        double branch;      // the length of each branch's segments, m
        double start_angle; // the branches' start angle
        double trim;        // the trim length; 0: as the options give it
    };
    const Case cases[] = {{"500", 10, 6, 0, 0},      {"1000", 40, 25, 45, 0},  {"2000", 150, 90, -30, 0},
                          {"5000", 300, 200, 60, 0}, {"250", 12, 8, -60, 30}, {"1000", 500, 300, 0, 200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "1:" << c.scale << " " << c.segment << " m, branches " << c.branch
                                        << " m at " << c.start_angle);
        odcinki.clear();
        topcje.sag_DrawingProperties.set_cell(3, 1, QString::fromLatin1(c.scale));
        opcja_TrimLength = c.trim > 0 ? c.trim : 2000.0;
        profile({{"D1", c.segment}, {"D2", c.segment}, {"D3", c.segment}, {"D4", 0}});
        // One branch joined at its last node (walked backwards), one at its first.
        profile({{"B1", c.branch}, {"B2", c.branch}, {"D2", 0}});
        profile({{"D3", c.branch}, {"C1", c.branch}, {"C2", 0}});
        odcinki[1].startAngle = c.start_angle;
        odcinki[2].startAngle = -c.start_angle;
        biezacy_projekt.glowny_profil = 0;
        const std::vector<Entity> e = drawn();
        double right = -1e300, low = 1e300;
        for (const odcinek &o : odcinki)
            for (const wezel &w : o.wezly) {
                right = std::max(right, w.dx);
                low = std::min(low, w.dy);
            }
        // The box's edges: 10 m across and 2 m down, on the title table's layer.
        double x0 = 1e300, x1 = -1e300, top = -1e300;
        int edges = 0;
        for (const Entity *l : of_type(e, "LINE")) {
            const double dx = std::abs(l->at(11) - l->at(10)), dy = std::abs(l->at(21) - l->at(20));
            if (l->text(8) != layer || !((std::abs(dx - 10) < 1e-5 && dy < 1e-9) || (std::abs(dy - 2) < 1e-5 && dx < 1e-9)))
                continue;
            ++edges;
            x0 = std::min({x0, l->at(10), l->at(11)});
            x1 = std::max({x1, l->at(10), l->at(11)});
            top = std::max({top, l->at(20), l->at(21)});
        }
        ASSERT_EQ(edges, 4) << "the title table is drawn";
        EXPECT_NEAR(x1, right, 1e-5) << "its right edge at the scheme's right end";
        EXPECT_NEAR(top, low - 1.0, 1e-5) << "its top 1 m below the lowest node";
    }
}

// A segment shorter than twice its horizontal radius is a bend: its arc block is inserted
// in place of the straight line.
TEST_F(Scheme, HorizontalBendIsDrawnAsItsArcBlock)
{
    opcja_TrimLength = 2000;
    odcinek &o = profile({{"S1", 10}, {"S2", 0}});
    o.wezly[0].rad_h = 8;
    const std::vector<Entity> e = drawn();
    expect_valid();
    const auto inserts = of_type(e, "INSERT");
    ASSERT_FALSE(inserts.empty());
    EXPECT_TRUE(inserts[0]->text(2).startsWith("ARC_")) << inserts[0]->text(2).toStdString();
    for (const Entity *l : of_type(e, "LINE"))
        EXPECT_FALSE(std::abs(l->at(10)) < 1e-9 && std::abs(l->at(11) - 10 * f) < 1e-9) << "no straight pipe line";
}

TEST_F(Scheme, ShortenedSegmentIsDrawnInTwoPiecesWithTicks)
{
    opcja_TrimLength = 20; // h = 9.8 m
    profile({{"A", 50}, {"B", 0}});
    const std::vector<Entity> e = drawn();
    expect_valid();
    std::vector<const Entity *> lines;
    for (const Entity &x : e)
        if (x.type == "LINE")
            lines.push_back(&x);
    ASSERT_EQ(lines.size(), 4u);
    const double h = 9.8 * f;
    const double end = 20 * f;
    // First piece and its tick across the pipe, 0.28 × f long, centred on the inner end.
    EXPECT_NEAR(lines[0]->at(10), 0.0, 1e-9);
    EXPECT_NEAR(lines[0]->at(11), h, 1e-9);
    EXPECT_NEAR(lines[1]->at(10), h, 1e-9);
    EXPECT_NEAR(lines[1]->at(11), h, 1e-9);
    EXPECT_NEAR(std::abs(lines[1]->at(21) - lines[1]->at(20)), 0.28 * f, 1e-9);
    // Second piece from h before the end node; the pieces end 0.4 × f apart.
    EXPECT_NEAR(lines[2]->at(10), end - h, 1e-9);
    EXPECT_NEAR(lines[2]->at(11), end, 1e-9);
    EXPECT_NEAR(lines[2]->at(10) - lines[0]->at(11), 0.4 * f, 1e-9);
    EXPECT_NEAR(lines[3]->at(10), end - h, 1e-9);
}

TEST_F(Scheme, BrokenLineWithAnOffsetMovesItsInnerEndsLeftAndDrawsChosenPieces)
{
    opcja_TrimLength = 20;
    profile({{"A", 40}, {"B", 0}});
    DXF_Writer w(path(), program_drawing_inputs(Form1));
    w.write_header();
    const qsizetype from = w.IO_Chan.bytes().size();
    const Point3D s{0, 0, 0}, t{40 * f, 0, 0};
    w.broken_line(s, t, s, t, 2.0, 1, 0, false, true);
    const QByteArray bytes = w.IO_Chan.bytes().mid(from);
    w.porzuc();
    const std::vector<Entity> e = entities_of(file_lines(bytes));
    ASSERT_EQ(e.size(), 2u); // only the second piece and its tick
    EXPECT_NEAR(e[0].at(10), 40 * f - 9.8 * f, 1e-9);
    EXPECT_NEAR(e[0].at(20), 2.0, 1e-9);
    EXPECT_NEAR(e[0].at(11), 40 * f, 1e-9);
    EXPECT_NEAR(e[0].at(21), 0.0, 1e-9);
    EXPECT_NEAR((e[1].at(20) + e[1].at(21)) / 2, 2.0, 1e-9);
}

TEST_F(Scheme, SlantedTextReadsLeftToRightWhicheverWayTheLineRuns)
{
    profile({{"A", 10}, {"B", 0}});
    DXF_Writer w(path(), program_drawing_inputs(Form1));
    w.write_header();
    tekst t;
    t.tresc = QStringLiteral("K1");
    t = w.run.teksty(t, QStringLiteral("t_sch"));
    const auto written = [&](Point3D a, Point3D b, bool above) {
        const qsizetype from = w.IO_Chan.bytes().size();
        w.tekst_ukosny(a, b, t, above);
        return entities_of(file_lines(w.IO_Chan.bytes().mid(from)));
    };
    const Point3D a{1, 1, 0}, b{4, 5, 0};
    const auto one = written(a, b, true);
    const auto two = written(b, a, true);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(one[0].groups, two[0].groups);
    EXPECT_EQ(one[0].text(50).toInt(), 53); // atan(4 / 3) = 53.13 degrees
    const auto vertical = written({2, 0, 0}, {2, 3, 0}, false);
    EXPECT_EQ(vertical[0].text(50).toInt(), 90);
    // The text ends at the midpoint, offset to the left of its direction when above.
    const double g = std::atan2(4.0, 3.0);
    const double width = w.run.miara().text_width(t.tresc) * t.szerokosc / 100.0;
    const double sx = 2.5 - width * std::cos(g), sy = 3.0 - width * std::sin(g);
    EXPECT_NEAR(one[0].at(10), sx - t.odstep_od * f * std::sin(g), 1e-6);
    EXPECT_NEAR(one[0].at(20), sy + t.odstep_od * f * std::cos(g), 1e-6);
    // Ends with no place (lengths beyond any measure) give no text: its rotation was an
    // undefined conversion of no number to an integer.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(written({nan, 0, 0}, b, true).empty());
    EXPECT_TRUE(written(a, {4, std::numeric_limits<double>::infinity(), 0}, true).empty());
    w.porzuc();
}

TEST_F(Scheme, NodeLabelLinesStackWithASeparatorLine)
{
    profile({{"K1", 10}, {"K2", 0}});
    Form1.cb_NodeDescription = QStringLiteral("@_td_wezel \\P@_td_wezel");
    const std::vector<Entity> e = drawn();
    expect_valid();
    std::vector<const Entity *> texts;
    for (const Entity &x : e)
        if (x.type == "TEXT" && x.text(1).trimmed() == "K1")
            texts.push_back(&x);
    ASSERT_EQ(texts.size(), 2u);
    const tekst t = DrawingRun(program_drawing_inputs(Form1)).teksty(tekst{}, QStringLiteral("t_sch"));
    EXPECT_NEAR(texts[1]->at(20) - texts[0]->at(20), -(t.wysokosc - t.odstep_do), 1e-9);
    EXPECT_NEAR(texts[1]->at(10), texts[0]->at(10), 1e-9);
}

TEST_F(Scheme, SampleProjectPlacesEveryDrawnProfileAndJoinsItsBranches)
{
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    const QString copy = dir.filePath("osiedle.trs");
    ASSERT_TRUE(QFile::copy(QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs", copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(otworz(copy));
    recompute_profiles(false); // as the make of the drawing does first
    oblicz_dlugosci(QStringLiteral("all"));
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewScheme);
    const std::vector<Entity> e = drawn();
    expect_valid();
    EXPECT_FALSE(of_type(e, "LINE").empty());
    // A copy for looking at it (the picture in the documentation is rendered from it).
    const QString keep = qEnvironmentVariable("TRASOMAT_KEEP_SCHEME");
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path(), keep);
    }

    for (const odcinek &o : odcinki) {
        if (o.rysuj == 0 || o.dlugosc == 0.0)
            continue;
        SCOPED_TRACE(o.nazwa.toStdString());
        EXPECT_EQ(o.w_schemacie, 1);
        for (const wezel &w : o.wezly) {
            EXPECT_TRUE(std::isfinite(w.dx) && std::isfinite(w.dy));
            EXPECT_LT(std::abs(w.dx), 1e7);
        }
        // A node labelled at another profile's node lies exactly there.
        for (size_t i = 0; i < o.wezly.size(); ++i) {
            const wezel &w = o.wezly[i];
            if (o.opisy_schematu.of(w.id).w_schemacie_wezel != 0)
                continue;
            bool found = false;
            for (const odcinek &q : odcinki)
                for (const wezel &v : q.wezly)
                    found |= &v != &w && v.wez == w.wez && v.dx == w.dx && v.dy == w.dy;
            EXPECT_TRUE(found) << w.wez.toStdString();
        }
    }
}

namespace {

bool has_line(const std::vector<Entity> &e, double x1, double y1, double x2, double y2)
{
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    for (const Entity *l : of_type(e, "LINE"))
        if ((near(l->at(10), x1) && near(l->at(20), y1) && near(l->at(11), x2) && near(l->at(21), y2)) ||
            (near(l->at(10), x2) && near(l->at(20), y2) && near(l->at(11), x1) && near(l->at(21), y1)))
            return true;
    return false;
}

} // namespace

TEST_F(Scheme, CrossSectionMarksAreMappedOntoTheShortenedSegment)
{
    opcja_TrimLength = 20; // H = 9.8 m: 5 m stays, 25 m is hidden, 45 m is 15 m on
    odcinek &p = profile({{"A", 50}, {"B", 0}});
    for (const double d : {5.0, 25.0, 45.0}) {
        przekroj s;
        s.nazwa = QStringLiteral("P%1").arg(d);
        s.wezel_id = p.wezly[0].id;
        s.odleglosc = d;
        p.przekroje.push_back(s);
    }
    const std::vector<Entity> e = drawn();
    expect_valid();
    EXPECT_TRUE(has_line(e, 5 * f, 0, 5 * f, -f));
    EXPECT_TRUE(has_line(e, 15 * f, 0, 15 * f, -f));
    int marks = 0;
    for (const Entity *l : of_type(e, "LINE"))
        marks += std::abs(l->at(21) - (-f)) < 1e-9 && l->at(10) == l->at(11);
    EXPECT_EQ(marks, 2);
    for (const char *name : {"P5", "P45"}) {
        bool found = false;
        for (const Entity *t : of_type(e, "TEXT"))
            found |= t->text(1) == QLatin1String(name);
        EXPECT_TRUE(found) << name;
    }
}

TEST_F(Scheme, CrossingIsALineAcrossThePipeUnlessItsLinkedProfileIsDrawn)
{
    opcja_TrimLength = 20;
    odcinek &p = profile({{"A", 10}, {"B", 0}});
    kolizja k;
    k.wezel_id = p.wezly[0].id;
    k.odleglosc = 4;
    k.kat = 90;
    k.medium = QStringLiteral("gaz");
    p.kolizje.push_back(k);
    k.odleglosc = 7;
    k.pol_odcinek_id = 2; // the second profile, drawn: the pipes cross on the scheme anyway
    odcinki[0].kolizje.push_back(k);
    profile({{"X", 10}, {"Y", 0}}, QLatin1Char('g'));
    const std::vector<Entity> e = drawn();
    expect_valid();
    EXPECT_TRUE(has_line(e, 4 * f, -f, 4 * f, f));
    for (const Entity *l : of_type(e, "LINE"))
        EXPECT_FALSE(std::abs(l->at(10) - 7 * f) < 1e-9 && l->at(10) == l->at(11));
}

TEST_F(Scheme, ProtectiveTubeRunsBesideThePipeOnEitherSide)
{
    struct Case {
        const char *label;
        double segment, from, length;
        double start, end; // expected along the drawn pipe, metres
    };
    const Case cases[] = {
        {"on a full-length segment", 10, 2, 6, 2, 8},
        {"ending in the hidden middle of a shortened one", 50, 5, 30, 5, 9.8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        odcinki.clear();
        opcja_TrimLength = 20;
        odcinek &p = profile({{"A", c.segment}, {"B", 0}});
        oslonowa t;
        t.wezel_id = p.wezly[0].id;
        t.odleglosc = c.from;
        t.dlugosc = c.length;
        t.srednica = 300;
        p.oslonowe.push_back(t);
        const std::vector<Entity> e = drawn();
        expect_valid();
        const double w = 0.15 * f;
        EXPECT_TRUE(has_line(e, c.start * f, w, c.end * f, w));
        EXPECT_TRUE(has_line(e, c.start * f, -w, c.end * f, -w));
    }
}

TEST_F(Scheme, TankTakesThePlaceOfItsSegmentsPipe)
{
    opcja_TrimLength = 2000;
    profile({{"A", 10}, {"B", 12}, {"C", 0}});
    odcinki[0].wezly[1].obiekt = QStringLiteral("osadnik");
    odcinki[0].wezly[1].kom = QStringLiteral("OS-1");
    const std::vector<Entity> e = drawn();
    expect_valid();
    // The first segment is a pipe; the tank's segment has none, only the tank's label.
    EXPECT_TRUE(has_line(e, 0, 0, 10 * f, 0));
    EXPECT_FALSE(has_line(e, 10 * f, 0, 22 * f, 0));
    bool label = false;
    for (const Entity *t : of_type(e, "TEXT"))
        label |= t->text(1) == "OS-1" || t->text(1) == "osadnik";
    EXPECT_TRUE(label);
}
