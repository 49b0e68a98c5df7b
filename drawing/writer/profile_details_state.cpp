/*
 * Holds the vector of leader tops and empties it on reset.
 */
#include "drawing/writer/profile_details_state.h"

std::vector<double> gory_budynkow;

void reset_profile_details_state()
{
    gory_budynkow.clear();
}
