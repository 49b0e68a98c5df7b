#pragma once
#include "core/records/przekroj.h"

#include <QString>
#include <cstdint>

// The computed columns of a cross section's row: its node, and at its place the existing
// terrain, the pipe invert, the trench bottom, and whether it holds soil layers.
struct CrossSectionRow {
    QString wezel;      // the node's name without its first "*", or "nr " and its position
    QString teren;      // `opcja_zaokrag` decimals; "msg_Error" outside the terrain line
    QString dno_rury;   // two decimals; empty off the profile
    QString dno_wykopu; // two decimals; empty where no rule gives it
    QString geo;        // "..." with soil layers, else "+"
    bool node_found = false;
};

// The row of cross section r of profile tab. A section whose node is no longer in the
// profile keeps its node id and cached chainage and gets only its Geo mark; otherwise its
// `pikieta_wezla` takes the node's chainage. Terrain and invert are those of profile tab.
CrossSectionRow wypelnij_przekroj(uint16_t tab, przekroj &r);

// The trench bottom under the segment that starts at node s of profile tab, for the pipe
// invert `dno` there: the invert less the bedding, except under a distribution chamber
// (kind holding the block name of "rozdz"), where a following closing chamber ("zamyk")
// gives the drainage bed under the pipe and a following collecting chamber ("zbier") one
// metre below the invert; none when the chamber is followed by neither, or s has no next.
bool dno_wykopu(uint16_t tab, int32_t s, double dno, double *out);
