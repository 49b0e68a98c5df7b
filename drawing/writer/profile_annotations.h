#pragma once
#include "geometry/point3d.h"

#include <cstdint>

class DXF_Writer;
struct granica_opis;
struct oslonowa;
struct teren_opis;

// The annotations of a profile drawn on its sheet: plot boundaries, crossings, terrain
// descriptions, protective tubes and the groundwater symbol.

// Plot boundary gro_ of profile nr_tab.
void granice(DXF_Writer &w, const granica_opis &gro_, uint16_t nr_tab);
// Crossing nr of profile nr_tab; (wspl_x, wspl_y) is the sheet point of its bottom.
void kolizje(DXF_Writer &w, float wspl_x, float wspl_y, double rzedna, double fi, uint16_t nr, uint16_t nr_tab,
             bool old);
// Terrain description nr_teo of the profile being drawn.
void opisy_terenu(DXF_Writer &w, const teren_opis &teo_, uint16_t nr_teo);
// Protective tube nr_osl of the profile being drawn; poziom is the comparison level, m.
void oslonowe(DXF_Writer &w, const oslonowa &osl_, double poziom, uint16_t nr_osl);
// The groundwater symbol with its tip at baza.
void poziom_wody(DXF_Writer &w, Point3D baza, bool z_ogonkiem);
