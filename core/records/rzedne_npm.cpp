/*
 * Makes a blank ordinate from the defaults, so a field added to the record is not carried over
 * unless copied here.
 */
#include "core/records/rzedne_npm.h"

rzedne_npm blank_entry(const rzedne_npm &previous)
{
    rzedne_npm r;
    r.pikieta_wezla = previous.pikieta_wezla;
    return r;
}
