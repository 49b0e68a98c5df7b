#pragma once
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/creation/node_creation.h"
#include "core/editing/cell_commit.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "core/state/sg1_state.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <optional>

// A fresh program with a small sewer profile "K1" of three nodes (ids 1..3, 50 m segments,
// diameters 200 / 300 / 300, the invert kept as entered) and a scripted user interface;
// cells are committed by their logical column as the grid commits them by slot.
class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
        odcinki = {profile(1, "K1", 3)};
        przelicz(0, false, GridSlot::all());
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }

    static odcinek profile(uint16_t idp, const char *name, int nodes)
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = QString::fromUtf8(name);
        o.stala = 0; // invert kept
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("%1.%2").arg(o.nazwa).arg(i + 1);
            w.ter = w.ter_ef = {102.0 - i, 102.0 - i};
            w.dno = {100.0 - 0.5 * i, 100.0 - 0.5 * i};
            w.fi = i == 0 ? dwie_wart{200, 200} : dwie_wart{300, 300};
            w.dlug = i + 1 < nodes ? 50.0 : 0.0;
            w.odl = 50.0 * i;
            w.mat = "PVC";
            o.wezly.push_back(w);
        }
        return o;
    }

    static void commit(LogicalColumn l, int node, const QString &text)
    {
        zatwierdz_komorke(pozycje_kolumn[l], node, text);
    }

    static wezel &node(int n, int p = 0) { return odcinki[std::size_t(p)].wezly[std::size_t(n)]; }

    std::optional<platform::ScopedScriptedUi> ui;
};
