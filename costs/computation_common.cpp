/*
 * Turns computed amounts into the 32-bit fields of the estimate records and words the message for
 * one that does not fit. Each conversion carries a CostPlace; a failed one throws it inside
 * AmountOutOfRange, and the same place later selects the names for amount_out_of_range_text. The
 * net value must be set before VAT and gross, which are derived from it.
 */
#include "costs/computation_common.h"

#include "core/helpers/lang_texts.h"
#include "costs/cost_rounding.h"

#include <QStringList>

int32_t fit_int32(long double x, const CostPlace &place)
{
    // to_int32 cuts off a fraction, so an amount that needs rounding must be rounded before it
    // comes here.
    const auto value = to_int32(x);
    if (!value)
        throw AmountOutOfRange{place};
    return *value;
}

void set_vat_and_gross(koszt_wartosc &v, uint8_t n_vat, const CostPlace &place)
{
    // Rounded once: the gross value is the net value plus the VAT as shown, to the grosz.
    v.vat = fit_int32(Round(n_vat * static_cast<long double>(v.netto) / 100.0L), place);
    // Net 1050 at 23 percent gives 241.5, so VAT 242 and gross 1292. The sum is formed in long
    // double, so it cannot overflow int32_t before the range check.
    v.brutto = fit_int32(static_cast<long double>(v.netto) + v.vat, place);
}

namespace {
QString named(const QString &what, int index, const QString &name)
{
    QString text = what + QLatin1Char(' ') + QString::number(index + 1);
    if (!name.isEmpty())
        text += QStringLiteral(" \"") + name + QLatin1Char('"');
    return text;
}
} // namespace

QString amount_out_of_range_text(const std::vector<kosztorys> &estimates, const CostPlace &place)
{
    QStringList where;
    // Each level is looked up only inside a valid one above it; an index of -1 or past the end
    // leaves out that name and the deeper ones.
    if (place.estimate >= 0 && place.estimate < int(estimates.size())) {
        const kosztorys &e = estimates[std::size_t(place.estimate)];
        where << named(read_lang_msg(QStringLiteral("msg_CalcOverflowEstimate"), QStringLiteral("kosztorys")),
                       place.estimate, e.dane.inwestor);
        if (place.element >= 0 && place.element < int(e.elementy.size())) {
            const koszt_element &l = e.elementy[std::size_t(place.element)];
            where << named(read_lang_msg(QStringLiteral("msg_CalcOverflowElement"), QStringLiteral("element")),
                           place.element, l.opis);
            if (place.position >= 0 && place.position < int(l.pozycje.size()))
                where << named(read_lang_msg(QStringLiteral("msg_CalcOverflowPosition"), QStringLiteral("pozycja")),
                               place.position, l.pozycje[std::size_t(place.position)].opis);
        }
    }
    QString text = read_lang_msg(QStringLiteral("msg_CalcOverflow"),
                                 QStringLiteral("Kwota przekracza zakres 21 474 836,47; wartości nie przeliczono."));
    if (!where.isEmpty())
        text += QLatin1Char('\n') + where.join(QStringLiteral(", "));
    return text;
}
