// Where the node loop of the profile sheet hands a node to the symbol routines. The
// symbols are drawn by their own routines; until they are built these calls draw nothing.
#include "drawing/writer/dxf_writer.h"

#include "core/model/project_state.h"
#include "drawing/writer/profile_details_state.h"
#include "drawing/writer/profile_sheet.h"
#include "drawing/writer/writer_state.h"

void DXF_Writer::rysuj_zbiornik_wezla(uint16_t) {}

void DXF_Writer::rysuj_symbol_obiektu(uint16_t) {}

void DXF_Writer::nadbudowa_komory(uint16_t, double, double, double, double, double) {}

void DXF_Writer::rysuj_zasuwe(double, double, uint16_t) {}

void DXF_Writer::rysuj_armature_wezla(uint16_t, double) {}
