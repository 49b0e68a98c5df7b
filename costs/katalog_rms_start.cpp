/*
 * Fills the price catalogue from the options' file, only while it is empty.
 */
#include "core/records/kosztorysy.h"
#include "costs/katalog_rms.h"

#include <QFileInfo>

bool wczytaj_katalog_gdy_pusty()
{
    const QString &plik = kosztorysy_projektu.plik_katalogu;
    // A missing file ends here silently; koszt_czytaj_katalog_rms would report it.
    if (!kosztorysy_projektu.katalog_rms.empty() || plik.isEmpty() || !QFileInfo(plik).isFile())
        return false;
    return koszt_czytaj_katalog_rms(plik, false);
}
