/*
 * Holds the cost globals and their common reset; a global added here keeps its old value unless
 * the reset clears it too.
 */
#include "core/records/kosztorysy.h"

kosztorysy kosztorysy_projektu;
uint16_t biezacy_kosztorys = 0;
std::vector<koszt_element> super_elementy;
std::vector<koszt_pozycja> biblioteka_knr;
koszt_pozycja edytowana_pozycja;
QString plik_rms;
QByteArray plik_rms_skrot;

void reset_kosztorysy_projektu()
{
    // This also empties the list of open estimates, so index 0 names no estimate until one is
    // added.
    kosztorysy_projektu = kosztorysy{};
    biezacy_kosztorys = 0;
    super_elementy.clear();
    biblioteka_knr.clear();
    edytowana_pozycja = koszt_pozycja{};
    plik_rms.clear();
    plik_rms_skrot.clear();
}
