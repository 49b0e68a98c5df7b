/*
 * Gives a test a project of one computed profile and clears the global state on both sides, so
 * entries left in the globals do not reach the next test.
 */
#pragma once
#include "annotations/placed_profile_support.h"
#include "global_state_support.h"

#include "core/creation/node_creation.h"
#include "core/model/project_state.h"
#include "core/recompute/przelicz.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <optional>

// A fresh program with the profile of placed_profile() and a scripted user interface.
class PlacedEntriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_global_state();
        ui.emplace();
        odcinki = {placed_profile()};
        przelicz(0, false, GridSlot::all());
    }
    void TearDown() override
    {
        ui.reset();
        reset_global_state();
    }

    // Takes an index, not an id: node(0) is S1 with id 1.
    static wezel &node(int n) { return odcinki[0].wezly[std::size_t(n)]; }

    std::optional<platform::ScopedScriptedUi> ui;
};
