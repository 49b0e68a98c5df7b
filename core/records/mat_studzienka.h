#pragma once
#include "core/records/mat_adds.h"
#include "core/records/mat_main.h"
#include "core/records/sentinels.h"

#include <QChar>
#include <QString>
#include <cstdint>

// A manhole or sump type of the project. Dimensions in mm, except `thickness` (wall
// thickness) in tenths of a millimetre. Element line "m_st" + index of section `sumps`.
struct mat_studzienka {
    mat_main dane_glowne;
    mat_adds dane_dodatkowe;
    uint8_t anchor2ground = 0;
    uint8_t without_bottom = 0;
    uint8_t drop = 0;        // has a drop (cascade)
    uint8_t drop_inside = 0; // the drop is inside the manhole
    int8_t max_extension_count = 0;
    uint16_t wysokosc_obliczona = 0; // height computed at refresh, mm
    uint16_t height_all = 0;
    uint16_t diameter = 200;         // 200 when the object file lacks the key
    uint16_t cover_diameter = 0;
    uint16_t cover_height = 0;
    uint16_t cone_height = 0;
    uint16_t thickness = 0;          // 0.1 mm
    uint16_t bottom_thickness = 0;   // `thickness` when the object file lacks the key
    uint16_t filter_diameter = 0;
    uint16_t filter_top_to_pipe_bottom_distance = 0;
    uint16_t drop_diameter = 0;
    int16_t kaskada = 0;             // signed drop-pipe size computed at refresh, 0 none
    int16_t drop_corr_y = 0;
    int16_t height_bottom2inlet = 0;
    int16_t cover_distance_from_border = 0;
    int16_t extension_height = 0;
    int16_t height_above_terrain = 0;
    int16_t korekta_wysokosci = 0;   // lift of the fittings row above the incoming invert, mm
    uint8_t liczba_armatury = 0;     // entries of `fittings`, counted at refresh
    int32_t height_ordinate = 0;
    double rzedna_dna = manhole_bottom_not_computed; // bottom ordinate, m
    QString inlets;         // served nodes: profile `idp`, "|", node `id`
    QString katy_wylotow;   // one more inflow: ordinate (m), diameter (mm) and angle (degrees)
                            // separated by "/"; an empty part takes the bottom, 160, 90
    QString wloty_wezly;    // connected pipes found at refresh: "idp|id" + U+001E each
    QString wloty_katy;     // their angles, "%.0f" + U+001E each
    QString wloty_dna;      // their inverts, "%.4f" + U+001E each
    QString fittings;       // fittings, separated by ";"
    QString wloty_srednice; // their diameters, "%.2f" + U+001E each
    QChar kind = QChar(u'0'); // kind letter s, r, z, n, w; '0' when the key is missing
    uint8_t do_objetosci = 0;    // not yet counted by this run's volume computation
    uint8_t do_odswiezenia2 = 0; // not yet recomputed and drawn in this run
    // Set by the manhole symbol when it draws the node (the drawing writer's pipe trim):
    uint8_t liczba_pol = 0;      // symbol widths by which a pipe stops short of a box-like manhole
    uint16_t przejscie_rury = 0; // kind 'w': a pipe stops one pipe diameter further
    uint32_t flaga_w = 0;        // kind 'w': the manhole is box-like for the trim
    // Written and read by the manhole symbol:
    int8_t extension_count = 0;  // extension rings drawn at the last drawing
};
