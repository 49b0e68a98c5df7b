/*
 * Makes an empty description record and fills a label's two codes in a fixed order.
 */
#include "core/records/teren_opis.h"

#include "platform/number_format.h"

teren_opis blank_entry(const teren_opis &)
{
    return teren_opis{};
}

QString uzupelnij_opis(const QString &opis, const teren_opis &r)
{
    QString out = opis;
    const auto fill_first = [&out](QLatin1String code, const QString &value) {
        const qsizetype at = out.indexOf(code);
        if (at >= 0)
            out.replace(at, code.size(), value);
    };
    fill_first(QLatin1String("@l"), platform::format_general(r.dlugosc));
    // The abbreviation goes in last, so an "@l" inside it stays as plain text.
    fill_first(QLatin1String("@s"), r.skrot);
    return out;
}
