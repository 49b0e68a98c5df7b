#include "drawing/writer/profile_soil.h"

#include "drawing/writer/dxf_writer.h"

void przekroje_geotechniczne(DXF_Writer &) {}
