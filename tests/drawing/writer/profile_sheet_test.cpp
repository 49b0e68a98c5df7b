// The profile sheet's frame on small fixed projects: the band table's lines, the chainage
// row, a value band, the comparison level, the scale texts and bar, the profile name and
// the ruler, read back from the written ENTITIES and compared with the positions worked
// out here from the sheet's rules; the run's clean-up; values that are no values.
#include "writer_test_support.h"
#include "mainwindow/drawing/program_drawing_inputs.h"

#include "external_tools_support.h"

#include "core/columns/column_model.h"
#include "core/model/project_state.h"
#include "core/queries/lookups.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/recompute_lengths.h"
#include "core/state/form1_state.h"
#include "core/state/info_table_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "drawing/writer/profile_sheet.h"
#include "files/styles/data_bands.h"
#include "files/cells/cell_text.h"
#include "files/styles/drawing_styles.h"

using namespace writer_test;

namespace {

constexpr double eps = 1e-6;

// Font grid row 1 ("t_pro"): height 25 (a quarter of a table unit), colour 2, offset 5.
constexpr double h_pro = 0.25;

dane_pod_profil band(const char *klucz, const char *opis, uint8_t wysokosc = 100, uint8_t flaga2 = 1)
{
    dane_pod_profil b;
    b.klucz = QString::fromUtf8(klucz);
    b.opis = QString::fromUtf8(opis);
    b.widoczny = 1;
    b.flaga2 = flaga2;
    b.wysokosc = wysokosc;
    return b;
}

class ProfileSheet : public WriterTest {
protected:
    void SetUp() override
    {
        WriterTest::SetUp();
        topcje.cb_jedn = 3; // metres: one table unit is one drawing unit
        topcje.sag_DrawingProperties.set_cell(1, 1, QStringLiteral("1000"));
        topcje.sag_DrawingProperties.set_cell(1, 2, QStringLiteral("100"));
        for (int r = 1; r <= 8; ++r)
            topcje.sag_Fonts.set_row(r, {QString(), "25", "2", "5", "100%", "0"});
        topcje.cb_DescriptionOnLeft = true;
        topcje.l_Distance = true;
        topcje.cb_Distance = 2; // "Hektometr"
        topcje.cb_TitleColumnBeforeEveryProfile = false;
        topcje.cb_MarkScaleBelowProfile = false;
        topcje.cb_ProfilesNames = false;
        topcje.cb_VerticalRuler = false;
        topcje.cb_ppt = true;
        drawing_request.szer_kolumny_tytulow = 4.0f;
        for (linia_def &d : definicje_linii)
            d.rysuj = 1;
        definicje_linii[5].kolor = 3;
        definicje_linii[7].kolor = 4;
        Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewProfile);

        wiersze_pod_profilem = {band("teren", "Rzędne terenu"), band("hekto", "Hektometry"),
                                band("odleglosc", "Odległości", 150)};
        wiersze_pod_profilem[2].precyzja = 1; // its texts differ from the chainage row's
        odcinki.clear();
        add_profile("K1", {0, 150, 350}, {101.4, 100.5, 99.0}, {98.0, 97.5, 96.8});
    }

    void add_profile(const char *nazwa, std::vector<double> odl, std::vector<double> ter, std::vector<double> dno)
    {
        odcinek o;
        o.nazwa = QString::fromUtf8(nazwa);
        o.poziom = 1;
        o.poziom_wart = 96.0;
        for (size_t i = 0; i < odl.size(); ++i) {
            wezel w;
            w.id = uint16_t(i + 1);
            w.odl = odl[i];
            w.dlug = i + 1 < odl.size() ? odl[i + 1] - odl[i] : 0.0;
            w.ter_ef = {ter[i], ter[i]};
            w.dno = {dno[i], dno[i]};
            w.wez = QStringLiteral("S%1").arg(i + 1);
            o.wezly.push_back(w);
        }
        odcinki.push_back(o);
        oblicz_dlugosci(QStringLiteral("all"));
    }

    // The ENTITIES the sheet writes, after the header has set the factors; the run, with
    // the state it ends with, stays in `run`, and the program takes its result as after
    // every drawing. `legend`: legend lines collected before the sheet is written.
    std::vector<Entity> sheet(const QStringList &legend = {})
    {
        run = std::make_unique<DXF_Writer>(path(), program_drawing_inputs(Form1));
        run->write_header();
        run->run.lista_legendy = legend;
        const qsizetype from = run->IO_Chan.bytes().size();
        run->write_entities();
        out = run->IO_Chan.bytes().mid(from);
        run->finish();
        keep_drawing_result(run->run.result);
        return entities(out);
    }

    static std::vector<Entity> of_type(const std::vector<Entity> &all, const char *type, const char *layer_colour = nullptr)
    {
        std::vector<Entity> r;
        for (const Entity &e : all)
            if (e.type == QLatin1String(type) && (!layer_colour || e.text(62) == QLatin1String(layer_colour)))
                r.push_back(e);
        return r;
    }
    static const Entity *text(const std::vector<Entity> &all, const QString &t)
    {
        for (const Entity &e : all)
            if (e.type == QLatin1String("TEXT") && e.text(1) == t)
                return &e;
        return nullptr;
    }
    static bool has_line(const std::vector<Entity> &all, double x1, double y1, double x2, double y2, const char *colour)
    {
        for (const Entity &e : all)
            if (e.type == QLatin1String("LINE") && e.text(62) == QLatin1String(colour) &&
                std::abs(e.at(10) - x1) < eps && std::abs(e.at(20) - y1) < eps && std::abs(e.at(11) - x2) < eps &&
                std::abs(e.at(21) - y2) < eps)
                return true;
        return false;
    }

    QByteArray out;
    std::unique_ptr<DXF_Writer> run;
};

// Horizontal factor: 1:1000 in metres gives 0.1 drawing units per metre of chainage.
constexpr double wx = 0.1;
// Vertical factor: 1:100 gives 1 drawing unit per metre of height.
constexpr double wsp = 1.0;

} // namespace

TEST_F(ProfileSheet, TableLinesSeparateTheDrawnBandsAndTheTitleColumn)
{
    const auto all = sheet();
    const double xk = 350 * wx;
    const double xt = -4.0;
    // Bands "teren" (1 unit) and "odleglosc" (1.5 units); "hekto" is never a band.
    EXPECT_EQ(wiersze_pod_profilem[1].rysowany, 0);
    for (double Y : {0.0, 1.0, 2.5}) {
        EXPECT_TRUE(has_line(all, 0, -Y, xk, -Y, "3")) << Y;
        EXPECT_TRUE(has_line(all, xt, -Y, 0, -Y, "3")) << Y;
    }
    EXPECT_TRUE(has_line(all, xt, 0, xt, -2.5, "3")) << "left border of the title column";
    EXPECT_FLOAT_EQ(wiersze_pod_profilem[2].pozycja_y, 1.0f);

    definicje_linii[5].rysuj = 0;
    const auto off = sheet();
    EXPECT_FALSE(has_line(off, 0, -1.0, xk, -1.0, "3")) << "class 5 off: no band lines";
    EXPECT_FALSE(has_line(off, xt, 0, xt, -2.5, "3"));
    EXPECT_TRUE(has_line(off, 0, -(0.6 * 25 / 19.0 + 2.5), xk, -(0.6 * 25 / 19.0 + 2.5), "3"))
        << "the chainage row is drawn whatever class 5's switch";
}

TEST_F(ProfileSheet, ChainageRowTicksEveryStepAndShowsTheRemainder)
{
    const auto all = sheet();
    const double B = 2.5;
    const double R = 25 / 19.0;
    const double y_dol = -(0.6 * R + B);
    const Entity *title = text(all, "Hektometr");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->at(10), -(4.0 - 0.05), eps);
    EXPECT_NEAR(title->at(20), (-0.6 * R - B), eps);

    // A centred text is centred on its alignment point (group 11) in every reader: the
    // numbers stood one text width left of their ticks while it lay there.
    const Entity *start = text(all, "0.00");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->text(72), "1");
    EXPECT_NEAR(start->at(11), 0.0, eps);
    EXPECT_NEAR(start->at(21), -0.4 * R - B, eps);
    EXPECT_TRUE(has_line(all, 0, y_dol, 0, -(0.4 * R + B), "3")) << "start tick";

    for (int k = 1; k <= 3; ++k) {
        const double x = k * 100 * wx;
        const Entity *t = text(all, QString::number(k));
        ASSERT_TRUE(t) << k;
        EXPECT_EQ(t->text(72), "1");
        EXPECT_NEAR(t->at(11), x, eps);
        EXPECT_NEAR(t->at(21), -0.4 * R - B, eps);
        EXPECT_TRUE(has_line(all, x, y_dol, x, y_dol + 0.2, "3")) << k;
    }
    EXPECT_FALSE(text(all, "4"));
    EXPECT_TRUE(has_line(all, 0, y_dol, 350 * wx, y_dol, "3")) << "base line";
    const Entity *rest = text(all, "+0.50");
    ASSERT_TRUE(rest);
    EXPECT_NEAR(rest->at(11), 350 * wx, eps);
    EXPECT_TRUE(has_line(all, 350 * wx, y_dol, 350 * wx, -(0.4 * R + B), "3")) << "end tick";
}

TEST_F(ProfileSheet, ChainageStepsOfTheTable)
{
    struct Case {
        std::vector<double> odl;
        int item;
        QStringList texts;
        QStringList absent;
    };
    const std::vector<Case> cases = {
        {{0, 300}, 2, {"0.00", "1", "2", "3"}, {"+0.00"}},      // no remainder at the last tick
        {{120, 300}, 2, {"1.20", "2", "3"}, {"1"}},              // first tick at 200 m
        {{-150, 50}, 2, {"-1.50", "-1", "0"}, {"-2"}},           // Ceil(-150) div 100 = -1
        {{0, 2360}, 4, {"Kilometr", "0.00", "1", "2", "+0.36"}, {"3"}}, // automatic step 1000
        // A chainage beyond any measure (a typed 1e308): no integer holds its tick number,
        // and the row ran some 10^17 ticks from a number the conversion made up.
        {{1e308, 1e308}, 2, {}, {"1", "-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.texts.join(',').toStdString());
        odcinki.clear();
        add_profile("K", c.odl, {101, 101}, {99, 99});
        topcje.cb_Distance = c.item;
        const auto all = sheet();
        for (const QString &t : c.texts)
            EXPECT_TRUE(text(all, t)) << t.toStdString();
        for (const QString &t : c.absent)
            EXPECT_FALSE(text(all, t)) << t.toStdString();
    }
}

TEST_F(ProfileSheet, ChainageTicksStopAtTwoThousand)
{
    odcinki.clear();
    add_profile("K", {0, 5000}, {101, 101}, {99, 99});
    topcje.cb_Distance = 0; // every metre
    const auto all = sheet();
    EXPECT_TRUE(text(all, "1999"));
    EXPECT_FALSE(text(all, "2000"));
}

TEST_F(ProfileSheet, ValueBandWritesNodeValuesUprightBesideTheNodes)
{
    const auto all = sheet();
    // "teren", values at the nodes: text of each node centred on (X(i) - odstep_od, depth
    // 0.5), rotated 90, its insertion point wspl_a "y" below the band's top.
    const double odstep_od = 0.05; // offset 5 of the font grid
    const double xs[] = {0, 150 * wx, 350 * wx};
    const char *vals[] = {"101.40", "100.50", "99.00"};
    for (int i = 0; i < 3; ++i) {
        const Entity *t = text(all, vals[i]);
        ASSERT_TRUE(t) << vals[i];
        EXPECT_EQ(t->text(50), "90");
        EXPECT_EQ(t->text(72), "1");
        EXPECT_EQ(t->text(62), "2");
        EXPECT_NEAR(t->at(11), xs[i] - odstep_od, eps);
        EXPECT_NEAR(t->at(21), -0.5, eps);
        const double width = 0.5 * 25 * QString::fromLatin1(vals[i]).size() / 100.0;
        EXPECT_NEAR(t->at(20), 25 / 19.0 * -0.5 - 0.0 - width, eps);
        EXPECT_NEAR(t->at(40), h_pro, eps);
    }
    // Division lines at every node, in class 7, over the band's height.
    for (double x : xs)
        EXPECT_TRUE(has_line(all, x, -1.0, x, 0.0, "4")) << x;
    const Entity *title = text(all, QString::fromUtf8("Rzędne terenu"));
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->at(10), -(4.0 - 0.05), eps);
    EXPECT_NEAR(title->at(20), -0.6, eps);
}

TEST_F(ProfileSheet, ComparisonLevelScalesNameAndRuler)
{
    topcje.cb_MarkScaleBelowProfile = true;
    topcje.cb_ProfilesNames = true;
    topcje.cb_VerticalRuler = true;
    const auto all = sheet();
    const double B = 2.5;

    const Entity *level = text(all, "poziom por. 96.00 m n.p.m.");
    ASSERT_TRUE(level);
    EXPECT_NEAR(level->at(10), -(4.0 - 0.05), eps);
    EXPECT_NEAR(level->at(20), 0.1, eps);

    // The scale titles come from the settings reading (the language file's words, here
    // the built-in ones): the texts read ": 1:100" while nothing filled them.
    const double ys = -B - 1.2;
    const Entity *vertical = text(all, "Skala pionowa 1:100");
    ASSERT_TRUE(vertical);
    EXPECT_NEAR(vertical->at(10), -(4.0 - 0.05), eps);
    EXPECT_NEAR(vertical->at(20), ys, eps);
    const Entity *horizontal = text(all, "Skala pozioma 1:1000");
    ASSERT_TRUE(horizontal);
    EXPECT_NEAR(horizontal->at(10), 0.1, eps);
    EXPECT_NEAR(horizontal->at(20), ys, eps);
    EXPECT_TRUE(text(all, "10m")) << "the scale bar of 1:1000 beside the text";
    const double yb = -B - 0.8;
    EXPECT_TRUE(has_line(all, 0, yb, 0, yb - 0.5, "4"));
    EXPECT_TRUE(has_line(all, 0, yb - 0.5, 2.2, yb - 0.5, "4"));

    // P = 96, highest terrain 101.4: M = 5, H = 60 decimetres.
    const double yn = 60 / 10.0 * wsp;
    const Entity *name = text(all, "K1");
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->at(10), 0.32, eps);
    EXPECT_NEAR(name->at(20), yn + 0.05, eps);
    EXPECT_TRUE(has_line(all, 0.2, yn + 0.3, 0.2, yn - 0.05, "4"));
    EXPECT_TRUE(has_line(all, 0.2, yn - 0.05, 2.4, yn - 0.05, "4"));

    for (int m = 1; m <= 6; ++m) {
        const Entity *label = text(all, QString::number(96 + m));
        ASSERT_TRUE(label) << m;
        EXPECT_NEAR(label->at(10), -4.0 + 0.12, eps);
        EXPECT_NEAR(label->at(20), m * wsp + 0.05, eps);
        EXPECT_TRUE(has_line(all, -4.0, m * wsp, -4.0 + 0.4, m * wsp, "4")) << m;
    }
    EXPECT_TRUE(has_line(all, -4.0, 1.5, -3.8, 1.5, "4")) << "half metres: 0.2 long";
    EXPECT_TRUE(has_line(all, -4.0, 1.1, -3.9, 1.1, "4")) << "decimetres: 0.1 long";
    EXPECT_FALSE(text(all, "103"));
}

TEST_F(ProfileSheet, ComparisonLevelVerticalWithoutTitleColumnOrSameLevel)
{
    add_profile("K2", {0, 100}, {100, 100}, {98, 98});
    topcje.cb_ppt = false;
    topcje.cb_DontMarkTheSameAOD = true;
    auto all = sheet();
    std::vector<const Entity *> levels;
    for (const Entity &e : all)
        if (e.type == "TEXT" && e.text(1).startsWith("poziom por."))
            levels.push_back(&e);
    ASSERT_EQ(levels.size(), 1u) << "the second profile has the first one's level";
    // With a title column: d = -1, the caption above the table.
    EXPECT_EQ(levels[0]->text(50), "90");
    EXPECT_NEAR(levels[0]->at(10), -0.62 - 0.05 * wx, eps);
    EXPECT_NEAR(levels[0]->at(20), 0.2, eps);
    EXPECT_TRUE(has_line(all, 0, 0, -0.62, 0.2, "4"));
    EXPECT_TRUE(has_line(all, -0.62, 0.2, -0.62, 0.2 + 4.2, "4"));

    odcinki[1].poziom_wart = 95.0;
    all = sheet();
    const double x0 = run->run.przesuniecie_x(odcinki[1]);
    const Entity *second = text(all, "poziom por. 95.00 m n.p.m.");
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->at(10), x0 - 0.62 - 0.05 * wx, eps);
    EXPECT_NEAR(second->at(20), -4.4, eps) << "without a title column: across the table";
}

TEST_F(ProfileSheet, ComparisonLevelFromTheLowestOrdinate)
{
    odcinki[0].poziom = 0;
    opcja_AODDependency = 2;
    opcja_AODDistanceFrom = 6;
    odcinki[0].wezly[2].dno = {101.6, 101.6};
    odcinki[0].wezly[0].dno = {102.0, 102.0};
    odcinki[0].wezly[1].dno = {101.9, 101.9};
    sheet();
    EXPECT_DOUBLE_EQ(odcinki[0].poziom_wart, 96.0);
}

TEST_F(ProfileSheet, EveryRunStartsWithoutTheFormerLegendAndAutomaticBands)
{
    wiersze_pod_profilem[2].widoczny = 0;
    wiersze_pod_profilem[2].znacznik = 1; // made automatic by the run
    auto all = sheet({QStringLiteral("b2=   G - glina")});
    EXPECT_TRUE(text(all, "Legenda"));
    EXPECT_TRUE(text(all, QString::fromUtf8("Odległości")));
    EXPECT_TRUE(run->run.lista_legendy.isEmpty());
    EXPECT_EQ(wiersze_pod_profilem[2].znacznik, 0);
    EXPECT_TRUE(run->run.lista_tekstow.empty());

    all = sheet();
    EXPECT_FALSE(text(all, "Legenda")) << "no legend left over from the former run";
    EXPECT_FALSE(text(all, QString::fromUtf8("Odległości")));
}

TEST_F(ProfileSheet, LegendSortsItsLinesAboveTheTitleColumn)
{
    const auto all = sheet({QStringLiteral("c2=  Pd - piasek"), QStringLiteral("b2=   G - glina")});
    // a1 title, b1 terrain header, b2 entry, c1 separator, c1 soil header, c2 entry.
    const QStringList order = {"Legenda", "", "   G - glina", "", "", "  Pd - piasek"};
    const double h = 0.25;
    const int n = int(order.size());
    for (int i = 0; i < n; ++i) {
        if (order[i].isEmpty())
            continue;
        const Entity *t = text(all, order[i]);
        ASSERT_TRUE(t) << order[i].toStdString();
        EXPECT_NEAR(t->at(10), -(4.0 - 0.05), eps);
        EXPECT_NEAR(t->at(20), (n - i - 1) * 2 * h + 5 * h, eps) << order[i].toStdString();
    }
}

// A user band without text wrote an empty TEXT for each node; it writes none now.
TEST_F(ProfileSheet, UserBandWithoutTextIsEmpty)
{
    wiersze_pod_profilem = {band("teren", "Teren"), band("user", "Własne")};
    const auto all = sheet();
    std::vector<QString> user_texts;
    for (const Entity &e : all)
        if (e.type == "TEXT" && std::abs(e.at(21) + 1.5) < eps)
            user_texts.push_back(e.text(1));
    EXPECT_TRUE(user_texts.empty()) << "no empty text for the nodes";
    for (const Entity &t : of_type(all, "TEXT"))
        EXPECT_FALSE(t.text(1).trimmed().isEmpty());
    EXPECT_FALSE(text(all, "101.40") == nullptr);
}

TEST_F(ProfileSheet, NoOrdinateIsNoValue)
{
    odcinki[0].wezly[1].ter_ef = {11111.0, 11111.0};
    auto all = sheet();
    for (const Entity &e : of_type(all, "TEXT")) {
        EXPECT_FALSE(e.text(1).startsWith("1111")) << e.text(1).toStdString();
    }

    // A value written between nodes: an ordinate or a depth from a missing ordinate writes
    // nothing; a real value its text.
    DXF_Writer w(path(), program_drawing_inputs(Form1));
    w.write_header();
    w.write_entities();
    const qsizetype from = w.IO_Chan.bytes().size();
    wiersze_pod_profilem.push_back(band("zaglebienie", "Zagłębienie"));
    w.run.result.bands.push_back(BandOnSheet{true, 2.5f}); // its place on the sheet
    w.wpisz_wartosc_pod_profil(75, 11111.0, 11111.0, "teren", "t", 5);
    w.wpisz_wartosc_pod_profil(80, 11111.0 - 98.2, 11111.0 - 98.2, "zaglebienie", "t", 5);
    EXPECT_TRUE(of_type(entities(w.IO_Chan.bytes().mid(from)), "TEXT").empty());
    w.wpisz_wartosc_pod_profil(75, 100.7, 100.9, "teren", "t", 5);
    w.wpisz_wartosc_pod_profil(150, 100.7, 100.7, "teren", "t", 5); // a node: nothing
    all = entities(w.IO_Chan.bytes().mid(from));
    const auto texts = of_type(all, "TEXT");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text(1), "100.70");
    EXPECT_EQ(texts[1].text(1), "100.90");
    EXPECT_EQ(texts[0].text(62), "5");
    EXPECT_NEAR(texts[0].at(11), 75 * wx - 0.05, eps);
    EXPECT_NEAR(texts[1].at(11), 75 * wx + 0.05 + 0.25, eps);
    w.finish();
}

TEST_F(ProfileSheet, SheetOfTwoProfilesIsAValidDrawing)
{
    add_profile("K2", {0, 40, 120}, {100, 100.2, 99.8}, {98, 97.9, 97.6});
    wiersze_pod_profilem.push_back(band("wez", "Węzły"));
    wiersze_pod_profilem.push_back(band("kat", "Kąty"));
    wiersze_pod_profilem.push_back(band("fi_spad", "Spadek @slope_unit", 100, 0));
    wiersze_pod_profilem.push_back(band("dlugosc", "Długości", 100, 0));
    odcinki[0].wezly[1].kat = -30;
    odcinki[0].wezly[0].spad = 0.5;
    odcinki[0].wezly[0].fi = {200, 200};
    topcje.cb_MarkScaleBelowProfile = true;
    topcje.cb_ProfilesNames = true;
    topcje.cb_VerticalRuler = true;
    // The band texts ("t_pro", font row 1) go to a layer of their own.
    const int layer_row = topcje.sag_Layers.row_count();
    QStringList layer = topcje.sag_Layers.row(1);
    layer[1] = QStringLiteral("TABELA");
    topcje.sag_Layers.set_row_count(layer_row + 1);
    topcje.sag_Layers.set_row(layer_row, layer);
    topcje.sag_Fonts.set_cell(5, 1, QStringLiteral("TABELA"));
    write();
    const QStringList ents = section(file_lines(bytes), "ENTITIES");
    EXPECT_GT(ents.count("TEXT"), 20);

    // Worked out by hand. The bands from the top, one table unit a metre: "teren" 0 to 1,
    // "odleglosc" 1 to 2.5 (its height 150), "wez" 2.5 to 3.5, "kat" 3.5 to 4.5, "fi_spad"
    // 4.5 to 5.5, "dlugosc" 5.5 to 6.5 ("hekto" is the chainage row, no band). K1 runs
    // from x 0 to 35 (350 m at 0.1 a metre); K2 follows at once (no gap in these tests), its
    // nodes at 35, 39 and 47. A node's name is centred on the node and in the middle of its
    // band, so its baseline lies half a text height lower: y -(2.5 + 0.5) - 0.25 / 2 = -3.125.
    // A segment's length,
    // two decimals, is centred over the segment 0.6 of the band below its top: y -6.1;
    // K1's first segment (150 m) at x 7.5, K2's second (80 m) at 35 + 4 + 4 = 43.
    const auto all = entities(bytes);
    struct Expected {
        const char *text;
        double x, y;
    };
    const auto texts = of_type(all, "TEXT"); // kept: `found` points into it
    for (const Expected &e : {Expected{"S2", 15.0, -3.125}, Expected{"S2", 39.0, -3.125}, Expected{"150.00", 7.5, -6.1},
                              Expected{"80.00", 43.0, -6.1}}) {
        SCOPED_TRACE(std::string(e.text) + " at " + std::to_string(e.x));
        const Entity *found = nullptr;
        for (const Entity &t : texts)
            if (t.text(1) == QLatin1String(e.text) && std::abs(t.at(11) - e.x) < eps)
                found = &t;
        ASSERT_TRUE(found);
        EXPECT_EQ(found->text(8), "TABELA");
        EXPECT_EQ(found->text(72), "1") << "centred";
        EXPECT_NEAR(found->at(21), e.y, eps);
        EXPECT_NEAR(found->at(40), h_pro, eps);
    }
    expect_valid();
}

// A written sheet damaged two ways is rejected by both DXF checkers: an entity on a layer
// the LAYER table lacks, and the file cut short.
TEST_F(ProfileSheet, DamagedSheetIsRejected)
{
    write();
    const QByteArray from = "TEXT\r\n8\r\n0\r\n";
    const qsizetype at = bytes.indexOf(from, bytes.indexOf("ENTITIES"));
    ASSERT_GE(at, 0) << "a text on layer 0";
    QFile undefined(path("warstwa.dxf"));
    ASSERT_TRUE(undefined.open(QIODevice::WriteOnly));
    undefined.write(QByteArray(bytes).replace(at, from.size(), "TEXT\r\n8\r\nNIEMA\r\n"));
    undefined.close();
    QFile cut(path("ucieta.dxf"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
    cut.close();

    for (const char *name : {"warstwa.dxf", "ucieta.dxf"}) {
        SCOPED_TRACE(name);
        const external_tools::CheckerRun shared = external_tools::validate_dxf(path(name));
        SKIP_OR_FAIL_IF_CHECKER_ABSENT(shared);
        EXPECT_TRUE(shared.rejected_with_verdict()) << shared.message();
        const external_tools::CheckerRun own = check_dxf(path(name));
        SKIP_OR_FAIL_IF_CHECKER_ABSENT(own);
        EXPECT_TRUE(own.rejected_with_verdict()) << own.message();
    }
}

TEST_F(ProfileSheet, NodeNamesStandInTheMiddleOfTheirCircles)
{
    topcje.cb_NodeLabelsInCircle = true;
    for (bool dwie : {false, true}) {
        SCOPED_TRACE(dwie ? "two lines" : "one line");
        topcje.cb_NodeLabelsInTwoLines = dwie;
        wiersze_pod_profilem = {band("wez", "Węzły", 100, 0)};
        const auto all = sheet();
        const auto circles = of_type(all, "CIRCLE");
        ASSERT_EQ(circles.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const Entity *name = text(all, QStringLiteral("S%1").arg(i + 1));
            ASSERT_TRUE(name) << i;
            const Entity &c = circles[size_t(i)];
            const double f = !dwie ? 0.5 : (i % 2 ? 0.3 : 0.7);
            EXPECT_NEAR(c.at(20), -f, eps);
            EXPECT_EQ(c.text(8), run->run.warstwa_dxf(definicje_linii[7].warstwa));
            // Centred text: its baseline half a text height under the circle's centre, so
            // the name sits in the circle; it stood on the circle's top edge.
            EXPECT_EQ(name->text(72), "1");
            EXPECT_NEAR(name->at(11), c.at(10), eps);
            EXPECT_NEAR(name->at(21), c.at(20) - 0.5 * h_pro, eps);
        }
    }
}

TEST_F(ProfileSheet, SlopeBandTextsReadApartAndStayInsideTheirSegment)
{
    odcinki.clear();
    add_profile("K1", {0, 150, 160, 350}, {101, 101, 101, 101}, {98, 97.5, 97.4, 96.8});
    biezacy_projekt.typoszeregi.resize(2);
    biezacy_projekt.typoszeregi[0].grubosci = {QStringLiteral("5,3"), QStringLiteral("6,6")};
    // the second system has no wall-thickness list
    const struct {
        const char *mat;
        double fi;
        int idx, idx2;
    } rury[] = {{"PE100", 110, 0, 1}, {"PVC-U", 250, 1, 0}, {"beton", 300, -1, -1}};
    for (int i = 0; i < 3; ++i) {
        wezel &w = odcinki[0].wezly[size_t(i)];
        w.mat = QString::fromLatin1(rury[i].mat);
        w.fi = {rury[i].fi, rury[i].fi};
        w.typosz_idx = int16_t(rury[i].idx);
        w.typosz_idx2 = int16_t(rury[i].idx2);
        w.spad = 0.5;
    }
    const double x[] = {0, 15, 16, 35};
    const char *texts[] = {"PE100 110x6,6", "PVC-U 250", "beton 300"};
    for (bool z_lewej : {true, false}) {
        SCOPED_TRACE(z_lewej ? "descriptions on the left" : "descriptions on the right");
        topcje.cb_DescriptionOnLeft = z_lewej;
        wiersze_pod_profilem = {band("mat_spad", "Spadek", 100, 0)};
        const auto all = sheet();
        const auto all_texts = of_type(all, "TEXT"); // kept: `s` below points into it
        for (const Entity &e : all_texts)
            EXPECT_FALSE(e.text(1).endsWith('x')) << e.text(1).toStdString() << ": no thickness, no \"x\"";
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(texts[i]);
            const Entity *t = text(all, QString::fromLatin1(texts[i]));
            ASSERT_TRUE(t);
            // Left-aligned from its insertion point, as long as its characters times the
            // width factor (the tests' measurer: an eighth of a unit a character).
            const double length = t->at(41) * 0.125 * t->text(1).size();
            EXPECT_GE(t->at(10), x[i] + 0.05 - eps) << "it crossed the division line at the start";
            EXPECT_LE(t->at(10) + length, x[i + 1] - 0.05 + eps) << "it ran past the segment's end";
            const Entity *s = nullptr;
            for (const Entity &e : all_texts)
                if (e.text(1) == "0.50" && std::abs(e.at(11) - (x[i + 1] - 0.05)) < eps)
                    s = &e;
            ASSERT_TRUE(s) << "the slope right-aligned at the segment's end, inside it";
            EXPECT_EQ(s->text(72), "2");
            EXPECT_GE(s->at(11) - s->at(41) * 0.125 * 4, x[i] + 0.05 - eps);
        }
    }
}

TEST_F(ProfileSheet, SegmentAfterATankHasItsSlopeWhereItIsLongerThanTheTank)
{
    // The slope line of the segment from node i: corner to corner of the band (depth 0
    // to 1), in class "tabela".
    const auto slope_line = [](const std::vector<Entity> &all, double xa, double xb) {
        for (const Entity &e : of_type(all, "LINE", "3"))
            if (std::abs(e.at(10) - xa) < eps && std::abs(e.at(11) - xb) < eps &&
                std::abs(std::abs(e.at(21) - e.at(20)) - 1.0) < eps)
                return true;
        return false;
    };
    for (double koniec : {34.0, 11.9}) {
        SCOPED_TRACE(koniec);
        odcinki.clear();
        add_profile("K1", {0, 10, koniec}, {101, 101, 101}, {98, 97.9, 97.8});
        odcinki[0].wezly[1].obiekt = QStringLiteral("EPURBLOC 2000"); // 1.9 m long
        for (wezel &w : odcinki[0].wezly) {
            w.fi = {200, 200};
            w.spad = 0.5;
        }
        odcinki[0].wezly[1].fi = {250, 250};
        wiersze_pod_profilem = {band("fi_spad", "Spadek", 100, 0)};
        const auto all = sheet();
        EXPECT_TRUE(slope_line(all, 0, 10 * wx));
        // The 24 m outlet from the tank gets its slope and diameter; a tank that fills
        // its segment has none.
        EXPECT_EQ(slope_line(all, 10 * wx, koniec * wx), koniec > 12);
        EXPECT_EQ(text(all, "250") != nullptr, koniec > 12);
    }
}

// A slope of 0.30 m over 40 m is 0.7499999999999929 % in binary: the node table showed
// "0.8" and the slope band "0.7". The band rounds a figure once, as the node table does:
// binary noise dropped, an exact half at the last shown digit away from zero.
TEST_F(ProfileSheet, SlopesRoundOnceAsTheNodeTableRoundsThem)
{
    const struct {
        double from, to, length;
        uint8_t precision;
        const char *shown;
    } cases[] = {
        {98.0, 97.7, 40, 1, "0.8"},   // 0.7499999999999929
        {98.55, 97.1, 100, 1, "1.5"}, // 1.4499999999999886
        {97.35, 97.3, 40, 2, "0.13"}, // 0.12499999999999289
        {97.3, 97.35, 40, 2, "0.13"}, // rising: the band shows the magnitude
        {98.0, 97.7, 40, 6, "1.0"},   // steps of 0.5: halfway between 0.5 and 1.0
        {98.0, 97.9, 40, 7, "0.25"},  // steps of 0.05: exactly on a step
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " over " << c.length << ", precision "
                                        << int(c.precision));
        odcinki.clear();
        add_profile("K1", {0, c.length}, {101, 101}, {c.from, c.to});
        wezel &w = odcinki[0].wezly[0];
        w.fi = {200, 200};
        w.spad = znak_spadku * 100.0 * (c.from - c.to) / c.length; // as the recomputation has it
        wiersze_pod_profilem = {band("fi_spad", "Spadek", 100, 0)};
        wiersze_pod_profilem[0].precyzja = c.precision;
        miejsca_dziesietne_kolumn[LogicalColumn::spad] = c.precision;
        const auto all = sheet();
        std::vector<QString> right_aligned;
        for (const Entity &e : of_type(all, "TEXT"))
            if (e.text(72) == "2")
                right_aligned.push_back(e.text(1));
        ASSERT_EQ(right_aligned.size(), 1u);
        EXPECT_EQ(right_aligned[0], QString::fromLatin1(c.shown));
        EXPECT_EQ(right_aligned[0], tekst_spadku(std::abs(w.spad))) << "the node table's text";
    }
}

// Plan coordinates surveyed to the centimetre: the angle band wrote 0.004° to 0.019°, each
// with a bend mark, on straight runs, 14.999° or 15.010° for a 15° bend, and the direction
// of the first segment (95°) at the first node. It now shows the one bend, to the
// precision the band sets where the coordinates resolve it.
TEST_F(ProfileSheet, AngleBandShowsTheBendsTheCoordinatesResolve)
{
    topcje.CalcLengthAngleFromCoords = true;
    Form1.rg_ManuallyValueDistance = 0;
    odcinki.clear();
    odcinek o;
    o.poziom = 1;
    o.poziom_wart = 96.0;
    double x = 5570123.45;
    double y = 6543210.12;
    for (uint16_t i = 0; i < 7; ++i) {
        wezel w;
        w.id = uint16_t(i + 1);
        w.wspl = PlanPoint::of(std::round(x * 100.0) / 100.0, std::round(y * 100.0) / 100.0);
        w.ter = w.ter_ef = {101, 101};
        w.dno = {98, 98};
        o.wezly.push_back(w);
        const double heading = (i < 3 ? 95.0 : 80.0) * M_PI / 180.0; // a 15° bend at node 3
        x += 40.0 * std::cos(heading);
        y += 40.0 * std::sin(heading);
    }
    odcinki.push_back(o);
    aktywny_profil = 0;
    przelicz(0, false, GridSlot::all());
    oblicz_dlugosci(QStringLiteral("all"));
    ASSERT_NE(odcinki[0].wezly[0].kat, 0.0);
    ASSERT_NE(odcinki[0].wezly[1].kat, 0.0);

    const struct {
        uint8_t precision;
        const char *shown;
    } cases[] = {{3, "15.000"}, {1, "15.0"}, {0, "15"}, {6, "15.0"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.precision));
        wiersze_pod_profilem = {band("kat", "Kąt załamania")};
        wiersze_pod_profilem[0].precyzja = c.precision;
        const auto all = sheet();
        std::vector<const Entity *> angles;
        for (const Entity &e : of_type(all, "TEXT"))
            if (e.text(1).endsWith(QChar(0x00B0)))
                angles.push_back(&e);
        ASSERT_EQ(angles.size(), 1u);
        EXPECT_EQ(angles[0]->text(1), QString::fromLatin1(c.shown) + QChar(0x00B0));
        EXPECT_NEAR(angles[0]->at(10), odcinki[0].wezly[3].linia_b + run->run.przesuniecie_x(odcinki[0]), 1.0);
        EXPECT_EQ(of_type(all, "ARC", "4").size(), 1u) << "one bend mark";
    }
    EXPECT_TRUE(czy_sa_dane(0, 0, QStringLiteral("kat"), odcinki));
    // Without the bend the route is straight as far as the centimetres tell.
    odcinki[0].wezly[3].kat = 0.0;
    EXPECT_FALSE(czy_sa_dane(0, 0, QStringLiteral("kat"), odcinki));
}

TEST_F(ProfileSheet, HeaderExtentsAreTheBoxOfTheWrittenEntities)
{
    // Terrain far above the comparison level: the drawing reaches far higher than the
    // eight units over the level that the header used to say.
    odcinki[0].wezly[1].ter_ef = {160.0, 160.0};
    topcje.cb_ProfilesNames = true;
    write();
    const QStringList header = section(file_lines(bytes), "HEADER");
    const qsizetype mn = header.indexOf("$EXTMIN");
    const qsizetype mx = header.indexOf("$EXTMAX");
    ASSERT_GE(mn, 0);
    ASSERT_GE(mx, 0);
    const double x0 = header[mn + 2].toDouble(), y0 = header[mn + 4].toDouble();
    const double x1 = header[mx + 2].toDouble(), y1 = header[mx + 4].toDouble();
    double ex0 = 1e300, ey0 = 1e300, ex1 = -1e300, ey1 = -1e300;
    for (const Entity &e : entities_of(section(file_lines(bytes), "ENTITIES"))) {
        const double r = e.type == "CIRCLE" || e.type == "ARC" ? e.at(40) : 0.0;
        for (int c : {10, 11}) {
            if (std::isnan(e.at(c)) || (c == 11 && e.type != "LINE"))
                continue;
            ex0 = std::min(ex0, e.at(c) - r);
            ex1 = std::max(ex1, e.at(c) + r);
            ey0 = std::min(ey0, e.at(c + 10) - r);
            ey1 = std::max(ey1, e.at(c + 10) + r);
        }
    }
    EXPECT_NEAR(x0, ex0, 1e-6);
    EXPECT_NEAR(y0, ey0, 1e-6);
    EXPECT_NEAR(x1, ex1, 1e-6);
    EXPECT_NEAR(y1, ey1, 1e-6);
    EXPECT_GT(y1, 60.0) << "the terrain 64 m over the level";
    expect_valid();
}

TEST_F(ProfileSheet, PolishLettersReadWithoutBeingToldTheEncoding)
{
    wiersze_pod_profilem = {band("teren", "Rzędna terenu")};
    write();
    const QStringList header = section(file_lines(bytes), "HEADER");
    ASSERT_GE(header.size(), 8);
    EXPECT_EQ(header.mid(0, 8), QStringList({"9", "$ACADVER", "1", "AC1009", "9", "$DWGCODEPAGE", "3", "ANSI_1250"}));

    // ezdxf as any reader of the file: it takes the code page from the header.
    const external_tools::CheckerRun read = external_tools::run_program(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, ezdxf\n"
                        "doc = ezdxf.readfile(sys.argv[1])\n"
                        "print(any(t.dxf.text == 'Rz\\u0119dna terenu' for t in doc.modelspace().query('TEXT')))"),
         path()},
        external_tools::poppler_seconds);
    ASSERT_TRUE(read.fault.isEmpty() && !read.absent()) << read.message();
    const QString out = read.output.trimmed();
    if (out.contains(QLatin1String("No module named")))
        GTEST_SKIP() << "python3-ezdxf is missing";
    EXPECT_EQ(out, "True");
}

namespace {

class InfoTableDrawing : public ProfileSheet {
protected:
    std::vector<Entity> table(Point3D at)
    {
        DXF_Writer w(path(), program_drawing_inputs(Form1));
        w.write_header();
        const qsizetype from = w.IO_Chan.bytes().size();
        w.write_infotable(at);
        out = w.IO_Chan.bytes().mid(from);
        w.finish();
        return entities(out);
    }
};

} // namespace

TEST_F(InfoTableDrawing, BoxesBecomeFramesAndLinesAtTwentyFivePixelsAMetre)
{
    topcje.cb_jedn = 0; // millimetres: 1000 drawing units a metre
    definicje_linii[6].kolor = 6;
    pola_metryki[1] = pole_memo(10, 20, 250, 50, {});
    pola_metryki[3] = pole_memo(10, 70, 100, 75, {"Inwestor", "", "Projektant"});
    const Point3D at{500, -300, 0};
    const auto all = table(at);
    // Box 1 at the top-left corner of the layout: 10000 by 2000 units.
    EXPECT_TRUE(has_line(all, 500, -300, 10500, -300, "6"));
    EXPECT_TRUE(has_line(all, 10500, -300, 10500, -2300, "6"));
    EXPECT_TRUE(has_line(all, 10500, -2300, 500, -2300, "6"));
    EXPECT_TRUE(has_line(all, 500, -2300, 500, -300, "6"));
    // Box 3 two metres lower, 3 m high: its lines go down by (1 + text height) / 2.
    const double h = 0.25; // "t_opi" height 25
    const double top = 2.0;
    const char *lines[] = {"Inwestor", "", "Projektant"};
    int found = 0;
    for (int j = 0; j < 3; j += 2)
        for (const Entity &e : of_type(all, "TEXT"))
            if (e.text(1) == lines[j] && std::abs(e.at(20) - (-300 - ((1.0 / 2 + h / 2) * (j + 1) + top) * 1000)) < eps) {
                EXPECT_NEAR(e.at(10), 500 + (0 + 0.05) * 1000, eps) << j;
                EXPECT_NEAR(e.at(40), h * 1000, eps);
                ++found;
            }
    EXPECT_EQ(found, 2) << "the empty line keeps its place and writes no text";
    for (const Entity &t : of_type(all, "TEXT"))
        EXPECT_FALSE(t.text(1).isEmpty());
}

TEST_F(InfoTableDrawing, FramesFollowTheClassFilterTextsDoNot)
{
    definicje_linii[6].profile = QStringLiteral("k,");
    odcinki[0].networktype = QLatin1Char('w');
    pola_metryki[1] = pole_memo(0, 0, 50, 25, {"Arkusz"});
    auto all = table({0, 0, 0});
    EXPECT_TRUE(of_type(all, "LINE").empty());
    EXPECT_TRUE(text(all, "Arkusz"));

    odcinki[0].networktype = QLatin1Char('k');
    all = table({0, 0, 0});
    EXPECT_EQ(of_type(all, "LINE").size(), 4u);
}

TEST_F(InfoTableDrawing, SheetPlacesTheTableAfterTheLastProfileUnlessSwitchedOff)
{
    pola_metryki[2] = pole_memo(30, 40, 100, 25, {"Rys. nr 1"});
    auto all = sheet();
    const Entity *t = text(all, "Rys. nr 1");
    ASSERT_TRUE(t);
    // x: the profile's drawn length + 0.5 - the layout's width (100 px = 4 units).
    EXPECT_NEAR(t->at(10), 350 * wx + 0.5 - 4.0 + 0.05, eps);
    // y: below the chainage row (no scale texts): -B - 1, then half the box and the text.
    EXPECT_NEAR(t->at(20), (-2.5 - 1) - (1.0 / 2 + 0.25 / 2), eps);

    Form1.tb_bezmetryki.Down = true;
    all = sheet();
    EXPECT_FALSE(text(all, "Rys. nr 1"));
}
