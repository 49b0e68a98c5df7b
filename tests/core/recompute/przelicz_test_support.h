#pragma once
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/przelicz.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>

// A value as the project file keeps it: value pairs and slopes to ten digits, the other
// reals to fifteen.
inline double as_kept(double value, int digits) { return QString::number(value, 'g', digits).toDouble(); }

// A node as saving and opening the project give it back.
inline void keep_as_the_file(wezel &w)
{
    for (dwie_wart *pair : {&w.ter, &w.ter_ef, &w.terp, &w.terp_ef, &w.dno, &w.zag, &w.zag_ter, &w.zag_terp, &w.szer})
        *pair = {as_kept(pair->s1, 10), as_kept(pair->s2, 10)};
    w.spad = as_kept(w.spad, 10);
    for (double *real : {&w.dlug, &w.odl, &w.kat})
        *real = as_kept(*real, 15);
}

// A fresh project, options, panel, grid and column layout for every test; messages go to
// a scripted user interface.
class RecomputeTest : public ::testing::Test {
protected:
    void SetUp() override { reset_everything(); }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
    }

    static GridSlot slot(LogicalColumn c) { return pozycje_kolumn[c]; }
    static odcinek &profile(int p = 0) { return odcinki[p]; }
    static wezel &node(int i, int p = 0) { return odcinki[p].wezly[i]; }

    // A node with level existing terrain, invert and diameter, and a segment of length dlug.
    static wezel make_node(uint16_t id, double ter, double dno, double dlug, double fi = 200.0)
    {
        wezel w;
        w.id = id;
        w.ter = {ter, ter};
        w.ter_ef = {ter, ter};
        w.dno = {dno, dno};
        w.fi = {fi, fi};
        w.dlug = dlug;
        return w;
    }

    // Profile p made of the nodes (chainages follow the lengths).
    static void set_nodes(int p, std::initializer_list<wezel> nodes)
    {
        while (static_cast<int>(odcinki.size()) <= p)
            odcinki.emplace_back();
        odcinki[p].wezly.assign(nodes.begin(), nodes.end());
        double odl = 0.0;
        for (wezel &w : odcinki[p].wezly) {
            w.odl = odl;
            odl += w.dlug;
        }
    }

    // Profile 0 kept as the file keeps it and recomputed as an opening recomputes it: its
    // depths and inverts (and, with `chainages`, its chainages) stay as they were kept.
    static void expect_the_opening_keeps_what_was_saved(bool chainages = false)
    {
        for (wezel &w : profile().wezly)
            keep_as_the_file(w);
        const std::vector<wezel> saved = profile().wezly;
        przelicz(0, false, GridSlot::all());
        for (std::size_t i = 0; i < saved.size(); ++i) {
            EXPECT_EQ(node(int(i)).zag, saved[i].zag) << "node " << i;
            EXPECT_EQ(node(int(i)).dno, saved[i].dno) << "node " << i;
            if (chainages)
                EXPECT_EQ(node(int(i)).odl, saved[i].odl) << "node " << i;
        }
    }

    platform::ScopedScriptedUi ui;
};

