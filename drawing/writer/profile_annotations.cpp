#include "drawing/writer/profile_annotations.h"

#include "drawing/writer/dxf_writer.h"

void granice(DXF_Writer &, const granica_opis &, uint16_t) {}

void kolizje(DXF_Writer &, float, float, double, double, uint16_t, uint16_t, bool) {}

void opisy_terenu(DXF_Writer &, const teren_opis &, uint16_t) {}

void oslonowe(DXF_Writer &, const oslonowa &, double, uint16_t) {}

void poziom_wody(DXF_Writer &, Point3D, bool) {}
