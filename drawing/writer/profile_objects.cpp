#include "drawing/writer/profile_objects.h"

#include "drawing/writer/dxf_writer.h"

void petla_wezlow(DXF_Writer &) {}

void obiekt_wezla(DXF_Writer &, uint16_t) {}
