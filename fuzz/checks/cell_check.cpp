#include "fuzz/checks/fuzz_checks.h"

#include "core/model/value_pair_codec.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/locale.h"

#include <cmath>

namespace {
QString pair_text(const dwie_wart &w)
{
    return QString::number(w.s1, 'g', 17) + QLatin1Char('/') + QString::number(w.s2, 'g', 17);
}

// A cell read as a pair, written with `decimals` and read again gives the same cell text,
// without a message; only sides that differed yet printed alike ("2.00/2.00") read back
// equal and are then written once ("2.00").
FuzzViolation pair_round_trip(const QString &text, uint8_t decimals, FreshProgramState &state)
{
    const dwie_wart pair = parse_pair(text);
    if (!std::isfinite(pair.s1) || !std::isfinite(pair.s2))
        return QStringLiteral("a cell reads as a value that is not finite: ") + pair_text(pair);
    const QString written = zlacz(pair, decimals);
    state.forget_messages();
    const dwie_wart back = parse_pair(written);
    const QStringList messages = state.messages({"error", "warning"});
    if (!messages.isEmpty())
        return QStringLiteral("the written cell %1 reads with a message: %2").arg(shown(written), messages.first());
    const QString again = zlacz(back, decimals);
    if (again != written && written != again + QLatin1Char('/') + again)
        return QStringLiteral("%1 decimals: written twice, %2 against %3").arg(decimals).arg(shown(written), shown(again));
    return std::nullopt;
}

// A re-formatted cell stays as it is when re-formatted again.
FuzzViolation rounding_settled(const QString &text, uint8_t decimals)
{
    const QString once = zaokr(text, decimals);
    if (once.isEmpty())
        return std::nullopt;
    const QString twice = zaokr(once, decimals);
    if (twice != once)
        return QStringLiteral("re-formatted twice with %1 decimals: %2 against %3")
            .arg(decimals)
            .arg(shown(once), shown(twice));
    return std::nullopt;
}
} // namespace

// The cell value codec, with either decimal separator of the system.
FuzzViolation check_cell(const QByteArray &input)
{
    FreshProgramState state;
    const QString text = QString::fromUtf8(input);
    for (char separator : {'.', ','}) {
        platform::set_decimal_separator(separator);
        for (uint8_t decimals : {0, 2, 3}) {
            if (auto violation = pair_round_trip(text, decimals, state))
                return QStringLiteral("separator '%1': ").arg(QLatin1Char(separator)) + *violation;
            if (auto violation = rounding_settled(text, decimals))
                return QStringLiteral("separator '%1': ").arg(QLatin1Char(separator)) + *violation;
        }
    }
    return std::nullopt;
}
