/*
 * Makes an empty tube record and fills the placeholders of a label on a working copy, one code
 * after another.
 */
#include "core/records/oslonowa.h"

#include "platform/number_format.h"

#include <cmath>
#include <utility>

oslonowa blank_entry(const oslonowa &)
{
    return oslonowa{};
}

QString uzupelnij_opis(const QString &opis, const oslonowa &rura)
{
    const std::pair<QLatin1String, QString> fields[]{
        {QLatin1String("@d"), platform::format_general(rura.srednica)},
        {QLatin1String("@l"), platform::format_general(std::abs(rura.dlugosc))},
        {QLatin1String("@m"), rura.material},
        {QLatin1String("@t"), rura.typ},
    };
    QString out = opis;
    for (const auto &[code, value] : fields) {
        // Each search sees the text already inserted: with the label "@m @t" and a material named
        // "@t", the type replaces the material's text and the label's own "@t" stays.
        const qsizetype at = out.indexOf(code);
        if (at >= 0)
            out.replace(at, code.size(), value);
    }
    return out;
}
