/*
 * Blanks a copy of the previous crossing field by field, so a field added to the record is carried
 * over unless it is also reset here.
 */
#include "core/records/kolizja.h"

kolizja blank_entry(const kolizja &previous)
{
    kolizja k = previous;
    k.medium.clear();
    k.opis.clear();
    k.wezel_id = 0;
    k.pol_odcinek_id = 0;
    k.pol_wezel_id = 0;
    k.rzedna = 0.0;
    k.srednica = 0.0;
    k.srednica2 = 0.0;
    k.wysokosc = 0.0;
    k.odleglosc = 0.0;
    k.pol_odleglosc = 0.0;
    k.kat = 90.0;
    k.priorytet_zaglebienia = 0;
    k.automat = 0;
    return k;
}
