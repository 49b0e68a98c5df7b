#include "drawing/writer/profile_details_state.h"

std::vector<uint8_t> budynki_narysowane;

void reset_profile_details_state()
{
    budynki_narysowane.clear();
}
