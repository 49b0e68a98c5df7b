/*
 * Starts from a default record, so a field added later comes out blank.
 */
#include "core/records/granica_opis.h"

granica_opis blank_entry(const granica_opis &previous)
{
    granica_opis g;
    g.pikieta_wezla = previous.pikieta_wezla;
    return g;
}
