#pragma once
#include "drawing/writer/drawing_inputs.h"
#include "geometry/point3d.h"

#include <cstdint>

// The network scheme: every drawn profile as a chain of straight segments in plan, the
// profiles of one network type joined at their shared node names.

// What the walk of one profile hands the drawing of one node: the node's position, the
// next node's position, where the pipe starts and ends between the node symbols, the
// shortening lengths at both ends (metres) and the direction of the segment (degrees).
struct schemat_krok {
    uint16_t profil = 0;
    uint16_t wezel = 0;      // index of the node being drawn
    Point3D P_i;             // its scheme position
    Point3D P_n;             // the next node's position; the node's own without a next node
    Point3D q1;              // pipe start
    Point3D q2;              // pipe end (only with a next node)
    double t0 = 0.0;         // shortening at the node
    double t1 = 0.0;         // shortening at the next node
    double a = 0.0;          // direction of the segment
    bool naprzod = true;     // walked from node 0 towards the last node
    bool ma_nastepny = false; // a next node exists
    bool pierwszy = false;   // the profile's first drawn segment
};

// Places the profiles of `in` on the scheme without writing a drawing, and hands back the
// layout, for the caller to keep: the nodes' scheme positions (drawing units at the
// scheme's scale) and directions among it, as a drawing of the scheme view lays them out;
// the exports read them from the nodes (`dx`, `dy`, `kierunek`) once they are kept. The
// profiles' lengths (`dlugosc`, which tell the profiles placed) and the nodes' chainages
// are taken as they stand: the caller works them out before.
[[nodiscard]] SchemeLayout oblicz_pozycje_schematu(const DrawingInputs &in);

