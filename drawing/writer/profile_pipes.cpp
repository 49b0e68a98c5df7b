#include "drawing/writer/profile_pipes.h"

#include "drawing/writer/dxf_writer.h"

void rura_odcinka(DXF_Writer &, uint16_t) {}
