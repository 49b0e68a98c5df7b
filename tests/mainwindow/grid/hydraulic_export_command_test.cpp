#include "mainwindow/grid/node_table_export.h"

#include "mainwindow/drawing/character_measure_support.h"
#include "mainwindow/statistics/sample_project_support.h"

#include "hydraulic_validators_support.h"

#include "bench/project_generator.h"
#include "core/model/error_list.h"
#include "core/queries/node_naming.h"
#include "core/state/form1_state.h"
#include "costs/zestawienie_materialow.h"
#include "mainwindow/drawing/draw_make.h"
#include "platform/number_format.h"
#include "platform/text_file.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

// The make-drawing command as the window runs it, with the scheme view down.
void make_drawing()
{
    static const CharacterMeasure measure;
    EXPECT_TRUE(Form1.tb_PreviewScheme.Down) << "the scheme is drawn";
    DrawMakeContext context;
    context.profile_view = false;
    context.measure = &measure;
    draw_make(QStringLiteral("in"), context);
}

enum Filter { epanet = 0, swmm = 1 };

class HydraulicExportCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sample_test::open_sample(dir, mirrors));
        uzgodnij_projekt(false, true, nullptr); // as the opening brings it to one state
    }
    void TearDown() override { reset_global_state(); }

    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList hints() const { return ui.fake.texts("hint"); }
    // The export command with the file name and file type chosen in its dialog.
    bool export_as(const char *name, Filter filter)
    {
        ui.fake.file_choices = {path(name)};
        ui.fake.filter_choices = {int(filter)};
        return mi_ExportClick(make_drawing);
    }
    QStringList file_lines(const char *name) const
    {
        const auto bytes = platform::read_file_bytes(path(name));
        return bytes ? QString::fromUtf8(*bytes).split(QStringLiteral("\r\n")) : QStringList();
    }

    QTemporaryDir dir;
    QObject mirrors;
    platform::ScopedScriptedUi ui;
    platform::ScopedFakeClipboard clipboard;
};

TEST_F(HydraulicExportCommandTest, TheSampleWaterNetworkSolvesInEpanet)
{
    Form1.press_preview_button(Form1State::PreviewButton::tb_PreviewCrossSection);
    ASSERT_TRUE(export_as("woda", epanet));
    EXPECT_TRUE(QFileInfo::exists(path("woda.inp"))) << "the type's extension is added";
    EXPECT_EQ(Form1.preview_button(), Form1State::PreviewButton::tb_PreviewCrossSection) << "the view is put back";
    // The drawing's warnings hint comes first when the drawing left entries (without the
    // block library beside the program, say).
    ASSERT_EQ(hints().size(), lista_bledow.empty() ? 1 : 2) << hints().join("|").toStdString();
    EXPECT_TRUE(hints().back().startsWith(QString::fromUtf8("Dane zostały wyeksportowane pomyślnie do pliku: ")));

    // The coordinates are the nodes' places in the scheme drawn by the command. H1 starts
    // the water main "Wodociąg W1", which meets no profile placed before it, so the scheme
    // puts it at its plan point (1000, 995) m; the scheme's scale is 1:100 in millimetres
    // (the default options), 1000 drawing units a metre.
    const QStringList lines = file_lines("woda.inp");
    const qsizetype at = lines.indexOf("[COORDINATES]");
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 3], "H1\t1000000.00\t995000.00");

    EXPECT_CHECKER_ACCEPTS(hydraulic_test::validate_epanet(path("woda.inp")));
}

TEST_F(HydraulicExportCommandTest, TheSampleSewerNetworkRunsInSwmm)
{
    ASSERT_TRUE(export_as("kanal.inp", swmm));
    const QStringList lines = file_lines("kanal.inp");
    EXPECT_TRUE(lines.contains("START_TIME 10:00:00"));
    const hydraulic_test::EngineRun run = hydraulic_test::validate_swmm(path("kanal.inp"));
    EXPECT_CHECKER_ACCEPTS(run);
    EXPECT_FALSE(run.output.contains("ERROR")) << run.message();
    const auto continuity = hydraulic_test::continuity(run);
    ASSERT_TRUE(continuity) << run.message();
    EXPECT_LE(std::abs(*continuity), 5.0) << run.message();
}

// SWMM's initial flows are the summed flows. The flow pass summed only the profile shown and
// the branches, so with a branch's inflows doubled the collector kept its old sums unless
// it was the tab shown. Each file is now the same whichever profile is shown.
TEST_F(HydraulicExportCommandTest, TheFilesAreTheSameWhicheverProfileIsShown)
{
    ASSERT_EQ(odcinki[1].wezly.back().wez, "K4") << "profile 1 is a branch of the collector";
    for (wezel &w : odcinki[1].wezly)
        w.flow *= 2;
    uzgodnij_projekt(false, false, nullptr); // as the command that doubled them leaves the project
    std::map<Filter, QByteArray> first;
    for (std::size_t p = odcinki.size(); p-- > 0;) {
        SCOPED_TRACE(p);
        aktywny_profil = uint16_t(p);
        for (const Filter filter : {swmm, epanet}) {
            ASSERT_TRUE(export_as("siec.inp", filter));
            const auto bytes = platform::read_file_bytes(path("siec.inp"));
            ASSERT_TRUE(bytes);
            if (!first.contains(filter))
                first[filter] = *bytes;
            else
                EXPECT_EQ(*bytes, first[filter]) << (filter == swmm ? "SWMM" : "EPANET");
        }
    }
    // The collector's last conduit carries the inflows above it: 3.15 m³/h of the collector
    // down to K9, 2.00 of the doubled branch, 1.00 of the other branch.
    const QStringList lines = QString::fromUtf8(first[swmm]).split(QStringLiteral("\r\n"));
    const auto last = std::find_if(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("K9-K10\t"); });
    ASSERT_NE(last, lines.end());
    EXPECT_EQ(last->section(u'\t', 7, 7), platform::format_fixed_dot(6.15 / 3600.0, 6)) << last->toStdString();
}

// The pump flags of the nodes are left by the bill of materials (the statistics window):
// a manhole that lifts the sewer gave SWMM a conduit before the window was opened and a
// pump after it. The export judges the nodes itself; the bill changes nothing.
TEST_F(HydraulicExportCommandTest, TheBillOfMaterialsNeverChangesTheFiles)
{
    wezel &k5 = odcinki[0].wezly[4];
    ASSERT_EQ(k5.wez, "K5");
    k5.dno.s2 = k5.dno.s1 + 0.6; // the pump sump lifts the sewer
    ASSERT_TRUE(export_as("przed.inp", swmm));
    zestawienie_materialow(0);
    ASSERT_EQ(odcinki[0].wezly[4].pompa, 1) << "the bill sees the pump station";
    ASSERT_TRUE(export_as("po.inp", swmm));
    EXPECT_EQ(platform::read_file_bytes(path("przed.inp")), platform::read_file_bytes(path("po.inp")));
    const QStringList lines = file_lines("przed.inp");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &l) { return l.startsWith("K5-K6\tK5\tK6\t*"); }))
        << lines.join('\n').toStdString();
    const hydraulic_test::EngineRun run = hydraulic_test::validate_swmm(path("przed.inp"));
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(run);
    EXPECT_TRUE(run.accepted()) << run.message();
    const std::optional<double> error = hydraulic_test::continuity(run);
    ASSERT_TRUE(error) << run.message();
    EXPECT_LE(std::abs(*error), 5.0) << run.message();
}

// An empty profile shown in the grid used to give no file and the success text. The
// network decides now: it is written; a project without the network writes nothing and
// says so.
TEST_F(HydraulicExportCommandTest, TheNetworkDecidesWhetherAFileIsWritten)
{
    odcinki.push_back(odcinek{});
    odcinki.back().networktype = u'w';
    aktywny_profil = uint16_t(odcinki.size() - 1);
    ASSERT_TRUE(export_as("woda.inp", epanet));
    EXPECT_TRUE(QFileInfo::exists(path("woda.inp")));

    for (odcinek &o : odcinki)
        if (o.networktype == u'w')
            o.rysuj = 0;
    ui.fake.messages.clear();
    EXPECT_FALSE(export_as("bez_wody.inp", epanet));
    EXPECT_FALSE(QFileInfo::exists(path("bez_wody.inp")));
    ASSERT_FALSE(hints().isEmpty());
    EXPECT_EQ(hints().back(), QString::fromUtf8("Sieć wodociągowa projektu nie ma żadnego odcinka między dwoma węzłami: nic nie wyeksportowano."));
    EXPECT_FALSE(hints().join('\n').contains("wyeksportowane pomyślnie")) << "no success is reported";

    for (odcinek &o : odcinki)
        if (o.networktype == u'd' || o.networktype == u'k')
            o.wezly.clear();
    ui.fake.messages.clear();
    EXPECT_FALSE(export_as("bez_kanalu.inp", swmm));
    EXPECT_FALSE(QFileInfo::exists(path("bez_kanalu.inp")));
    ASSERT_FALSE(hints().isEmpty());
    EXPECT_EQ(hints().back(),
              QString::fromUtf8("Sieci kanalizacyjna i deszczowa projektu nie mają żadnego odcinka między dwoma węzłami: nic nie wyeksportowano."));
    EXPECT_FALSE(hints().join('\n').contains("wyeksportowane pomyślnie")) << "no success is reported";
}

// Generated networks of 10,000 nodes (sewers, storm water and water mains with pump
// stations) export and run in both engines. The engines take minutes on them, so the test
// runs only when TRASOMAT_SLOW_TESTS is set:
//   TRASOMAT_SLOW_TESTS=1 build/tests/test_mainwindow --gtest_filter='HydraulicExportLarge.*'
TEST(HydraulicExportLarge, TenThousandNodesRunInBothEngines)
{
    if (qEnvironmentVariableIsEmpty("TRASOMAT_SLOW_TESTS"))
        GTEST_SKIP() << "a slow test: set TRASOMAT_SLOW_TESTS=1 to run it";
    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
    ProjectShape shape;
    shape.nodes = 10000;
    shape.network_types = QStringLiteral("dkw");
    generate_project(shape);
    uzgodnij_projekt(false, true, nullptr);
    katalog_konfiguracji = dir.path() + QLatin1Char('/');
    QElapsedTimer timer;
    timer.start();
    for (const auto &[name, filter] : {std::pair("woda.inp", epanet), std::pair("kanal.inp", swmm)}) {
        SCOPED_TRACE(name);
        ui.fake.file_choices = {dir.filePath(QString::fromLatin1(name))};
        ui.fake.filter_choices = {int(filter)};
        ASSERT_TRUE(mi_ExportClick(make_drawing));
    }
    std::printf("both exports of 10,000 nodes, drawings included: %lld ms\n", static_cast<long long>(timer.elapsed()));
    reset_global_state();
    const hydraulic_test::EngineRun water = hydraulic_test::validate_epanet(dir.filePath("woda.inp"));
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(water);
    EXPECT_TRUE(water.accepted()) << water.message().substr(0, 4000);
    const hydraulic_test::EngineRun sewer = hydraulic_test::validate_swmm(dir.filePath("kanal.inp"));
    SKIP_OR_FAIL_IF_CHECKER_ABSENT(sewer);
    std::printf("%s\n", qPrintable(sewer.output.right(400)));
    EXPECT_TRUE(sewer.accepted()) << sewer.message().substr(0, 4000);
    const auto continuity = hydraulic_test::continuity(sewer);
    ASSERT_TRUE(continuity) << sewer.message().substr(0, 4000);
    EXPECT_LE(std::abs(*continuity), 5.0);
}

} // namespace
