#include "bench/project_generator.h"
#include "core/model/project_state.h"
#include "core/objects/pump_stations.h"
#include "core/recompute/flow_summation.h"
#include "core/recompute/przelicz.h"
#include "global_state_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The generated networks are measured by the benchmarks and the property tests as real
// projects: after the flow summation and the recomputation of every profile, as a drawing
// leaves them, every pipe lies 1.2 to 6 m below the terrain in effect. They used to run
// on at their slopes regardless of the ground, down to 142 m at 10,000 nodes.
TEST(ProjectGenerator, NetworksStayWithinRealisticDepths)
{
    for (int nodes : {600, 10000}) {
        SCOPED_TRACE(nodes);
        ProjectShape shape;
        shape.nodes = nodes;
        generate_project(shape);
        przelicz_przeplywy();
        recompute_profiles(false);
        double shallowest = 1e9;
        double deepest = -1e9;
        int pumps = 0;
        for (const odcinek &o : odcinki)
            for (const wezel &w : o.wezly) {
                for (double depth : {w.zag_ter.s1, w.zag_ter.s2}) {
                    shallowest = std::min(shallowest, depth);
                    deepest = std::max(deepest, depth);
                }
                // The pump stations are manholes that lift the sewer, as the bill of
                // materials and the exports recognise them.
                EXPECT_EQ(w.pompa != 0, pompownia_w_wezle(w, QChar())) << w.wez.toStdString();
                pumps += w.pompa;
            }
        EXPECT_GE(shallowest, 1.2);
        EXPECT_LE(deepest, 6.0);
        if (nodes == 10000) {
            EXPECT_GT(pumps, 0);
        }
    }
    reset_global_state();
}

} // namespace
