/*
 * Finds positions without a price with three tests, each built on the one before: component,
 * position, whole estimate. The position test reads totals kept in the record and computes none,
 * so they must be up to date before the call. The remaining functions give the texts for the mark
 * and the summary line.
 */
#include "core/records/pozycje_bez_ceny.h"

#include "core/helpers/lang_texts.h"
#include "core/helpers/pattern_format.h"

#include <cmath>

bool skladnik_bez_ceny(const koszt_material &m)
{
    const bool counts = m.rodzaj == u'r' || m.rodzaj == u'm' || m.rodzaj == u's';
    const bool used = m.naklad != 0.0 || !m.tekst2.isEmpty();
    return counts && used && m.cena == 0;
}

bool pozycja_bez_ceny(const koszt_pozycja &p)
{
    const koszt_wartosc &w = p.wartosc;
    if (w.wart_netto != 0)
        return false;
    // The sum is rounded, not each part, so a remainder such as 0.3 + 0.1 still counts as 0.
    if (std::rint(w.razem_r + w.razem_m + w.razem_s) == 0)
        return true;
    for (const koszt_material &m : p.materialy)
        if (skladnik_bez_ceny(m))
            return true;
    return false;
}

int liczba_pozycji_bez_ceny(const kosztorys &k)
{
    int n = 0;
    for (const koszt_element &el : k.elementy)
        for (const koszt_pozycja &p : el.pozycje)
            n += pozycja_bez_ceny(p) ? 1 : 0;
    return n;
}

QString znak_pozycji_bez_ceny() { return read_lang_msg(QStringLiteral("msg_CalcUnpricedMark"), QStringLiteral("bez ceny")); }

QString tekst_pozycji_bez_ceny(int n)
{
    if (n <= 0)
        return QString();
    // Polish counts: 1 pozycja, 2-4 (but not 12-14) pozycje, otherwise pozycji.
    const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
    // 1 is tested first; 22 ends in 2 and is few, while 12 falls in the excluded range and, like
    // 21, takes the last form.
    const QString text = n == 1 ? read_lang_msg(QStringLiteral("msg_CalcUnpricedOne"), QStringLiteral("%d pozycja bez ceny"))
                         : few  ? read_lang_msg(QStringLiteral("msg_CalcUnpricedFew"), QStringLiteral("%d pozycje bez ceny"))
                                : read_lang_msg(QStringLiteral("msg_CalcUnpricedMany"), QStringLiteral("%d pozycji bez ceny"));
    return format_pattern(text, {double(n)});
}
