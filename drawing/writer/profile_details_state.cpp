#include "drawing/writer/profile_details_state.h"

uint8_t tryb_jednej_linii = 0;
std::vector<uint8_t> budynki_narysowane;

void reset_profile_details_state()
{
    tryb_jednej_linii = 0;
    budynki_narysowane.clear();
}
