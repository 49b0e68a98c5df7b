#pragma once
#include "global_state_support.h"

#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <optional>

// A fresh program with one sewer profile of `nodes` nodes (ids 1.., names "S1".., 50 m
// segments from chainage 100, the invert kept as entered) and a scripted user interface.
class PlacedEntriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
        odcinki = {profile(3)};
        przelicz(0, false, GridSlot::all());
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }

    static odcinek profile(int nodes)
    {
        odcinek o;
        o.idp = 1;
        o.nazwa = QStringLiteral("K1");
        o.stala = 0;
        for (int i = 0; i < nodes; ++i) {
            wezel w = czysty_wezel();
            w.id = uint16_t(i + 1);
            w.wez = QStringLiteral("S%1").arg(i + 1);
            w.ter = w.ter_ef = {102.0 - i, 102.0 - i};
            w.dno = {100.0 - 0.5 * i, 100.0 - 0.5 * i};
            w.fi = {200, 200};
            w.dlug = i + 1 < nodes ? 50.0 : 0.0;
            w.odl = 100.0 + 50.0 * i;
            o.wezly.push_back(w);
        }
        return o;
    }

    static wezel &node(int n) { return odcinki[0].wezly[std::size_t(n)]; }

    std::optional<platform::ScopedScriptedUi> ui;
};
