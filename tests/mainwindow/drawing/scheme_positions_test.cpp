// The scheme positions of the commands that work on them (the hydraulic exports, the
// crossing search without plan coordinates): the drawing of the scheme places every node,
// and the positions are placed once more only when that drawing could not be written.
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "global_state_support.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/queries/scheme_frame.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/draw_make.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "platform/file_access.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

struct Position {
    double dx, dy, kierunek;
    bool operator==(const Position &) const = default;
};

std::vector<Position> positions()
{
    std::vector<Position> out;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            out.push_back({w.dx, w.dy, w.kierunek});
    return out;
}

class SchemePositions : public ::testing::Test {
protected:
    void SetUp() override
    {
        ProjectShape shape;
        shape.nodes = 600;
        shape.profiles_per_type = 4;
        generate_project(shape);
        uzgodnij_projekt(false, false, nullptr); // as a command leaves it
        ASSERT_TRUE(dir.isValid());
        katalog_konfiguracji = dir.path() + u'/';
    }
    QTemporaryDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace

// The drawing's placement is the one the commands read: the walk is not made twice, and it
// leaves the nodes where a placement of its own leaves them.
TEST_F(SchemePositions, TheDrawingPlacesTheNodesOnce)
{
    const uint64_t before = scheme_layouts_kept();
    make_scheme_positions({});
    EXPECT_EQ(scheme_layouts_kept(), before + 1);
    const std::vector<Position> drawn = positions();
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.dx = w.dy = w.kierunek = 0.0;
    keep_scheme_layout(program_scheme_layout());
    EXPECT_TRUE(drawn == positions());
}

TEST_F(SchemePositions, ADrawingNotWrittenStillLeavesThePositions)
{
    keep_scheme_layout(program_scheme_layout());
    const std::vector<Position> expected = positions();
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.dx = w.dy = w.kierunek = 0.0;
    platform::ScopedFakeFileAccess files;
    files.fake.held << dir.filePath(QStringLiteral("rysunek.dxf"));
    const uint64_t before = scheme_layouts_kept();
    make_scheme_positions({});
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("rysunek.dxf"))).size(), 0); // not written
    EXPECT_EQ(scheme_layouts_kept(), before + 1);
    EXPECT_TRUE(expected == positions());
}

// The profiles' lengths that tell the walk which profiles it places are a drawing's, worked
// out in its look: the project's own are none or those of the opening (a profile typed
// since has none). A placement without a drawing works them out as the drawing does, and
// places every profile the drawing places.
TEST_F(SchemePositions, ADrawingNotWrittenPlacesTheProfilesTheDrawingPlaces)
{
    make_scheme_positions({});
    const std::vector<Position> drawn = positions();
    ASSERT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const Position &p) { return p.dx != 0.0 || p.dy != 0.0; }));
    for (odcinek &o : odcinki) {
        o.dlugosc = 0.0;
        for (wezel &w : o.wezly)
            w.dx = w.dy = w.kierunek = 0.0;
    }
    platform::ScopedFakeFileAccess files;
    files.fake.held << dir.filePath(QStringLiteral("rysunek.dxf"));
    make_scheme_positions({});
    EXPECT_TRUE(drawn == positions());
    for (const odcinek &o : odcinki)
        EXPECT_EQ(o.dlugosc, 0.0); // the project only read
}

// A network surveyed far out (a national grid, 1,500 km east) is laid out in the scheme's
// frame: where the same network near the origin is laid out, the whole tens of millions
// taken off. The nodes keep their coordinates to the last bit, and a branch typed without
// coordinates (its nodes at 0, 0) keeps its typed lengths. The scheme used to shift every
// node of the project there and back, (0, 0) too, and the drawing's recomputation measured
// the branch from the shifted points: its typed lengths became thousands of kilometres and
// stayed.
TEST_F(SchemePositions, AFarSurveyIsLaidOutInTheSchemesFrameAndKeepsItsPoints)
{
    // The surveyed profiles near the origin (the generator starts the main at 0, 0), then
    // 1,500 km east and 2,300 km north: the frame takes 150 and 230 tens of millions off.
    odcinek &typed = odcinki.back();
    const auto surveyed_by = [&typed](double x, double y) {
        for (odcinek &o : odcinki)
            for (wezel &w : o.wezly)
                w.wspl = &o != &typed ? PlanPoint::of(w.wspl.unchecked().x + x, w.wspl.unchecked().y + y) : PlanPoint();
        uzgodnij_projekt(false, false, nullptr);
    };
    surveyed_by(1000.0, 1000.0);
    std::vector<double> lengths;
    for (const wezel &w : typed.wezly)
        lengths.push_back(w.dlug);
    ASSERT_GT(lengths.size(), 2u);
    make_scheme_positions({});
    const std::vector<Position> near = positions();

    surveyed_by(15e7, 23e7);
    ASSERT_EQ(scheme_frame_of(odcinki).hx, 15);
    ASSERT_EQ(scheme_frame_of(odcinki).hy, 23);
    std::vector<PlanPoint> points;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            points.push_back(w.wspl);
    for (odcinek &o : odcinki)
        for (wezel &w : o.wezly)
            w.dx = w.dy = w.kierunek = 0.0;
    make_scheme_positions({});
    const std::vector<Position> far = positions();
    ASSERT_EQ(far.size(), near.size());
    for (std::size_t i = 0; i < far.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(far[i].dx, near[i].dx, 1e-3);
        EXPECT_NEAR(far[i].dy, near[i].dy, 1e-3);
        EXPECT_NEAR(far[i].kierunek, near[i].kierunek, 1e-6);
    }
    std::size_t i = 0;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly) {
            EXPECT_TRUE(w.wspl == points[i]);
            ++i;
        }
    for (std::size_t n = 0; n < lengths.size(); ++n)
        EXPECT_EQ(typed.wezly[n].dlug, lengths[n]) << "node " << n;
}
