/*
 * Keeps the drawing state shared within one profile, and treats a profile index past the end of
 * odcinki as not drawn.
 */
#include "drawing/writer/symbol_state.h"

#include "core/model/project_state.h"
#include "drawing/writer/profile_sheet.h"

uint8_t tryb_jednej_linii = 0;
double gora_budynku = 0.0;

bool klasa_wlaczona(int klasa, uint16_t tab) { return tab < odcinki.size() && klasa_wlaczona(klasa, odcinki[tab]); }

void reset_symbol_state()
{
    tryb_jednej_linii = 0;
    gora_budynku = 0.0;
}
