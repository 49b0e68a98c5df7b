#include "drawing/writer/profile_user_lines.h"

#include "drawing/writer/dxf_writer.h"

void linie_uzytkownika(DXF_Writer &) {}
