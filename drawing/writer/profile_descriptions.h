#pragma once

class DXF_Writer;

// The node descriptions of the profile being drawn, collected into lista_tekstow.
void opisy_wezlow(DXF_Writer &w);
// After the last profile: every collected text sorted, spread apart and written with its
// leader line.
void rozmiesc_teksty(DXF_Writer &w);
