#pragma once
#include "core/records/dwie_wart.h"
#include "core/model/node_name.h"
#include "core/records/earthwork_slots.h"
#include "core/records/plan_point.h"

#include <QString>
#include <cstdint>

// One node and the pipe segment that starts at it (the segment to the next node is
// stored at its start node). Fields marked "stored" have a node-column line of the same
// key in the project file; the others are computed or scratch.
// A default node has every number 0 and every text empty, and -1 in the index fields;
// the empty node of the editor (with `opcja_zero` in the terrain and line fields) is
// made by the node-creation code. The fields go from the widest to the narrowest, so that
// the record, held once per node, carries no padding. Values that only one drawing or one
// operation needs (the drawing positions of a segment's line, the scheme's node labels,
// scratch values) are kept by that drawing or operation, not here.
struct wezel {
    dwie_wart lin;                // stored; line 1 as entered
    dwie_wart lin2;               // stored; line 2 as entered
    dwie_wart ter;                // stored; existing terrain as entered
    dwie_wart ter_ef;             // existing terrain in effect
    dwie_wart terp;               // stored; design terrain as entered
    dwie_wart terp_ef;            // design terrain in effect
    dwie_wart dno;                // stored; pipe invert before and after the node
    dwie_wart zag;                // stored; depth shown in the grid
    dwie_wart zag_ter;            // depth below the existing terrain
    dwie_wart zag_terp;           // depth below the design terrain
    dwie_wart fi;                 // stored; pipe diameter, mm
    dwie_wart lin_ef;             // line 1 in effect
    dwie_wart lin2_ef;            // line 2 in effect
    dwie_wart szer;               // stored; trench width, m
    double flow = 0.0;            // stored; inflow entered at the node, m3/h
    double flow_przylaczy = 0.0;  // flow added from joined profiles, m3/h
    double dlug = 0.0;            // stored; segment length, m
    double dlug2 = 0.0;           // vertical bend arc length of the segment, 0 without a bend, m
    double spad = 0.0;            // stored; slope of the segment, %
    double odl = 0.0;             // stored; chainage from the profile start, m
    double kat = 0.0;             // stored; deflection angle, degrees
    double sflow = 0.0;           // stored; summed flow, m3/h
    double user1 = 0.0;           // value of the user formula column
    double rad = 0.0;             // stored; vertical bend radius, m
    double rad_h = 0.0;           // stored; horizontal bend radius, m
    double dx = 0.0;              // x difference of the segment (after a scheme drawing: scheme x)
    double dy = 0.0;              // y difference of the segment (after a scheme drawing: scheme y)
    double kierunek = 0.0;        // direction of the segment, degrees
    double dno_min = 0.0;         // lowest manhole bottom at the node, 0 = none
    PlanPoint wspl;               // stored as `wsplx` and `wsply`; the point in plan, whole or not
    double luk_dx = 0.0;          // bend arc centre offset from the node along the chainage, m
    double luk_dy = 0.0;          // bend arc centre height above `dno`.s2, m
    double linia_a = 0.0;         // drawing length per metre of chainage of the segment
    double linia_b = 0.0;         // drawing position of the node within its profile
    segment_earthwork objetosci_odcinka{}; // earthwork of the segment, by `slot`
    QString mat;                  // stored; material
    QString obiekt;               // stored; object kind text
    QString kom;                  // stored; comment ("\P" for a line break in the file)
    NodeName wez;                 // stored; node name, may be empty
    QString var;                  // stored; object variables, first set
    QString var2;                 // stored; object variables, second set
    int32_t typosz_idx = -1;      // index in the project's pipe systems, -1 none
    int32_t typosz_idx2 = -1;     // second pipe-system index, -1 none
    int32_t scale = 0;            // stored; X-scale denominator, 0 = the profile's or drawing's
    uint16_t id = 0;              // stored; stable id within the profile
    uint16_t liczba_nadbudow = 0; // extension rings counted by the drawing writer
    int16_t tidx = -1;            // stored; pipe-system id of the segment, -1 none
    int16_t obiekt_idx = -1;      // index of the node's tank or manhole, -1 none
    uint8_t pompa = 0;            // a pump station lies at the node
    uint8_t trojnik_policzony = 0; // the node's tee is already in the bill of materials
};

// A large network holds hundreds of thousands of nodes, and this record is most of the
// memory an open project takes (the goal: at most 1 kB per node at the peak of opening
// one). A field added here costs its bytes once per node: keep values that one drawing
// or one operation needs beside the nodes, held by that drawing or operation.
static_assert(sizeof(wezel) <= 648, "the node record grew: see the comment above");
