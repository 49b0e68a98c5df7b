#pragma once
#include "core/records/entered_text.h"
#include "core/model/crossing_list.h"
#include "core/model/owned_cache.h"
#include "core/model/wezel.h"
#include "core/records/earthwork_slots.h"
#include "core/records/granica_opis.h"
#include "core/records/kolizja.h"
#include "core/records/mat_osadnik.h"
#include "core/records/mat_stat.h"
#include "core/records/network_types.h"
#include "core/records/oslonowa.h"
#include "core/records/przekroj.h"
#include "core/records/rzedne_npm.h"
#include "core/records/teren.h"
#include "core/records/teren_opis.h"
#include "core/records/opis_wezla_schematu.h"

#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

struct RecomputeMemory; // core/recompute/recompute_memory.h
struct StandingPicture; // core/editing/node_changes.cpp

// One profile: a chain of nodes with its annotations. Fields marked "stored" are keys of
// the profile's section in the project file; the others are computed or scratch.
// Copying a profile copies its arrays, not its caches; callers that must not share nodes
// or annotations clear them.
struct odcinek {
    ProfileName nazwa;               // stored; profile name shown on its tab (rule: its class)
    QString lista_schematu;          // scratch of the scheme layout: joined node names
    QString lista_robocza;           // scratch of the automatic crossings: ids joined by U+00A4
    double startX = 0.0;             // stored; scheme start point X
    double startY = 0.0;             // stored; scheme start point Y
    double startAngle = 0.0;         // stored; scheme start angle, degrees
    int32_t pskalax = 0;             // stored; custom X-scale denominator (with `pskala`)
    double wsp_x_rysunku = 0.0;      // horizontal drawing factor, set by the drawing writer
    double poziom_wart = 0.0;        // stored; comparison level, m above datum (with `poziom`)
    double dlugosc = 0.0;            // profile length, m
    double dlugosc_skala = 0.0;      // profile length with the X scale applied
    double przesuniecie_x = 0.0;     // horizontal offset of the profile in the drawing
    double objetosc_osadnikow = 0.0; // volume of the profile's tank-like objects
    double objetosc_wykopu_osadnikow = 0.0; // their excavation volume
    uint8_t poziom = 0;              // stored; custom comparison level on
    uint8_t pskala = 0;              // stored; custom X scale on
    uint8_t rysuj = 1;               // stored; profile included in the drawing
    uint8_t rownol = 0;              // stored; pipe laid parallel to the terrain
    uint8_t pl2r_wart = 1;           // stored; flow direction left to right
    uint8_t pl2r = 0;                // stored and copied; no computation reads it
    uint8_t przeplywy_gotowe = 0;    // flows already summed in the current flow pass
    uint8_t kierunek_sumowania = 0;  // summation direction
    uint8_t przed_importem = 0;      // profile belongs to the project (not made by an import)
    uint8_t zmieniony = 0;           // a dependent column was edited
    uint8_t stala = 2;               // stored; kept quantity: 0 invert, 1 depth, 2 slope, 3 all
    uint8_t stala_odleglosci = 0;    // stored; kept distance: 0 segment length, 1 chainage
    uint8_t rzedna = 0;              // stored; pipe-ordinate reference: 0 bottom, 1 axis, 2 top
    uint8_t w_schemacie = 0;         // already placed in the scheme layout
    int16_t kierunek_schematu = 1;   // the scheme walked it from node 0 (1) or from its last node (-1)
    double zaglebienie_maks = 0.0;   // statistics of the profile
    double zaglebienie_min = 0.0;
    double spadek_maks = 0.0;
    double spadek_min = 0.0;
    double dlugosc_pikietazu = 0.0;
    double ilosc_odcinkow = 0.0;
    double odcinek_maks = 0.0;
    double nr_zaglebienia_maks = 0.0;
    double nr_zaglebienia_min = 0.0;
    double nr_spadku_maks = 0.0;
    double nr_spadku_min = 0.0;
    double nr_odcinka_maks = 0.0;
    std::vector<rzedne_npm> rzedne;      // stored as lines "rz" + index
    std::vector<wezel> wezly;            // node i is grid row i + 2
    opisy_wezlow_schematu opisy_schematu; // what the scheme layout gathered at each node, by node id
    std::vector<oslonowa> oslonowe;      // stored as lines "ro" + index
    CrossingList kolizje;                // stored as lines "ko" + index
    std::vector<przekroj> przekroje;     // stored as lines "pr" + index
    std::vector<mat_stat> materialy;     // bill of materials of the profile
    std::vector<mat_stat> materialy2;    // second material list of the profile
    std::vector<mat_osadnik> osadniki;   // stored as lines "m_os" + index
    std::vector<teren_opis> opisy_terenu; // stored as lines "te" + index
    uint8_t domysl_typ_kresk = 0;        // stored; index into `rodzaje_kreskowania`
    uint8_t lines_let_go = 0;            // kept lines let go, built again when read (kept_lines.h)
    std::vector<granica_opis> granice;   // stored as lines "gr" + index
    std::vector<teren> linia_terenu;     // prepared existing-terrain line
    std::vector<teren> linia_terenu_proj; // prepared design-terrain line
    std::vector<teren> linia1;           // prepared line 1
    std::vector<teren> linia2;           // prepared line 2
    uint16_t idp = 0;                    // stored; stable profile id
    int16_t wezel_schematu = -1;         // node at which the profile joins the scheme, -1 none
    // The id of the outlet node whose invert the profile it joins placed at the last pass
    // over the networks, which the recomputation keeps (flow_join_adjustment.h); -1 none.
    int32_t placed_outlet_id = -1;
    int8_t main_typosz_id = -1;          // stored; default pipe-system id, -1 none
    earthwork_values objetosci{};        // earthwork totals, by `slot`
    QChar networktype = QChar(default_network_letter); // stored; network type letter
    // What the recomputation and a cell edit keep of this profile from one edit to the next,
    // made for the profile edited and given up when another is: none in a copy of it.
    OwnedCache<RecomputeMemory> recompute_memory;
    OwnedCache<StandingPicture> standing_picture;
};

// Drops what the computations keep of profile o: one put aside, which no edit reaches.
inline void drop_caches(odcinek &o)
{
    o.recompute_memory.drop();
    o.standing_picture.drop();
}
