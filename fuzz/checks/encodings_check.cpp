#include "fuzz/checks/fuzz_checks.h"

#include "fuzz/checks/fuzz_check_support.h"
#include "platform/cp1250.h"
#include "platform/text_encoding.h"

namespace {
using platform::TextEncoding;

// Windows-1250 maps every byte to one character and back.
FuzzViolation cp1250_bijective(const QByteArray &input)
{
    const QString text = platform::decode_cp1250(input);
    if (text.size() != input.size())
        return QStringLiteral("Windows-1250: %1 bytes decode to %2 characters").arg(input.size()).arg(text.size());
    if (platform::encode_cp1250(text) != input)
        return QStringLiteral("Windows-1250: decoded and encoded again, the bytes differ");
    return std::nullopt;
}

// A decoded text, encoded and decoded again, stays the same (invalid input has become
// U+FFFD once and for all); with a mark the encoding is found again.
FuzzViolation encoding_round_trip(const QByteArray &input, TextEncoding encoding, bool bom)
{
    const platform::DecodedText first = platform::decode_with_bom(input, encoding);
    const QByteArray bytes = platform::encode_with_bom(first.text, first.encoding, bom || first.bom);
    const platform::DecodedText second = platform::decode_with_bom(bytes, bom ? TextEncoding::Ansi : first.encoding);
    if (second.text != first.text)
        return QStringLiteral("encoding %1: decoded, encoded and decoded again, the text differs")
            .arg(int(first.encoding));
    if (second.encoding != first.encoding)
        return QStringLiteral("encoding %1: written with a mark, read back as %2")
            .arg(int(first.encoding))
            .arg(int(second.encoding));
    return std::nullopt;
}

// The lines hold every character of the text but the breaks: joined by LF they give the
// text with each CR LF, CR and LF made LF.
FuzzViolation lines_whole(const QString &text)
{
    QString expected = text;
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = platform::split_lines(text);
    QString joined = lines.join(QLatin1Char('\n'));
    if (expected.endsWith(QLatin1Char('\n')))
        joined += QLatin1Char('\n');
    if (joined != expected)
        return QStringLiteral("the lines of the text do not give the text back (%1 lines)").arg(lines.size());
    return std::nullopt;
}
} // namespace

// Decoding and encoding of the program's text files.
FuzzViolation check_encodings(const QByteArray &input)
{
    if (auto violation = cp1250_bijective(input))
        return violation;
    for (TextEncoding encoding :
         {TextEncoding::Ansi, TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be})
        for (bool bom : {false, true})
            if (auto violation = encoding_round_trip(input, encoding, bom))
                return violation;
    return lines_whole(platform::decode_with_bom(input, TextEncoding::Utf8).text);
}
