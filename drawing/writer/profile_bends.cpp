#include "drawing/writer/profile_bends.h"

#include "drawing/writer/dxf_writer.h"

QString linia_jako_luk(DXF_Writer &, Point3D, Point3D, uint16_t, uint8_t, bool, bool, bool) { return {}; }
