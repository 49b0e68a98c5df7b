#pragma once
#include "core/model/record_compare_support.h"
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"
#include "notification_log_support.h"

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
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <initializer_list>

// A fresh project, options, panel, grid and column layout for every test of the profile
// operations; messages go to a scripted user interface, and what the operations tell the
// views is recorded as texts ("profiles_changed 1", "nodes_changed 0 1", ...).
class ProfileOpsTest : public ::testing::Test {
protected:
    void SetUp() override { reset_everything(); }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
    }

    // A node of a level pipe: terrain and invert entered on both sides, segment length
    // `dlug` and slope `spad` (%).
    static wezel node(uint16_t id, const QString &name, double dlug = 0.0, double spad = 0.0)
    {
        wezel w;
        w.id = id;
        w.wez = name;
        w.dlug = dlug;
        w.spad = spad;
        w.ter = w.ter_ef = {102.0, 102.0};
        w.dno = {100.0, 100.0};
        w.fi = {200.0, 200.0};
        return w;
    }

    // Profile `p` (made when missing) with the nodes, chainages following the lengths.
    static odcinek &set_profile(std::size_t p, const QString &name, uint16_t idp, std::initializer_list<wezel> nodes)
    {
        while (odcinki.size() <= p)
            odcinki.emplace_back();
        odcinek &o = odcinki[p];
        o.nazwa = name;
        o.idp = idp;
        o.wezly.assign(nodes.begin(), nodes.end());
        double odl = 0.0;
        for (wezel &w : o.wezly) {
            w.odl = odl;
            odl += w.dlug;
        }
        return o;
    }

    // Node names of profile p, joined by spaces.
    static QString names(std::size_t p)
    {
        QStringList out;
        for (const wezel &w : odcinki[p].wezly)
            out << w.wez;
        return out.join(' ');
    }
    static QString profile_names()
    {
        QStringList out;
        for (const odcinek &o : odcinki)
            out << o.nazwa;
        return out.join(' ');
    }

    static ProjectSnapshot snapshot() { return {odcinki, biezacy_projekt}; }

    static kolizja crossing(uint16_t node_id, double odleglosc)
    {
        kolizja k;
        k.wezel_id = node_id;
        k.odleglosc = odleglosc;
        return k;
    }

    platform::ScopedScriptedUi ui;
    NotificationLog log{{"profiles_changed", "column_colours_changed", "tab_names_changed", "nodes_changed"}};
    QStringList &calls = log.entries;
};
