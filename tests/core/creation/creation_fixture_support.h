/*
 * Gives creation tests a known starting state, small builders for nodes and profiles, and a record
 * of the notifications sent while they run. The state is global, so it is reset both before and
 * after each test.
 */
#pragma once
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"
#include "notification_log_support.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "platform/locale.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <initializer_list>

// A fresh project, options, grid and column layout for every test, with what creation
// tells the views recorded as texts ("nodes_changed 0 0", "profiles_changed 1", ...).
class CreationTest : public ::testing::Test {
protected:
    void SetUp() override { reset_everything(); }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
        // Entries are separated by "¤"; the first, PVC, is the default material that the tests
        // expect in new nodes.
        najczestsze_wartosci[0] = QString::fromUtf8("PVC¤PE¤kamionka¤");
    }

    // A plain `wezel`, not one from `czysty_wezel()`: fields not set here keep the type's own
    // defaults.
    static wezel node(uint16_t id, const QString &name = QString(), double odl = 0.0)
    {
        wezel w;
        w.id = id;
        w.wez = name;
        w.odl = odl;
        return w;
    }
    // Nodes follow the order of `ids`, so {1, 5, 3} stays unsorted; without ids the profile is
    // empty.
    static odcinek profile(uint16_t idp, const QString &name, std::initializer_list<uint16_t> ids = {})
    {
        odcinek o;
        o.idp = idp;
        o.nazwa = name;
        for (uint16_t id : ids)
            o.wezly.push_back(node(id));
        return o;
    }

    NotificationLog log{{"nodes_changed", "nodes_cleared", "column_colours_changed", "profiles_changed"}};
    // Refers into `log`, which must therefore be declared first; `calls.clear()` empties the log
    // itself.
    QStringList &calls = log.entries;
};
