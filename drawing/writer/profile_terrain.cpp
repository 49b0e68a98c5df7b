#include "drawing/writer/profile_terrain.h"

#include "drawing/writer/dxf_writer.h"
#include "drawing/writer/profile_sheet.h"

void rysuj_teren(DXF_Writer &, uint8_t) { teren_roboczy.clear(); }

void kreskuj_teren(DXF_Writer &) {}

void rowek(DXF_Writer &, uint16_t) {}
