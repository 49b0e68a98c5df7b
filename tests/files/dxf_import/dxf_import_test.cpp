#include "files/dxf_import/dxf_import.h"

#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/queries/bends.h"
#include "core/recompute/przelicz.h"
#include "core/state/topcje_state.h"
#include "dxf_plan_support.h"
#include "files/dxf_import/auto_annotations.h"
#include "files/open_save/autosave_suspension.h"
#include "global_state_support.h"
#include "platform/ui.h"
#include "qt_gtest_printers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct NodeView {
    QString name;
    double x;
    double y;
    friend bool operator==(const NodeView &, const NodeView &) = default;
};

void PrintTo(const NodeView &n, std::ostream *os) { *os << n.name.toStdString() << "(" << n.x << "," << n.y << ")"; }

std::vector<NodeView> nodes_of(const odcinek &o)
{
    std::vector<NodeView> out;
    for (const wezel &w : o.wezly)
        out.push_back({w.wez, w.wspl.number(PlanAxis::x), w.wspl.number(PlanAxis::y)});
    return out;
}

class DxfImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        platform::set_ui(&ui_);
        topcje.CalcLengthAngleFromCoords = true; // chainages from the plan
    }
    void TearDown() override
    {
        platform::set_ui(nullptr);
        reset_global_state();
    }

    // Runs an import command as the window does: the file, the dialog's choices
    // (`choose` edits the dialog's state), OK.
    bool import(DxfImportMode mode, const QString &path, const QString &layer,
                const std::function<void()> &choose = {})
    {
        DxfPlanImport command(mode);
        ui_.file_choices.push_back(path);
        if (!command.choose_file())
            return false;
        tDXFImport.e_Search = layer;
        e_SearchChange();
        if (choose)
            choose();
        return command.run(dxf_import_choices());
    }

    QString written(const QByteArray &bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("plan.dxf"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    platform::ScriptedUi ui_;
    QTemporaryDir dir_;
};

// A main line A-B-C and a branch B-D imported into a new project: two profiles meeting at
// B, which gets the network letter and the first number; the main line is not cut.
TEST_F(DxfImportTest, NodeModeBuildsTheNetwork)
{
    for (const char *file : {"plan_r12.dxf", "plan_r2000.dxf"}) {
        for (const int width : {1, 2, 3}) {
            SCOPED_TRACE(std::string(file) + " width " + std::to_string(width));
            reset_global_state();
            topcje.CalcLengthAngleFromCoords = true;
            const QString layer = QString::fromUtf8(file == std::string("plan_r12.dxf") ? "Sieć" : "Sieć wodna");
            ASSERT_TRUE(import(DxfImportMode::node, written(with_code_width(dxf_plan_bytes(file), width)), layer,
                               [] { tDXFImport.cb_NetworkType = 0; }));
            ASSERT_EQ(odcinki.size(), 2u);
            EXPECT_EQ(nodes_of(odcinki[0]),
                      (std::vector<NodeView>{{"", 100, 100}, {"w1", 200, 100}, {"", 300, 100}}));
            EXPECT_EQ(nodes_of(odcinki[1]), (std::vector<NodeView>{{"w1", 200, 100}, {"", 200, 200}}));
            for (const odcinek &o : odcinki) {
                EXPECT_EQ(o.networktype, u'w');
                EXPECT_EQ(o.przed_importem, 1);
                for (std::size_t k = 0; k < o.wezly.size(); ++k)
                    EXPECT_EQ(o.wezly[k].id, k + 1);
            }
            EXPECT_EQ(odcinki[0].nazwa, "profil1");
            EXPECT_EQ(odcinki[1].nazwa, "profil2");
            EXPECT_DOUBLE_EQ(odcinki[0].wezly[2].odl, 200.0); // recomputed from the plan
            EXPECT_DOUBLE_EQ(odcinki[1].wezly[1].odl, 100.0);
        }
    }
}

TEST_F(DxfImportTest, ZCoordinateGoesToTheChosenColumn)
{
    ASSERT_TRUE(import(DxfImportMode::node, dxf_plan_path("plan_r2000.dxf"), QString::fromUtf8("Sieć wodna"), [] {
        ASSERT_GE(tDXFImport.cb_Z_Items.size(), 2u);
        EXPECT_FALSE(tDXFImport.cb_Z_Items[0].column);
        tDXFImport.cb_Z = 1;
        EXPECT_EQ(tDXFImport.cb_Z_Items[1].column, LogicalColumn::ter);
    }));
    ASSERT_EQ(odcinki.size(), 2u);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[0].ter.s1, 101.5);
    EXPECT_DOUBLE_EQ(odcinki[1].wezly[1].ter.s2, 102.25);
}

TEST_F(DxfImportTest, NodeModeAddsToAProjectWithData)
{
    ASSERT_TRUE(import(DxfImportMode::node, dxf_plan_path("plan_r12.dxf"), "gaz"));
    ASSERT_EQ(odcinki.size(), 2u);
    ASSERT_TRUE(import(DxfImportMode::node, dxf_plan_path("plan_r12.dxf"), QString::fromUtf8("Sieć")));
    // All profiles are ordered by their node count, the project's own too.
    ASSERT_EQ(odcinki.size(), 4u);
    EXPECT_EQ(odcinki[0].nazwa, "profil3");
    EXPECT_EQ(odcinki[0].wezly.size(), 3u);
    EXPECT_EQ(odcinki[1].nazwa, "profil1");
    EXPECT_EQ(odcinki[2].nazwa, "profil2");
    EXPECT_EQ(odcinki[3].nazwa, "profil4");
    EXPECT_EQ(odcinki[3].wezly[0].wez, "i1");
}

// A line drawn from the drawing's origin gets its lengths from its points at the import,
// and a node of an existing profile typed without coordinates (0, 0) joins nothing, even
// with names forced on the existing profiles.
TEST_F(DxfImportTest, TheOriginIsAPointOfADrawingButNotOfANodeNeverPlaced)
{
    odcinek &typed = odcinki[0];
    for (uint16_t id : {1, 2}) {
        wezel w = czysty_wezel();
        w.id = id;
        w.dlug = id == 1 ? 25.0 : 0.0;
        typed.wezly.push_back(w);
    }
    przelicz(0, false, GridSlot::all());
    DxfImportChoices choices;
    choices.force_names = true;
    ASSERT_TRUE(import_dxf_chains({{{0, 0, 0}, {30, 40, 0}, {60, 40, 0}}}, choices));
    ASSERT_EQ(odcinki.size(), 2u);
    const odcinek &typed_now = odcinki[0].wezly.size() == 2 ? odcinki[0] : odcinki[1];
    const odcinek &drawn = odcinki[0].wezly.size() == 3 ? odcinki[0] : odcinki[1];
    ASSERT_EQ(drawn.wezly.size(), 3u);
    for (const wezel &w : typed_now.wezly)
        EXPECT_EQ(w.wez, "");
    EXPECT_DOUBLE_EQ(typed_now.wezly[0].dlug, 25.0);
    EXPECT_DOUBLE_EQ(drawn.wezly[0].dlug, 50.0);
    EXPECT_DOUBLE_EQ(drawn.wezly[1].dlug, 30.0);
    EXPECT_DOUBLE_EQ(drawn.wezly[2].odl, 80.0);
    EXPECT_NEAR(drawn.wezly[1].kat, kat_skalarny({0, 0}, {30, 40}, {60, 40}, 1), 1e-9);
    // A look at it later keeps them.
    przelicz(uint16_t(&drawn - odcinki.data()), false, GridSlot::all());
    EXPECT_DOUBLE_EQ(drawn.wezly[0].dlug, 50.0);
}

// The crossing import adds the crossings of the plan's lines to the project's profiles and
// keeps nothing else of the plan.
TEST_F(DxfImportTest, CrossingModeAddsCrossingsAndNoProfiles)
{
    ASSERT_TRUE(import(DxfImportMode::node, dxf_plan_path("plan_r12.dxf"), QString::fromUtf8("Sieć"),
                       [] { tDXFImport.cb_NetworkType = 0; }));
    ASSERT_TRUE(import(DxfImportMode::crossing, dxf_plan_path("plan_r12.dxf"), "gaz", [] {
        tDXFImport.cb_Medium = QStringLiteral("gaz|1,2");
    }));
    ASSERT_EQ(odcinki.size(), 2u);
    ASSERT_EQ(odcinki[0].kolizje.size(), 1u);
    const kolizja &k = odcinki[0].kolizje[0];
    EXPECT_EQ(k.medium, "gaz");
    EXPECT_DOUBLE_EQ(k.zaglebienie, 1.2);
    EXPECT_EQ(k.priorytet_zaglebienia, 1);
    EXPECT_EQ(k.automat, 1);
    EXPECT_EQ(k.wezel_id, odcinki[0].wezly[0].id);
    EXPECT_DOUBLE_EQ(k.odleglosc, 50.0);
    EXPECT_EQ(k.pol_odcinek_id, 0);
    ASSERT_EQ(odcinki[1].kolizje.size(), 1u);
    EXPECT_DOUBLE_EQ(odcinki[1].kolizje[0].odleglosc, 80.0);
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Ilość kolizji dodanych we wszystkich profilach: 2"));
}

// The one empty profile of a new project used to take the first line of a crossing or
// boundary import, and being the last profile it was never deleted again: the plan's line
// stayed in the project.
TEST_F(DxfImportTest, TemporaryLinesLeaveNoProfileInAnEmptyProject)
{
    for (const DxfImportMode mode : {DxfImportMode::crossing, DxfImportMode::boundary}) {
        reset_global_state();
        EXPECT_FALSE(import(mode, dxf_plan_path("plan_r12.dxf"), "gaz")); // nothing to cross
        EXPECT_TRUE(ui_.messages.back().text.endsWith(": 0"));
        ASSERT_EQ(odcinki.size(), 1u);
        EXPECT_TRUE(odcinki[0].wezly.empty());
        EXPECT_EQ(odcinki[0].networktype, u'i');
    }
}

TEST_F(DxfImportTest, BoundaryModeAddsBoundaries)
{
    ASSERT_TRUE(import(DxfImportMode::node, dxf_plan_path("plan_r2000.dxf"), QString::fromUtf8("Sieć wodna")));
    ASSERT_TRUE(import(DxfImportMode::boundary, dxf_plan_path("plan_r2000.dxf"), QString::fromUtf8("działki")));
    ASSERT_EQ(odcinki.size(), 2u);
    ASSERT_EQ(odcinki[0].granice.size(), 2u);
    EXPECT_DOUBLE_EQ(odcinki[0].granice[0].odleglosc, 20.0);
    EXPECT_DOUBLE_EQ(odcinki[0].granice[1].pikieta_wezla + odcinki[0].granice[1].odleglosc, 150.0);
    ASSERT_EQ(odcinki[1].granice.size(), 1u);
    EXPECT_DOUBLE_EQ(odcinki[1].granice[0].odleglosc, 50.0);
    EXPECT_DOUBLE_EQ(std::abs(odcinki[1].granice[0].kat), 90.0);
    // Twice the same plan adds nothing more.
    EXPECT_FALSE(import(DxfImportMode::boundary, dxf_plan_path("plan_r2000.dxf"), QString::fromUtf8("działki")));
    EXPECT_EQ(odcinki[0].granice.size(), 2u);
}

TEST_F(DxfImportTest, BadFilesChangeNothing)
{
    odcinki[0].nazwa = QStringLiteral("mój");
    // No layers: the damaged-file notice.
    EXPECT_FALSE(import(DxfImportMode::node, written("0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n"), "L"));
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Uszkodzony plik: \r") + dir_.filePath("plan.dxf"));
    // A coordinate that is no number: the error with its line; nothing is imported.
    EXPECT_FALSE(import(DxfImportMode::node,
                        written("0\nLAYER\n2\nL\n0\nLINE\n8\nL\n10\n1\n0\nLINE\n8\nL\n10\nx\n0\nEOF\n"), "L"));
    EXPECT_EQ(ui_.messages.back().kind, "error");
    EXPECT_TRUE(ui_.messages.back().text.endsWith("linii numer 16"));
    ASSERT_EQ(odcinki.size(), 1u);
    EXPECT_TRUE(odcinki[0].wezly.empty());
    EXPECT_EQ(odcinki[0].nazwa, QString::fromUtf8("mój"));
    // No layer left by the search.
    EXPECT_FALSE(import(DxfImportMode::node, dxf_plan_path("plan_r12.dxf"), "brak"));
    EXPECT_EQ(ui_.messages.back().text, QString::fromUtf8("Nie wybrano warstwy. Import anulowany."));
    EXPECT_TRUE(odcinki[0].wezly.empty());
    // A binary DXF is named as such (it used to read as "Invalid Integer conversion ... 1").
    EXPECT_FALSE(import(DxfImportMode::node, written(QByteArray("AutoCAD Binary DXF\r\n\x1a\0\0\0", 25)), "L"));
    EXPECT_EQ(ui_.messages.back().kind, "error");
    EXPECT_TRUE(ui_.messages.back().text.startsWith(QString::fromUtf8("Pliki DXF w postaci binarnej nie są odczytywane")))
        << ui_.messages.back().text.toStdString();
    EXPECT_TRUE(odcinki[0].wezly.empty());
}

TEST_F(DxfImportTest, TheCommandHoldsTheAutosaveAndTheNamingOption)
{
    topcje.cb_Node = true;
    {
        DxfPlanImport command(DxfImportMode::node);
        EXPECT_TRUE(AutosaveSuspension::active());
        EXPECT_FALSE(topcje.cb_Node);
    }
    EXPECT_FALSE(AutosaveSuspension::active());
    EXPECT_TRUE(topcje.cb_Node);
}

TEST_F(DxfImportTest, LayerSearch)
{
    tDXFImport.warstwy_importu_dxf = {"Sieć", "gaz", "SIECI"};
    tDXFImport.e_Search = QStringLiteral("sie");
    e_SearchChange();
    EXPECT_EQ(tDXFImport.lb_Layers, (QStringList{"Sieć", "SIECI"}));
    EXPECT_EQ(dxf_chosen_layer(), "Sieć");
    tDXFImport.e_Search = QStringLiteral("x");
    e_SearchChange();
    EXPECT_EQ(dxf_chosen_layer(), "");
}

} // namespace
