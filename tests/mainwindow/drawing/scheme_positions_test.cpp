// The scheme positions of the commands that work on them (the hydraulic exports, the
// crossing search without plan coordinates): the drawing of the scheme places every node,
// and the positions are placed once more only when that drawing could not be written.
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "global_state_support.h"

#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/folders.h"
#include "drawing/writer/scheme.h"
#include "mainwindow/drawing/scheme_positions.h"
#include "platform/file_access.h"
#include "platform/ui.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        recompute_profiles(false);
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
