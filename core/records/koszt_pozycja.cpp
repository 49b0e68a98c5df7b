/*
 * Composes a position's reference text from the first source that applies, where table number 0
 * means no catalogue table.
 */
#include "core/records/koszt_pozycja.h"

#include "platform/number_format.h"

QString koszt_zwroc_knr(const koszt_pozycja &poz_)
{
    // Table 101, column 2 and row 3 give "0101-0203", with no separator between column and row.
    if (poz_.kat_tab != 0)
        return poz_.kat_nazwa + QLatin1Char(' ') + poz_.kat_nr + QLatin1Char(' ')
               + platform::format_padded(poz_.kat_tab, 4) + QLatin1Char('-') + platform::format_padded(poz_.kat_kol, 2)
               + platform::format_padded(poz_.kat_wer, 2);
    if (!poz_.knr_nr.isEmpty())
        return poz_.knr_nr;
    return poz_.kat_nazwa;
}
