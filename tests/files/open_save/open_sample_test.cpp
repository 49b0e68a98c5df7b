// The sample project "samples/osiedle.trs", which `scripts/run` opens: a small housing
// estate with a sanitary sewer, a storm-water sewer ending in a settling tank and a water
// main, each with branches joined at named nodes. The generator below makes it with the
// program's own recomputation and writer. To write it anew, run this test and then the
// main window's sample test (which opens it in the running program, goes through every
// tab and saves it) with TRASOMAT_WRITE_SAMPLE=1, and commit the file. The manholes of the
// shipped object catalogue at its manhole nodes (a pump station at K10, a water-meter
// chamber at W2.1), the hydrants' variables (DN80, on a branch), the pipe systems' wall
// thicknesses, stock lengths and indexes and the estimate parameters ([calc]) were put in
// afterwards through the program and are not made here.
#include "files/open_save/open_save_test_support.h"
#include "trasomat_paths.h"

#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "core/state/form1_state.h"
#include "files/open_save/project_open.h"
#include "files/open_save/project_open_state.h"
#include "files/project/project_writer.h"
#include "files/settings/settings_reader.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdlib>

namespace {

const QString sample_file = QStringLiteral(TRASOMAT_SOURCE_DIR) + "/samples/osiedle.trs";

double cm(double v) { return std::round(v * 100.0) / 100.0; }

// The estate slopes down to the east and up away from the main street.
double terrain(double x, double y) { return cm(112.40 - 0.0095 * x + 0.004 * std::abs(y)); }

// The plan is measured from K1 (x along the main street), the file's coordinates from a
// corner 1000 m south-west of it, so that every node stands in plan (a coordinate of 0 is
// one not given).
constexpr double plan_corner = 1000.0;

struct NodePlan {
    const char *name;
    double x, y;
    const char *object = "";
};

struct ProfilePlan {
    const char *name;
    QChar type;
    std::vector<NodePlan> nodes;
    uint8_t stala;      // kept value: 0 invert, 1 depth, 2 slope
    double first_invert; // with a kept slope
    double slope;        // %
    double depth;        // with a kept depth
    double fi_up, fi_down; // mm, upstream and downstream half
    const char *material;
    double flow;         // m3/h entered at each node
    int8_t pipe_system;
    double trench;       // trench width, m
};

odcinek make_profile(const ProfilePlan &plan, uint16_t idp)
{
    odcinek o;
    o.idp = idp;
    o.nazwa = QString::fromUtf8(plan.name);
    o.networktype = plan.type;
    o.przed_importem = 1;
    o.stala = plan.stala;
    o.main_typosz_id = plan.pipe_system;
    const size_t n = plan.nodes.size();
    for (size_t i = 0; i < n; ++i) {
        const NodePlan &p = plan.nodes[i];
        wezel w;
        w.id = uint16_t(i + 1);
        w.wez = QString::fromUtf8(p.name);
        w.obiekt = QString::fromUtf8(p.object);
        w.wspl = PlanPoint::of(plan_corner + p.x, plan_corner + p.y);
        const double t = terrain(p.x, p.y);
        w.ter = {t, t};
        const double fi = i < n / 2 ? plan.fi_up : plan.fi_down;
        w.fi = {fi, fi};
        w.mat = QString::fromUtf8(plan.material);
        w.flow = plan.flow;
        w.szer = {plan.trench, plan.trench};
        w.spad = plan.slope;
        if (plan.stala == 1)
            w.zag = {plan.depth, plan.depth};
        if (i == 0 && plan.stala == 2)
            w.dno = {plan.first_invert, plan.first_invert};
        o.wezly.push_back(w);
    }
    return o;
}

kolizja crossing(const odcinek &o, const char *node, double distance, const char *medium, double bottom,
                 double diameter)
{
    kolizja k;
    for (const wezel &w : o.wezly)
        if (w.wez == QString::fromUtf8(node))
            k.wezel_id = w.id;
    k.nazwa_wezla = QString::fromUtf8(node);
    k.odleglosc = distance;
    k.medium = QString::fromUtf8(medium);
    k.rzedna = bottom;
    k.srednica = diameter;
    k.kolizja_id = uint16_t(o.kolizje.size() + 1);
    return k;
}

std::vector<ProfilePlan> estate_plan()
{
    return {
        {"Kanał sanitarny S1 - ul. Lipowa", 'd',
         {{"K1", 0, 0, "sump"}, {"K2", 50, 0, "sump"}, {"K3", 100, 0, "sump"}, {"K4", 150, 0, "sump"},
          {"K5", 200, 0, "sump"}, {"K6", 250, 0, "sump"}, {"K7", 300, 0, "sump"}, {"K8", 350, 0, "sump"},
          {"K9", 400, 0, "sump"}, {"K10", 450, 0, "sump"}},
         2, 110.20, 0.9, 0, 200, 250, "PVC-U", 0.35, 1, 0.9},
        {"Kanał sanitarny S2 - ul. Klonowa", 'd',
         {{"K2.1", 150, 160, "sump"}, {"K2.2", 150, 110, "sump"}, {"K2.3", 150, 55, "sump"}, {"K4", 150, 0, "sump"}},
         2, 109.75, 0.5, 0, 200, 200, "PVC-U", 0.25, 1, 0.9},
        {"Kanał sanitarny S3 - ul. Brzozowa", 'd',
         {{"K3.1", 300, -140, "sump"}, {"K3.2", 300, -90, "sump"}, {"K3.3", 300, -45, "sump"}, {"K7", 300, 0, "sump"}},
         2, 108.30, 0.5, 0, 200, 200, "PVC-U", 0.25, 1, 0.9},
        {"Kanał deszczowy D1 - ul. Lipowa", 'k',
         {{"D1", 0, 6, "sump"}, {"D2", 80, 6, "sump"}, {"D3", 160, 6, "sump"}, {"D4", 240, 6, "sump"},
          {"D5", 320, 6, "sump"}, {"D6", 400, 6, "sump"}, {"OS1", 440, 6, "osadnik"}, {"W1", 470, 6}},
         2, 110.80, 0.9, 0, 300, 400, "PP", 12.0, 3, 1.0},
        {"Wodociąg W1 - ul. Lipowa", 'w',
         {{"H1", 0, -5, "zasuwa"}, {"H2", 60, -5}, {"H3", 120, -5, "hydrant nadz."}, {"H4", 180, -5},
          {"H5", 240, -5, "hydrant nadz."}, {"H6", 300, -5, "trójnik"}, {"H7", 360, -5, "hydrant nadz."},
          {"H8", 420, -5}, {"H9", 480, -5, "hydrant podz."}},
         1, 0, 0, 1.70, 160, 110, "PE100", 0.8, 2, 0.6},
        {"Wodociąg W2 - ul. Brzozowa", 'w',
         {{"H6", 300, -5}, {"W2.1", 300, -60, "sump"}, {"W2.2", 300, -120, "zasuwa"}, {"W2.3", 300, -170, "hydrant nadz."}},
         1, 0, 0, 1.70, 110, 110, "PE100", 0.5, 2, 0.6},
    };
}

void add_pipe_system(int id, const char *name, const char *material, const QStringList &sizes)
{
    mat_rura_typosz s;
    s.dane_glowne.indeks = id;
    s.dane_glowne.nazwa = QString::fromUtf8(name);
    s.dane_dodatkowe.material = QString::fromUtf8(material);
    s.srednice = sizes;
    biezacy_projekt.typoszeregi.push_back(s);
}

void add_annotations()
{
    odcinek &s1 = odcinki[0];
    s1.kolizje.push_back(crossing(s1, "K2", 12.0, "gaz", 111.10, 63));
    s1.kolizje.push_back(crossing(s1, "K5", 20.0, "kabel energetyczny", 109.60, 110));
    s1.kolizje.push_back(crossing(s1, "K7", -4.0, "wodociąg", 107.90, 110));
    odcinek &d1 = odcinki[3];
    d1.kolizje.push_back(crossing(d1, "D2", 70.0, "kanalizacja", 108.75, 200));
    mat_osadnik tank;
    tank.dane_glowne.nazwa = QStringLiteral("Osadnik wirowy DN1200");
    tank.dane_dodatkowe.nr = d1.wezly[6].id;
    tank.dane_dodatkowe.typ = QStringLiteral("osadnik");
    tank.dane_dodatkowe.nazwa_wezla = QStringLiteral("OS1");
    tank.volume = 2300;
    tank.length = 1200;
    tank.width = 1200;
    tank.height = 2500;
    tank.inlet_diameter = 400;
    tank.height_inlet_bottom = 1900;
    tank.height_outlet_bottom = 1850;
    tank.thickness = 120;
    d1.osadniki.push_back(tank);
    d1.wezly[6].kom = QStringLiteral("osadnik przed wylotem");
    d1.wezly[7].kom = QStringLiteral("wylot do rowu melioracyjnego");
    s1.wezly[0].kom = QStringLiteral("początek kanału");
    odcinki[4].wezly[0].kom = QStringLiteral("włączenie do sieci istniejącej DN200");
}

void fill_particulars()
{
    projekt_dane &d = biezacy_projekt.dane_proj;
    d.inwestor = QStringLiteral("Gmina Zielona Dolina");
    d.inor_miejscowosc = QStringLiteral("Zielona Dolina");
    d.inor_kod = QStringLiteral("62-001");
    d.obiekt = QStringLiteral("Sieć kanalizacji sanitarnej, deszczowej i wodociągowa");
    d.inwestycja = QStringLiteral("Uzbrojenie osiedla Lipowe");
    d.miejscowosc = QStringLiteral("Zielona Dolina");
    d.gmina = QStringLiteral("Zielona Dolina");
    d.branza = QStringLiteral("sanitarna");
    d.data = QStringLiteral("2026-03-16");
}

// The estate in force, recomputed as the program does it, with the default options.
void build_estate(const QString &defaults)
{
    ASSERT_TRUE(czytaj_opcje(defaults, "opcje"));
    reset_project_state();
    odcinki.clear();
    for (const ProfilePlan &plan : estate_plan())
        odcinki.push_back(make_profile(plan, uint16_t(odcinki.size() + 1)));
    add_pipe_system(1, "PVC-U lite SN8", "PVC-U", {"200", "250", "315", "400"});
    add_pipe_system(2, "PE100 SDR17", "PE100", {"90", "110", "160"});
    add_pipe_system(3, "PP SN8 deszczowa", "PP", {"300", "400", "500"});
    add_annotations();
    fill_particulars();
    biezacy_projekt.glowny_profil = 0;
    biezacy_projekt.next_typosz_id = 4;
    aktywny_profil = 0;
    Form1.rg_ManuallyValue = odcinki[0].stala;
    Form1.rg_ManuallyValueDistance = odcinki[0].stala_odleglosci;
    Form1.rg_PipeOrdinateMode = odcinki[0].rzedna;
    tPipeSystem.odswiez();
    tPipeSystem.odswiez_idx_w_odc(-1, -1);
    recompute_profiles(false);
    // The flow pass sums the running flows of the active profile only: each profile in
    // turn, as going through the tabs does.
    for (size_t p = odcinki.size(); p-- > 0;) {
        aktywny_profil = uint16_t(p);
        przelicz_przeplywy();
    }
}

class SampleTest : public OpenSaveTest {
protected:
    SampleTest()
    {
        QFile::copy(sample_file, path("osiedle.trs"));
        QFile::setPermissions(path("osiedle.trs"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

TEST_F(SampleTest, TheSampleOpensCleanlyWithItsNetworks)
{
    ASSERT_TRUE(QFileInfo::exists(sample_file));
    ASSERT_TRUE(otworz(path("osiedle.trs")));
    EXPECT_TRUE(shown("warning").isEmpty()) << shown("warning").join("\n").toStdString();
    EXPECT_TRUE(shown("error").isEmpty());
    EXPECT_EQ(plik_projektu, path("osiedle.trs"));
    ASSERT_EQ(odcinki.size(), 6u);
    size_t nodes = 0;
    QString types;
    for (const odcinek &o : odcinki) {
        nodes += o.wezly.size();
        types += o.networktype;
    }
    EXPECT_GE(nodes, 30u);
    EXPECT_LE(nodes, 60u);
    EXPECT_EQ(types, "dddkww");
    EXPECT_EQ(odcinki[1].wezly.back().wez, "K4"); // branches meet the main sewer by name
    EXPECT_EQ(odcinki[2].wezly.back().wez, "K7");
    EXPECT_EQ(odcinki[5].wezly.front().wez, "H6");
    EXPECT_EQ(odcinki[0].kolizje.size(), 3u);
    ASSERT_EQ(odcinki[3].osadniki.size(), 1u);
    EXPECT_EQ(odcinki[3].wezly[odcinki[3].osadniki[0].dane_dodatkowe.nr - 1].obiekt, "osadnik");
    EXPECT_EQ(biezacy_projekt.dane_proj.inwestor, "Gmina Zielona Dolina");

    // The main sewer falls 0.9 % from K1 over 450 m of chainage, computed on opening.
    const wezel &k10 = odcinki[0].wezly.back();
    EXPECT_NEAR(k10.odl, 450.0, 1e-9);
    EXPECT_NEAR(k10.dno.s1, 110.20 - 0.009 * 450.0, 1e-6);
    EXPECT_NEAR(k10.zag.s1, terrain(450, 0) - k10.dno.s1, 1e-6);
    // The branch's outlet lies above the main sewer's invert at the joint.
    EXPECT_GT(odcinki[1].wezly.back().dno.s1, odcinki[0].wezly[3].dno.s1);
}

// The committed sample is what its generator makes: node for node, the same names,
// places, terrain and inverts after the program's recomputation.
TEST_F(SampleTest, TheCommittedSampleIsWhatItsGeneratorMakes)
{
    build_estate(path("nofile.ini"));
    if (std::getenv("TRASOMAT_WRITE_SAMPLE"))
        ASSERT_TRUE(write_project_file(sample_file).ok);
    const std::vector<odcinek> made = odcinki;
    ASSERT_TRUE(otworz(path("osiedle.trs")));
    ASSERT_EQ(odcinki.size(), made.size());
    for (size_t p = 0; p < made.size(); ++p) {
        SCOPED_TRACE(made[p].nazwa.toStdString());
        EXPECT_EQ(odcinki[p].nazwa, made[p].nazwa);
        ASSERT_EQ(odcinki[p].wezly.size(), made[p].wezly.size());
        for (size_t i = 0; i < made[p].wezly.size(); ++i) {
            const wezel &a = odcinki[p].wezly[i], &e = made[p].wezly[i];
            EXPECT_EQ(a.wez, e.wez);
            EXPECT_EQ(a.obiekt, e.obiekt);
            EXPECT_EQ(a.wspl.x().has_value(), e.wspl.x().has_value());
            EXPECT_NEAR(a.wspl.number(PlanAxis::x), e.wspl.number(PlanAxis::x), 1e-9);
            EXPECT_NEAR(a.ter.s1, e.ter.s1, 1e-9);
            EXPECT_NEAR(a.dno.s1, e.dno.s1, 1e-6);
            EXPECT_NEAR(a.dno.s2, e.dno.s2, 1e-6);
            EXPECT_NEAR(a.sflow, e.sflow, 1e-6);
        }
    }
}

} // namespace
