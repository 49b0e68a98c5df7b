/*
 * Treats one node record as two separable halves, the node and the segment starting at it, through
 * plain field assignments. When a segment is both moved and read backwards, copy_segment comes
 * first and turn_segment second, since the copy overwrites the slope and plan differences.
 */
#include "core/profile_ops/profile_operations_segment.h"

#include <utility>

void copy_segment(wezel &to, const wezel &from)
{
    to.dlug = from.dlug;
    to.dlug2 = from.dlug2;
    to.spad = from.spad;
    to.mat = from.mat;
    to.fi = from.fi;
    to.szer = from.szer;
    to.rad = from.rad;
    to.rad_h = from.rad_h;
    to.tidx = from.tidx;
    to.typosz_idx = from.typosz_idx;
    to.typosz_idx2 = from.typosz_idx2;
    to.scale = from.scale;
    to.dx = from.dx;
    to.dy = from.dy;
    to.kierunek = from.kierunek;
    to.luk_dx = from.luk_dx;
    to.luk_dy = from.luk_dy;
    to.linia_a = from.linia_a;
    to.objetosci_odcinka = from.objetosci_odcinka;
}

void turn_segment(wezel &w)
{
    w.spad = -w.spad;
    w.dx = -w.dx;
    w.dy = -w.dy;
}

namespace {
void swap_sides(dwie_wart &pair) { std::swap(pair.s1, pair.s2); }
} // namespace

// Applying it twice restores the record, which a double reversal relies on.
void swap_node_sides(wezel &w)
{
    for (dwie_wart *pair : {&w.ter, &w.ter_ef, &w.terp, &w.terp_ef, &w.lin, &w.lin_ef, &w.lin2, &w.lin2_ef,
                            &w.dno, &w.zag, &w.zag_ter, &w.zag_terp})
        swap_sides(*pair);
}
