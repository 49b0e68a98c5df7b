#pragma once
#include "core/state/option_test_support.h" // readable QString in failures
#include "global_state_support.h"

#include "core/columns/column_model.h"
#include "core/model/error_list.h"
#include "core/model/project_state.h"
#include "core/recompute/terrain_lines.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/topcje_state.h"
#include "core/state/traport_state.h"
#include "platform/locale.h"
#include "platform/rounding.h"
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

// A fresh project and options for every earthwork test, with bedding 0.1 m and surround
// 0.3 m; profiles are built from node values as a recomputation leaves them.
class EarthworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        reset_everything();
        opcja_podsypka = 0.1;
        opcja_obsypka = 0.3;
    }
    void TearDown() override { reset_everything(); }

    static void reset_everything()
    {
        reset_global_state();
    }

    // A node at chainage odl with level existing terrain, inverts, diameter (mm) and trench
    // width at the top and the bottom (m); no design terrain.
    static wezel make_node(double odl, double ter, double dno, double fi = 200.0, double szer_top = 1.0,
                           double szer_bottom = 1.0)
    {
        wezel w;
        w.odl = odl;
        w.ter = w.ter_ef = {ter, ter};
        w.terp = w.terp_ef = {double(opcja_zero), double(opcja_zero)};
        w.dno = {dno, dno};
        w.zag = w.zag_ter = {ter - dno, ter - dno};
        w.fi = {fi, fi};
        w.szer = {szer_top, szer_bottom};
        return w;
    }

    // Profile p made of the nodes: ids from 1, lengths and slopes from the chainages and
    // inverts, as the recomputation leaves them.
    static odcinek &set_nodes(std::size_t p, std::initializer_list<wezel> nodes)
    {
        return set_nodes(p, std::vector<wezel>(nodes));
    }
    static odcinek &set_nodes(std::size_t p, std::vector<wezel> nodes)
    {
        while (odcinki.size() <= p)
            odcinki.emplace_back();
        odcinek &o = odcinki[p];
        o.idp = static_cast<uint16_t>(p + 1);
        o.wezly = std::move(nodes);
        for (std::size_t i = 0; i < o.wezly.size(); ++i) {
            wezel &w = o.wezly[i];
            w.id = static_cast<uint16_t>(i + 1);
            if (i + 1 < o.wezly.size()) {
                const wezel &next = o.wezly[i + 1];
                w.dlug = next.odl - w.odl;
                w.spad = w.dlug > 0.0 ? (w.dno.s2 - next.dno.s1) / w.dlug * 100.0 : 0.0;
            }
        }
        return o;
    }

    // An extra ordinate of line `linia` at chainage odl of profile p (placed from node 0).
    static void add_ordinate(std::size_t p, uint8_t linia, double odl, double value)
    {
        rzedne_npm r;
        r.linia = linia;
        r.wezel_id = odcinki[p].wezly.front().id;
        r.pikieta_wezla = odcinki[p].wezly.front().odl;
        r.odleglosc = odl - r.pikieta_wezla;
        r.rzedna1 = r.rzedna2 = value;
        odcinki[p].rzedne.push_back(r);
    }

    // The terrain lines the volume computation reads, as the statistics prepare them.
    static void prepare_lines(uint16_t p)
    {
        przygotuj_linie_terenu(p, line_mode::existing_terrain);
        przygotuj_linie_terenu(p, line_mode::design_terrain);
    }

    static double q(std::size_t node, std::size_t s, std::size_t p = 0)
    {
        const wezel &w = odcinki[p].wezly[node]; // reads an unused slot as 0
        return w.objetosci_odcinka[s];
    }
    static double total(std::size_t s, std::size_t p = 0) { return odcinki[p].objetosci[s]; }

    platform::ScopedScriptedUi ui;
};
