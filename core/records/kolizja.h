#pragma once
#include "core/records/sentinels.h"

#include "core/records/entered_text.h"

#include <QString>
#include <cstdint>

// A crossing of the profile by another utility, placed by its reference node id plus a
// signed distance; its chainage is `pikieta_wezla` + `odleglosc`. Element line "ko" + index.
struct kolizja {
    ListText medium;               // medium; for a linked crossing the linked network's name
    ListText opis;                 // label text, may hold "@" placeholders
    ListText nazwa_wezla;          // reference node name as shown in the editor
    uint16_t wezel_id = 0;         // reference node id
    uint16_t kolizja_id = 0;       // id of the crossing within its profile
    uint16_t pol_odcinek_id = 0;   // `idp` of the linked profile, 0 = no link
    uint16_t pol_wezel_id = 0;     // id of the linked node
    double rzedna = 0.0;           // bottom ordinate of the crossing utility, m
    double srednica = 0.0;         // diameter or width d, mm
    double srednica2 = 0.0;        // second dimension D, mm; 0 none
    double wysokosc = 0.0;         // height of the crossing utility
    double pikieta_wezla = 0.0;    // cached chainage of the reference node, m
    double odleglosc = 0.0;        // distance from the reference node, m
    double pol_odleglosc = 0.0;    // distance used in the linked profile, m
    double rzedna_rury = 0.0;      // computed: designed pipe bottom at the crossing
    double zaglebienie = 0.0;      // computed: depth of the crossing below the terrain
    double h_pionowe = clearance_not_computed; // computed: vertical clearance; 11111.0 outside the profile
    double h_netto = clearance_not_computed;   // computed: clearance to the outer wall
    double kat = 90.0;             // crossing angle, degrees
    uint8_t projektowana = 0;      // planned utility
    uint8_t do_usuniecia = 0;      // utility to be removed
    uint8_t priorytet_zaglebienia = 0; // the depth was entered last and rules over the ordinate
    uint8_t automat = 0;           // made by the automatic crossing generation
};

// The blank crossing of the editor: the fields the editor resets take their blank values,
// the others (node name, ids, cached chainage, computed values, flags) keep `previous`'s.
kolizja blank_entry(const kolizja &previous);
