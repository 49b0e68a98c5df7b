#pragma once

class DXF_Writer;

// The geotechnical sections of the profile being drawn, as soil columns, with their
// legend entries.
void przekroje_geotechniczne(DXF_Writer &w);
