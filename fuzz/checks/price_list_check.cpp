/*
 * Feeds the same bytes to the price list parser twice, as kind 'm' and then as kind 's', and
 * compares each result with the decoded lines. Line length alone decides which lines count as
 * items. The first mismatch comes back as text, and no value means both readings passed.
 */
#include "fuzz/checks/fuzz_checks.h"

#include "costs/import_sekocenbud.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"

namespace {
// The price list read as materials or equipment: a refused list names a line of the item
// length; an accepted one gives one item per line of that length, with the name of its
// columns.
FuzzViolation check_kind(QChar kind, const QByteArray &input)
{
    const qsizetype length = kind == QLatin1Char('m') ? 62 : 44;
    const QStringList lines = platform::split_lines(platform::decode_cp1250(input));
    const PriceListLines parsed = parse_sekocenbud(kind, input);
    if (parsed.bad_line > 0) {
        // bad_line counts from 1, so the bound is tested before at() takes bad_line - 1.
        const bool item_line = parsed.bad_line <= lines.size() && lines.at(parsed.bad_line - 1).size() == length;
        if (!item_line || parsed.problem.isEmpty())
            return QStringLiteral("%1: a refused list names line %2, which is no item line")
                .arg(kind)
                .arg(parsed.bad_line);
        return std::nullopt;
    }
    // Counted apart from the parser, so a dropped line shows up: a single 62-character line is one
    // item for 'm' and none for 's'.
    qsizetype items = 0;
    for (const QString &line : lines)
        items += line.size() == length ? 1 : 0;
    if (qsizetype(parsed.items.size()) != items)
        return QStringLiteral("%1: %2 items read of %3 item lines").arg(kind).arg(parsed.items.size()).arg(items);
    for (const koszt_material &item : parsed.items) {
        if (item.rodzaj != kind)
            return QStringLiteral("%1: an item of another kind").arg(kind);
        // Equipment names must keep all 30 characters, padding included, while material names must
        // come trimmed.
        if (kind == QLatin1Char('s') && (item.mat.nazwa.size() != 30 || item.mat.jednostka != 148))
            return QStringLiteral("s: an equipment item without its whole name or unit");
        if (kind == QLatin1Char('m') && item.mat.nazwa != item.mat.nazwa.trimmed())
            return QStringLiteral("m: a material name keeps its blanks");
    }
    return std::nullopt;
}
} // namespace

FuzzViolation check_price_list(const QByteArray &input)
{
    FreshProgramState state;
    if (FuzzViolation v = check_kind(QLatin1Char('m'), input))
        return v;
    return check_kind(QLatin1Char('s'), input);
}
