#include "drawing/writer/profile_descriptions.h"

#include "drawing/writer/dxf_writer.h"

void opisy_wezlow(DXF_Writer &) {}

void rozmiesc_teksty(DXF_Writer &) {}
