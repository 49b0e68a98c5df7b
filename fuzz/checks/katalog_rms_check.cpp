#include "fuzz/checks/fuzz_checks.h"

#include "costs/katalog_rms.h"
#include "fuzz/checks/fuzz_check_support.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"

#include <algorithm>

namespace {
const QChar separator(0x00A4);

// The lines of the file that are items: those holding "¤" once a "key=" of up to six
// characters is dropped.
qsizetype item_lines(const QStringList &lines)
{
    qsizetype count = 0;
    for (QString line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && equals < 6)
            line.remove(0, equals + 1);
        count += line.contains(separator) ? 1 : 0;
    }
    return count;
}

bool same_numbers(const koszt_material &a, const koszt_material &b)
{
    return a.mat.indeks == b.mat.indeks && a.mat.jednostka == b.mat.jednostka && a.cena == b.cena;
}
} // namespace

// The price catalogue file: a refused file names a line that exists, and the lines before
// it read without a problem of a line; an accepted file ends with a line break, has the end
// line it announces and has every item line read (none dropped in silence, none cut);
// written and read again it gives the same items, writing those gives the same bytes, and
// the written file cut before its end line is refused.
FuzzViolation check_katalog_rms(const QByteArray &input)
{
    FreshProgramState state;
    const QStringList lines = platform::split_lines(platform::decode_cp1250(input));
    const CatalogueFileLines parsed = parse_katalog_rms(input);
    if (parsed.bad_line > 0) {
        if (parsed.bad_line > std::max<qsizetype>(lines.size(), 1) || parsed.problem.isEmpty())
            return QStringLiteral("a refused file names line %1 of %2").arg(parsed.bad_line).arg(lines.size());
        const QStringList before = lines.mid(0, parsed.bad_line - 1);
        if (before.isEmpty())
            return std::nullopt;
        const CatalogueFileLines head =
            parse_katalog_rms(platform::encode_cp1250(before.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        if (head.bad_line > 0 && !head.whole_file)
            return QStringLiteral("line %1 is refused although line %2 was first")
                .arg(parsed.bad_line)
                .arg(head.bad_line);
        return std::nullopt;
    }
    if (!input.endsWith('\n') && !input.endsWith('\r'))
        return QStringLiteral("a file whose last line has no line break is taken");
    if (parsed.end_announced && !parsed.end_present)
        return QStringLiteral("a file that announces its end line and lacks it is taken");
    if (qsizetype(parsed.items.size()) != item_lines(lines))
        return QStringLiteral("%1 items read of %2 item lines").arg(parsed.items.size()).arg(item_lines(lines));
    const QByteArray written = katalog_rms_bytes(parsed.items);
    const CatalogueFileLines again = parse_katalog_rms(written);
    if (again.bad_line > 0)
        return QStringLiteral("the written catalogue is refused at line %1: %2").arg(again.bad_line).arg(again.problem);
    if (again.items.size() != parsed.items.size())
        return QStringLiteral("written and read again: %1 items of %2")
            .arg(again.items.size())
            .arg(parsed.items.size());
    for (std::size_t i = 0; i < again.items.size(); ++i)
        if (!same_numbers(again.items[i], parsed.items[i]))
            return QStringLiteral("written and read again, item %1 has other numbers").arg(i + 1);
    if (katalog_rms_bytes(again.items) != written)
        return QStringLiteral("the catalogue read back is written with other bytes");
    const QByteArray cut = written.left(written.lastIndexOf("[koniec]"));
    if (parse_katalog_rms(cut).bad_line == 0)
        return QStringLiteral("the written catalogue cut before its end line is taken");
    return std::nullopt;
}
