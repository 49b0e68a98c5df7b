#pragma once
#include "global_state_support.h"
#include "qt_gtest_printers.h"

#include "core/columns/column_model.h"
#include "core/creation/creation_hooks.h"
#include "core/helpers/lang_texts.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/objects/pipe_systems.h"
#include "core/recompute/recompute_hooks.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "files/language/caption_table.h"
#include "mainwindow/tabs/profile_tabs_hooks.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QStringList>

// A project of five profiles "p0" .. "p4" (ids 10 .. 14) with fresh options, panel, grid and
// tab state, and hooks that record the calls of the other parts of the window as texts
// ("odcinek_2_panel 0", "koloruj_kolumny", "odswiez_dane 2", ...).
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
        install_recording_hooks();
    }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
    }

    void install_recording_hooks()
    {
        ProfileTabsHooks &h = profile_tabs_hooks();
        h.odcinek_2_panel = [this](int wez) { calls << QStringLiteral("odcinek_2_panel %1").arg(wez); };
        h.sg1SelectCell = [this](int col, int row) { calls << QStringLiteral("sg1SelectCell %1 %2").arg(col).arg(row); };
        h.odswiez_studzienke = [this](uint16_t tab, uint16_t wez) {
            calls << QStringLiteral("odswiez_studzienke %1 %2").arg(tab).arg(wez);
        };
        h.focus_grid = [this] { calls << QStringLiteral("focus_grid"); };
        h.tb_PreviewProfileClick = [this] { calls << QStringLiteral("tb_PreviewProfileClick"); };
        h.tabs_changed = [this] { ++tabs_changed; };
        h.panel_changed = [this] { ++panel_changed; };
        creation_hooks().koloruj_kolumny = [this] { calls << QStringLiteral("koloruj_kolumny"); };
        recompute_hooks().odswiez_dane = [this](uint16_t from, uint16_t to, bool) {
            calls << QStringLiteral("odswiez_dane %1 %2").arg(from).arg(to);
        };
    }

    // The profile names in project order.
    static QStringList names()
    {
        QStringList list;
        for (const odcinek &o : odcinki)
            list << o.nazwa;
        return list;
    }

    QStringList calls;
    int tabs_changed = 0;
    int panel_changed = 0;
    platform::ScopedScriptedUi ui;
};
