/*
 * Builds a fixed project directly in the global state that the node table reads, so tests need no
 * project file. Reset first, then fill: the fill writes into profile 0, which must already exist,
 * and leaves unnamed fields as they were. Neither step refreshes the grid, so a test calls the
 * refresh itself before it reads cells.
 */
#pragma once
// A small sewer profile for the node-table tests, and the reset of everything the node
// table reads. Header only: the logic tests and the window tests both include it.
#include "core/columns/column_model.h"
#include "core/model/project_notifier.h"
#include "core/model/project_state.h"
#include "core/state/form1_state.h"
#include "core/state/option_globals.h"
#include "core/state/sg1_state.h"
#include "core/state/topcje_state.h"
#include "mainwindow/grid/column_layout.h"
#include "mainwindow/grid/node_table.h"
#include "mainwindow/grid/side_panel.h"
#include "mainwindow/startup/state_mirrors.h"

namespace grid_test {

inline void reset_node_table_world()
{
    reset_project_state();
    reset_topcje_state();
    reset_form1_state();
    reset_option_globals();
    reset_column_layout();
    reset_column_layout_state();
    reset_side_panel_state();
    reset_sg1_state();
    sg1_cells.reset(0);
    // Comes after the resets because it derives column positions from the column order. With true
    // as the first argument it would lay out the preview page, where the grid has no columns.
    przypisz_kolumny(false, false);
}

// Nothing is computed here: the caller keeps zag equal to ter minus dno on each side, as in S1,
// where 101.25 - 98.95 = 2.3 on the right.
inline wezel node(const char *name, dwie_wart ter, dwie_wart dno, dwie_wart zag, dwie_wart fi)
{
    wezel w;
    w.wez = QString::fromUtf8(name);
    w.ter = ter;
    w.ter_ef = ter;
    w.dno = dno;
    w.zag = zag;
    w.fi = fi;
    w.terp_ef = ter;
    return w;
}

// Profile 0 "Kanał K1" of four nodes S1..S4, 40.5 + 35.25 + 30 m long, with one pipe
// system, two crossings and one protective tube.
inline void make_sewer_profile()
{
    mat_rura_typosz system;
    system.dane_glowne.nazwa = "PVC SN8";
    system.dane_glowne.indeks = 3;
    system.dane_dodatkowe.kolor = 0x0000FF00; // green
    biezacy_projekt.typoszeregi = {system};

    odcinek &p = odcinki[0];
    p.nazwa = QString::fromUtf8("Kanał K1");
    p.networktype = u'k';
    p.pskala = 1;
    p.pskalax = 500;

    wezel s1 = node("S1", {101.25, 101.25}, {99.0, 98.95}, {2.25, 2.3}, {200, 225});
    s1.id = 1;
    s1.obiekt = "sump";
    s1.mat = "PVC";
    s1.kom = "przy drodze\\Pbudynek";
    s1.lin2 = {100.1, 100.1};
    s1.lin2_ef = s1.lin2;
    s1.dlug = 40.5;
    s1.spad = 0.5;
    s1.szer = {0.9, 0.9};
    s1.flow = 1.2;
    s1.sflow = 3.6;
    s1.wspl = PlanPoint::of(5000.123, 6000.5);
    s1.tidx = 3;
    s1.typosz_idx = 0;
    s1.typosz_idx2 = 0;

    // Terrain not entered: the interpolated terrain shows.
    wezel s2 = node("S2", {0, 0}, {98.75, 98.75}, {2.25, 2.25}, {250, 250});
    s2.id = 2;
    // node() copied the zero terrain into both effective fields, so they are set again; zag agrees
    // with these, 101.0 - 98.75 = 2.25.
    s2.ter_ef = {101.0, 101.0};
    s2.terp_ef = {101.0, 101.0};
    s2.mat = "PVC";
    s2.dlug = 35.25;
    s2.spad = 1.25;
    s2.odl = 40.5;
    s2.kat = 12.3456;
    s2.scale = 250;
    s2.rad = 120.0;
    s2.dlug2 = 35.31;
    s2.wspl = PlanPoint::of(5040.6, 6000.5);

    wezel s3 = node("S3", {100.5, 100.7}, {98.3, 98.3}, {2.2, 2.4}, {250, 250});
    s3.id = 3;
    s3.obiekt = "zasuwa";
    s3.mat = "PE";
    s3.dlug = 30.0;
    s3.spad = -2.0;
    // Running distance from S1: 40.5 + 35.25 = 75.75, and S4 adds 30 to reach 105.75.
    s3.odl = 75.75;
    s3.fi = {250, 250};
    s3.szer = {1.0, 1.2};
    s3.wspl = PlanPoint::of(5075.0, 6010.0);

    wezel s4 = node("S4", {100.4, 100.4}, {97.7, 97.7}, {2.7, 2.7}, {250, 250});
    // No dlug is given, as the last node starts no segment.
    s4.id = 4;
    s4.odl = 105.75;
    s4.flow_przylaczy = 4.0;
    s4.sflow = 7.6;
    s4.wspl = PlanPoint::of(5105.0, 6010.0);

    // The nodes are copied in, so later changes to s1..s4 would not reach the profile.
    p.wezly = {s1, s2, s3, s4};

    kolizja k;
    // Refers to the node's id, not its index; pikieta_wezla repeats that node's odl.
    k.wezel_id = 2;
    k.pikieta_wezla = 40.5;
    k.odleglosc = 10.0;
    p.kolizje = {k, k};
    p.kolizje[1].wezel_id = 3;
    p.kolizje[1].pikieta_wezla = 75.75;
    p.kolizje[1].odleglosc = 5.0;
    oslonowa tube;
    tube.wezel_id = 1;
    tube.dlugosc = 6.0;
    p.oslonowe = {tube};
}

} // namespace grid_test
