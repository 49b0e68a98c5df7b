/*
 * Walks a calculation scheme, generates an estimate from the same bytes and compares the two. The
 * walk comes from memory and the estimate from a scratch file named in the shared
 * kosztorysy_projektu, so both paths must be set before kosztorysuj runs. Elements and position
 * counts are then matched in order.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "core/records/kosztorysy.h"
#include "costs/kosztorysuj.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/text_file.h"

#include <QTemporaryDir>

#include <cmath>

// The calculation scheme: any text walks to the end and generates an estimate that holds
// exactly the elements of multiplier above 0 of the walk, each with exactly its positions
// of quantity above 0, in order (none dropped in silence).
FuzzViolation check_schemat(const QByteArray &input)
{
    FreshProgramState state;
    const schemat_kosztorysu walk = czytaj_schemat_kosztorysu(platform::ProfileFile::from_bytes(input), "schemat");
    // Checked before the comparison with 0 below, where a NaN would pass for an element to leave
    // out.
    for (const schemat_element &el : walk.elementy) {
        if (!std::isfinite(el.ilosc))
            return QStringLiteral("element %1: multiplier not finite").arg(shown(el.nazwa));
        for (const schemat_pozycja &p : el.pozycje)
            if (!std::isfinite(p.ilosc))
                return QStringLiteral("position %1: quantity not finite").arg(shown(p.tekst));
    }

    // Without a scratch folder or file there is nothing to generate from, so the input counts as
    // passed.
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    kosztorysy_projektu.szablon_kosztorysu = dir.filePath(QStringLiteral("schemat.ini"));
    kosztorysy_projektu.plik_biblioteki = dir.filePath(QStringLiteral("knrw.ini"));
    if (!platform::write_file_bytes(kosztorysy_projektu.szablon_kosztorysu, input))
        return std::nullopt;
    const wynik_kosztorysowania w = kosztorysuj();
    if (!w.wykonano || w.kosztorys < 0)
        return QStringLiteral("an existing scheme generated no estimate");
    const kosztorys &made = kosztorysy_projektu.otwarte_kosztorysy.at(std::size_t(w.kosztorys));
    std::size_t e = 0;
    for (const schemat_element &el : walk.elementy) {
        // A skipped element does not advance e: multipliers 1, 0, 2 are matched with estimate
        // elements 0 and 1.
        if (!(el.ilosc > 0.0))
            continue;
        if (e >= made.elementy.size() || made.elementy[e].opis != el.nazwa)
            return QStringLiteral("element %1 missing from the estimate").arg(shown(el.nazwa));
        std::size_t expected = 0;
        for (const schemat_pozycja &p : el.pozycje)
            expected += p.ilosc > 0.0 ? 1 : 0;
        if (made.elementy[e].pozycje.size() != expected)
            return QStringLiteral("element %1: %2 positions of %3")
                .arg(shown(el.nazwa))
                .arg(made.elementy[e].pozycje.size())
                .arg(expected);
        ++e;
    }
    // The loop finds missing elements; this finds surplus ones after the last match.
    if (e != made.elementy.size())
        return QStringLiteral("the estimate holds %1 elements, the scheme %2").arg(made.elementy.size()).arg(e);
    return std::nullopt;
}
