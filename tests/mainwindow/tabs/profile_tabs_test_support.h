#pragma once
#include "global_state_support.h"
#include "notification_log_support.h"
#include "qt_gtest_printers.h"

#include "core/columns/column_model.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QStringList>

// A project of five profiles "p0" .. "p4" (ids 10 .. 14) with fresh options, panel, grid and
// tab state, and what the tabs and panels tell the views recorded as texts
// ("side_panel_changed", "column_colours_changed", "nodes_changed 2 1", ...); the tab bar's
// and the profile panel's notices are counted apart.
class ProfileTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_everything();
        odcinki.clear();
        for (int i = 0; i < 5; ++i) {
            odcinek o;
            o.idp = uint16_t(10 + i);
            o.nazwa = QStringLiteral("p%1").arg(i);
            odcinki.push_back(o);
        }
        QObject::connect(&project_notifier(), &ProjectNotifier::tab_bar_changed, &log, [this] { ++tabs_changed; });
        QObject::connect(&project_notifier(), &ProjectNotifier::profile_panel_changed, &log,
                         [this] { ++panel_changed; });
    }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
    }

    // The profile names in project order.
    static QStringList names()
    {
        QStringList list;
        for (const odcinek &o : odcinki)
            list << o.nazwa;
        return list;
    }

    NotificationLog log{{"nodes_changed", "column_colours_changed", "grid_changed", "side_panel_changed"}};
    QStringList &calls = log.entries;
    int tabs_changed = 0;
    int panel_changed = 0;
    platform::ScopedScriptedUi ui;
};
