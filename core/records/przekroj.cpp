/*
 * Makes a blank section from a full copy of the previous one, so a field added to the record
 * carries over unless reset here.
 */
#include "core/records/przekroj.h"

przekroj blank_entry(const przekroj &previous)
{
    przekroj p = previous;
    p.nazwa.clear();
    p.wezel_id = 0;
    p.odleglosc = 0.0;
    p.woda = groundwater_not_given;
    return p;
}
