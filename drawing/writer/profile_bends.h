#pragma once
#include "geometry/point3d.h"

#include <QString>
#include <cstdint>

class DXF_Writer;

// The segment from p1 to p2 of profile odc_ drawn as a vertical bend (rys_profil: on the
// profile sheet, else on the scheme); returns the BLOCK text it built.
QString linia_jako_luk(DXF_Writer &w, Point3D p1, Point3D p2, uint16_t odc_, uint8_t line_color_idx,
                       bool draw_arrow, bool rys_kote, bool rys_profil);
