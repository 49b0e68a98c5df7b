#include "drawing/writer/dxf_writer.h"

void DXF_Writer::budynek(uint16_t, uint16_t, bool, bool) {}
