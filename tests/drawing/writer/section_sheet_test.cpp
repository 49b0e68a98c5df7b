// The cross-section and manhole sheet: the trench layers with their labels, dimensions
// and ordinate marker, the pipe seen end-on with its label, the chamber of a manhole, and
// the places that do not exist (only the frame of the section is written then).
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"

using namespace writer_test;

namespace {

class SectionSheet : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3;
        topcje.sag_DrawingProperties.set_cell(2, 1, QStringLiteral("50"));
        topcje.sag_DrawingProperties.set_cell(2, 2, QStringLiteral("50"));
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
        odcinki.clear();
        // Two nodes 10 m apart, a 200 mm pipe at 100.00, terrain at 102.50, trench 1 m.
        odcinek o;
        o.idp = 7;
        for (int i = 0; i < 2; ++i) {
            wezel w;
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("K%1").arg(i + 1);
            w.odl = 10.0 * i;
            w.dlug = i == 0 ? 10.0 : 0.0;
            w.dno = {100.0, 100.0};
            w.ter_ef = {102.5, 102.5};
            w.zag = {2.5, 2.5};
            w.fi = {200.0, 200.0};
            w.szer = {1.0, 1.0};
            o.wezly.push_back(w);
            teren t;
            t.odl = w.odl;
            t.wart = {102.5, 102.5};
            o.linia_terenu.push_back(t);
        }
        o.dlugosc = 10.0;
        przekroj p;
        p.nazwa = QStringLiteral("A-A");
        p.wezel_id = 1;
        p.odleglosc = 5.0;
        o.przekroje.push_back(p);
        odcinki.push_back(o);
        aktywny_profil = 0;
        Form1.cb_CrossSections = 0;
        opcja_podsypka = 0.1;
        opcja_obsypka = 0.3;
        topcje.e_podsypka = QStringLiteral("0.10");
        topcje.e_PipeDescription = QStringLiteral("rura @d");
    }

    // The factors of the settings above: 100000 / (50 × 1000) units per metre.
    static constexpr double wp = 2.0;
    static constexpr double wx = 2.0;
    static constexpr double x0 = -7.0;
    static constexpr double y0 = 3.0;

    std::vector<Entity> drawn() { return entities_of(section(write(), "ENTITIES")); }

    static const Entity *text(const std::vector<Entity> &e, const QString &content)
    {
        for (const Entity &x : e)
            if (x.type == "TEXT" && x.text(1) == content)
                return &x;
        return nullptr;
    }

    // Label t stands over its leader, which starts under the label's start (the label's
    // distance to the left) and ends at (x, y): straight, or bent down or up to it.
    static bool leader_to(const std::vector<Entity> &e, const Entity &t, double x, double y, double h)
    {
        const tekst style = DrawingRun(program_drawing_inputs(Form1)).teksty(tekst{}, QStringLiteral("t_opi"));
        const double ly = t.at(20) - 0.5 * h;
        const double lx = t.at(10) - style.odstep_do;
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
        for (const Entity *a : of_type(e, "LINE")) {
            if (!near(a->at(10), lx) || !near(a->at(20), ly) || !near(a->at(21), ly))
                continue;
            if (near(a->at(11), x) && near(ly, y))
                return true;
            for (const Entity *b : of_type(e, "LINE"))
                if (near(b->at(10), a->at(11)) && near(b->at(20), ly) && near(b->at(11), x) && near(b->at(21), y))
                    return true;
        }
        return false;
    }
};

} // namespace

TEST_F(SectionSheet, TrenchWithBeddingAndSurroundLabelsDimensionsAndPipe)
{
    const std::vector<Entity> e = drawn();
    expect_valid();

    // Layers bottom up: bedding 0.1 (class "dno_wyk"), surround 0.5, native soil 2.0, and
    // the existing ground at 102.50; each label sits over its leader, mid-layer.
    struct Layer {
        const char *label;
        double mid; // drawing y of the leader: the layer's middle
    };
    const Layer layers[] = {{"podsypka", y0 + 0.05 * wp},
                            {"obsypka", y0 + (0.1 + 0.25) * wp},
                            {"grunt rodzimy", y0 + (0.6 + 1.0) * wp},
                            {"teren istniejący", y0 + 2.6 * wp}};
    const tekst style = DrawingRun(program_drawing_inputs(Form1)).teksty(tekst{}, QStringLiteral("t_opi"));
    for (const Layer &l : layers) {
        SCOPED_TRACE(l.label);
        const Entity *t = text(e, QString::fromUtf8(l.label));
        ASSERT_NE(t, nullptr);
        EXPECT_NEAR(t->at(10), x0 - 0.5 * wx - 6.0 + style.odstep_do, 1e-9);
        const double ends = QString::fromUtf8(l.label).startsWith("teren") ? -0.7 : 0.7;
        EXPECT_TRUE(leader_to(e, *t, x0 - 0.5 * wx + ends, l.mid, style.wysokosc));
    }
    // The pipe's label, its leader ending at the pipe's invert on the axis.
    const Entity *pipe = nullptr;
    for (const Entity *t : of_type(e, "TEXT"))
        if (t->text(1).startsWith("rura"))
            pipe = t;
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(leader_to(e, *pipe, x0 - 0.1, y0 + 0.1 * wp, style.wysokosc));
    // The vertical dimensions of the three layers and the width under the trench.
    for (const char *d : {"0.10", "0.50", "2.00", "1.00"})
        EXPECT_NE(text(e, QString::fromLatin1(d)), nullptr) << d;
    // The ordinate marker of the ground.
    EXPECT_NE(text(e, "102.50 " + jednostki_kolumn[ColumnCode::ter]), nullptr);
    // The pipe end-on: its invert 0.1 m above the base line, the circle scaled by its radius.
    const auto inserts = of_type(e, "INSERT");
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts[0]->text(2), "KOLIZJA");
    EXPECT_NEAR(inserts[0]->at(10), x0, 1e-9);
    EXPECT_NEAR(inserts[0]->at(20), y0 + 0.1 * wp + 0.1 * wp, 1e-9);
    EXPECT_NEAR(inserts[0]->at(41), wx * 0.1, 1e-9);
    EXPECT_NEAR(inserts[0]->at(42), wp * 0.1, 1e-9);
    // The trench walls: vertical lines at ±W/2 for every layer of some thickness.
    int walls = 0;
    for (const Entity *ln : of_type(e, "LINE"))
        walls += ln->at(10) == ln->at(11) && ln->at(20) >= y0 && std::abs(std::abs(ln->at(10) - x0) - 0.5 * wx) < 1e-9;
    EXPECT_EQ(walls, 6);
}

// At 1:50 the bedding's label and the pipe's ("PVC200 99,75" over "podsypka") lay on
// one another: whatever the scale squeezes together, no label overlaps the next one.
TEST_F(SectionSheet, LabelsClearEachOtherAtEveryScale)
{
    const tekst style = DrawingRun(program_drawing_inputs(Form1)).teksty(tekst{}, QStringLiteral("t_opi"));
    const double h = style.wysokosc;
    for (int scale : {10, 20, 50, 100, 200, 500, 1000}) {
        SCOPED_TRACE(scale);
        topcje.sag_DrawingProperties.set_cell(2, 1, QString::number(scale));
        topcje.sag_DrawingProperties.set_cell(2, 2, QString::number(scale));
        const double w = 100.0 / scale; // drawing units a metre
        const double xa = x0 - 0.5 * 1.0 * w - 6.0;
        const std::vector<Entity> e = drawn();
        std::vector<const Entity *> labels;
        for (const Entity *t : of_type(e, "TEXT"))
            if (std::abs(t->at(10) - (xa + style.odstep_do)) < 1e-9)
                labels.push_back(t);
        ASSERT_EQ(labels.size(), 5u) << "four layers and the pipe";
        std::sort(labels.begin(), labels.end(), [](const Entity *a, const Entity *b) { return a->at(20) < b->at(20); });
        for (size_t i = 1; i < labels.size(); ++i)
            EXPECT_GE(labels[i]->at(20) - labels[i - 1]->at(20), 1.5 * h - 1e-9)
                << labels[i - 1]->text(1).toStdString() << " / " << labels[i]->text(1).toStdString();
        // Every label keeps a leader to the layer or pipe it names.
        const Entity *bedding = text(e, "podsypka");
        const Entity *surround = text(e, "obsypka");
        ASSERT_TRUE(bedding && surround);
        EXPECT_TRUE(leader_to(e, *bedding, x0 - 0.5 * w + 0.7, y0 + 0.05 * w, h));
        EXPECT_TRUE(leader_to(e, *surround, x0 - 0.5 * w + 0.7, y0 + 0.35 * w, h));
    }
    expect_valid();
}

TEST_F(SectionSheet, DrainageRunEndingAtACollectingManholeHasAThickSandLayerOnThisSheetOnly)
{
    odcinki[0].wezly[0].obiekt = QStringLiteral("sl-rr");
    odcinki[0].wezly[1].obiekt = QStringLiteral("sl-rcolv");
    const double sand = opcja_wys_drenaz_piasek;
    const std::vector<Entity> e = drawn();
    expect_valid();
    EXPECT_NE(text(e, QStringLiteral("piasek")), nullptr);
    EXPECT_NE(text(e, QStringLiteral("0.70")), nullptr);
    EXPECT_EQ(opcja_wys_drenaz_piasek, sand);
}

TEST_F(SectionSheet, MissingPlacesDrawNothingAndKeepTheActiveProfile)
{
    struct Case {
        const char *label;
        bool sump;
        int cross_section;
        int tag;
        const char *connection;
    };
    const Case cases[] = {
        {"no cross section chosen", false, -1, 0, ""},
        {"cross section index past the list", false, 3, 0, ""},
        {"manhole tag below 100", true, 0, 50, ""},
        {"manhole index past the list", true, 0, 105, ""},
        {"connection to a vanished profile", true, 0, 100, "99|1\x1e"},
        {"connection to a vanished node", true, 0, 100, "7|42\x1e"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        biezacy_projekt.studzienki.assign(1, mat_studzienka{});
        biezacy_projekt.studzienki[0].wloty_wezly = QString::fromLatin1(c.connection);
        Form1.press_preview_button(c.sump ? Form1State::PreviewButton::tb_PreviewSump
                                          : Form1State::PreviewButton::tb_PreviewCrossSection);
        Form1.tb_PreviewSump.Tag = c.tag;
        Form1.cb_CrossSections = c.cross_section;
        aktywny_profil = 0;
        EXPECT_TRUE(drawn().empty());
        EXPECT_EQ(aktywny_profil, 0);
        expect_valid();
    }
}

// With no place to draw the sheet holds the title table alone, at its fixed place left of
// the axis: x = −4 − w/25, y = −0.5 (one unit a metre), w the layout's width in pixels.
TEST_F(SectionSheet, WithoutAPlaceOnlyTheTitleTableIsDrawn)
{
    pola_metryki[1] = pole_memo(0, 0, 250, 50, {QStringLiteral("Arkusz")});
    Form1.cb_CrossSections = -1;
    const std::vector<Entity> e = drawn();
    ASSERT_FALSE(e.empty());
    bool top_edge = false;
    for (const Entity *line : of_type(e, "LINE"))
        top_edge = top_edge || (std::abs(line->at(10) - (-14.0)) < 1e-6 && std::abs(line->at(20) - (-0.5)) < 1e-6 &&
                                std::abs(line->at(11) - (-4.0)) < 1e-6 && std::abs(line->at(21) - (-0.5)) < 1e-6);
    EXPECT_TRUE(top_edge);
    EXPECT_NE(text(e, QStringLiteral("Arkusz")), nullptr);
    for (const Entity &x : e)
        EXPECT_TRUE(x.type == "LINE" || x.type == "TEXT") << x.type.toStdString();
    expect_valid();

    // The button that draws without the title table leaves the sheet empty.
    Form1.tb_bezmetryki.Down = true;
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SectionSheet, ManholeSheetDrawsTheChamberOfItsProfileAndComesBack)
{
    // A second profile is the one shown; the manhole sits on node K2 of profile 7.
    odcinki.push_back(odcinki[0]);
    odcinki[1].idp = 8;
    wezel &k2 = odcinki[0].wezly[1];
    k2.obiekt = QStringLiteral("sump");
    k2.ter_ef = {103.0, 103.0};
    mat_studzienka st;
    st.diameter = 1000;
    st.thickness = 1000; // 0.1 m walls
    st.wysokosc_obliczona = 3200;
    st.rzedna_dna = 99.8;
    st.wloty_wezly = QStringLiteral("7|2\x1e");
    biezacy_projekt.studzienki.assign(1, st);
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewSump);
    Form1.tb_PreviewSump.Tag = 100;
    aktywny_profil = 1;

    const std::vector<Entity> e = drawn();
    expect_valid();
    EXPECT_EQ(aktywny_profil, 1);
    // The same pipe on both sides at one invert: only the left pipe, 0.2 m above the bottom.
    const auto inserts = of_type(e, "INSERT");
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_NEAR(inserts[0]->at(20), y0 + 0.2 * wp + 0.1 * wp, 1e-9);
    // The chamber's height dimension, the ground marker and the width with the walls.
    EXPECT_NE(text(e, QStringLiteral("3.20")), nullptr);
    EXPECT_NE(text(e, "103.00 " + jednostki_kolumn[ColumnCode::ter]), nullptr);
    EXPECT_NE(text(e, QStringLiteral("1.20")), nullptr);
}

TEST_F(SectionSheet, GroundWithoutValueDrawsNoGroundLine)
{
    odcinki[0].linia_terenu.clear();
    const std::vector<Entity> e = drawn();
    expect_valid();
    for (const Entity &x : e) {
        EXPECT_FALSE(x.text(1).contains(QStringLiteral("11111"))) << x.text(1).toStdString();
        if (!std::isnan(x.at(20))) {
            EXPECT_LT(std::abs(x.at(20)), 1000.0);
        }
    }
    EXPECT_EQ(text(e, QStringLiteral("teren istniejący")), nullptr);
}
