#pragma once
#include "core/creation/node_creation.h"
#include "core/model/odcinek.h"
#include "core/records/mat_studzienka.h"

// The sewer profile the annotation tests place their entries on: `nodes` nodes (ids 1..,
// names "S1".., 50 m segments from chainage 100, terrain 102 falling by 1 m and invert
// 100 falling by 0.5 m per node, the invert kept as entered).
inline odcinek placed_profile(int nodes = 3)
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

// A manhole of the project's list: its name, inner diameter (mm) and bottom ordinate
// (not computed, so unattached, unless given).
inline mat_studzienka listed_manhole(const char *name, uint16_t diameter,
                                     double bottom = manhole_bottom_not_computed)
{
    mat_studzienka s;
    s.dane_glowne.nazwa = QString::fromUtf8(name);
    s.diameter = diameter;
    s.rzedna_dna = bottom;
    return s;
}
