/*
 * Converts between bytes and QString for Windows-1250, UTF-8 and UTF-16, and splits text or raw
 * bytes into lines. When a whole file is decoded, a byte-order mark overrides the guessed or given
 * encoding and is cut off before the plain conversion sees the rest; encoding with a mark puts it
 * back in front. Windows-1250 goes through the cp1250 functions, the other encodings through Qt.
 * Text arriving in pieces needs one TextDecoder kept for the whole stream, since it carries state
 * between calls.
 */
#include "platform/text_encoding.h"

#include "platform/cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {
QStringConverter::Encoding qt_encoding(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf16Le: return QStringConverter::Utf16LE;
    case TextEncoding::Utf16Be: return QStringConverter::Utf16BE;
    // Ansi lands here as well: TextDecoder constructs its Qt decoder even for Ansi, but then
    // neither decodes with it nor asks it for errors.
    default: return QStringConverter::Utf8;
    }
}
} // namespace

std::optional<ByteOrderMark> sniff_bom(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return ByteOrderMark{TextEncoding::Utf8, 3};
    if (bytes.startsWith("\xFF\xFE"))
        return ByteOrderMark{TextEncoding::Utf16Le, 2};
    if (bytes.startsWith("\xFE\xFF"))
        return ByteOrderMark{TextEncoding::Utf16Be, 2};
    return std::nullopt;
}

QByteArray bom_bytes(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8: return QByteArray("\xEF\xBB\xBF");
    case TextEncoding::Utf16Le: return QByteArray("\xFF\xFE");
    case TextEncoding::Utf16Be: return QByteArray("\xFE\xFF");
    case TextEncoding::Ansi: break;
    }
    return QByteArray();
}

QString decode(const QByteArray &bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Ansi)
        return decode_cp1250(bytes);
    // A U+FEFF at the start is text here: the mark, when there is one, was taken off before.
    QStringDecoder decoder(qt_encoding(encoding),
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Ansi)
        return encode_cp1250(text);
    if (encoding == TextEncoding::Utf8)
        return text.toUtf8();
    // Without the WriteBom flag the encoder emits no mark, so encode_with_bom can add one without
    // doubling it.
    QStringEncoder encoder(qt_encoding(encoding), QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

DecodedText decode_with_bom(const QByteArray &bytes, TextEncoding fallback)
{
    DecodedText out;
    if (const auto mark = sniff_bom(bytes)) {
        out.encoding = mark->encoding;
        out.bom = true;
        out.text = decode(bytes.mid(mark->length), mark->encoding);
    } else {
        out.encoding = fallback;
        out.text = decode(bytes, fallback);
    }
    return out;
}

std::optional<ByteOrderMark> sniff_start(const QByteArray &start)
{
    if (const auto mark = sniff_bom(start))
        return mark;
    // Rounded down to whole two-byte units, so that even and odd offsets are equally many: 7 bytes
    // are examined as 6.
    const qsizetype length = std::min(start.size(), sniffed_start_length) / 2 * 2;
    qsizetype even = 0;
    qsizetype odd = 0;
    for (qsizetype i = 0; i < length; ++i)
        if (start[i] == '\0')
            ++(i % 2 ? odd : even);
    const qsizetype characters = length / 2;
    // A character of U+0100, U+0200 ... has its zero byte at the other offset: allow a few.
    auto pattern = [characters](qsizetype zeros, qsizetype others) {
        // With 100 characters at least 50 zeros must stand on one side, and 50 zeros there allow
        // at most 6 on the other. The check for characters keeps an empty start from matching, as
        // 0 >= 0 and 0 <= 0 both hold.
        return characters > 0 && 2 * zeros >= characters && 8 * others <= zeros;
    };
    // Little-endian "A" is 41 00, so its zero byte falls at an odd offset.
    if (pattern(odd, even))
        return ByteOrderMark{TextEncoding::Utf16Le, 0};
    if (pattern(even, odd))
        return ByteOrderMark{TextEncoding::Utf16Be, 0};
    return std::nullopt;
}

DecodedText decode_by_content(const QByteArray &bytes)
{
    // decode_with_bom looks for the mark again and strips it; for a guess made from zero bytes
    // there is none, and the encoding passed here takes effect as the fallback.
    if (const auto sniffed = sniff_start(bytes.left(sniffed_start_length)))
        return decode_with_bom(bytes, sniffed->encoding);
    // Validity is checked over all the bytes, so one invalid sequence far into the file makes all
    // of it Windows-1250. Pure ASCII and empty input count as UTF-8.
    return decode_with_bom(bytes, bytes.isValidUtf8() ? TextEncoding::Utf8 : TextEncoding::Ansi);
}

// The Stateless flag is left out on purpose of continuity: the bytes of a character cut off at the
// end of one piece are held until the next piece completes it.
TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding), decoder_(qt_encoding(encoding), QStringConverter::Flag::ConvertInitialBom)
{
}

QString TextDecoder::decode(const QByteArray &piece)
{
    if (encoding_ == TextEncoding::Ansi)
        return decode_cp1250(piece);
    return decoder_.decode(piece);
}

bool TextDecoder::has_error() const { return encoding_ != TextEncoding::Ansi && decoder_.hasError(); }

QByteArray encode_with_bom(const QString &text, TextEncoding encoding, bool bom)
{
    QByteArray out = bom ? bom_bytes(encoding) : QByteArray();
    out += encode(text, encoding);
    return out;
}

QStringList split_lines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QChar('\r') && c != QChar('\n'))
            continue;
        lines << text.mid(start, i - start);
        // Steps over the LF of a CR LF pair, which would otherwise add an empty line; "a\r\rb"
        // still gives "a", "" and "b".
        if (c == QChar('\r') && i + 1 < n && text.at(i + 1) == QChar('\n'))
            ++i;
        start = i + 1;
    }
    // After a final break `start` equals n, so "a\n" yields just "a".
    if (start < n)
        lines << text.mid(start);
    return lines;
}

std::vector<ByteLine> split_byte_lines(QByteArrayView bytes)
{
    std::vector<ByteLine> lines;
    const char *s = bytes.data();
    const qsizetype n = bytes.size();
    // Returns `to` when the byte is not found, so reaching the limit means "none" in the tests
    // below.
    const auto find = [s](qsizetype from, qsizetype to, char c) {
        const void *at = from < to ? std::memchr(s + from, c, size_t(to - from)) : nullptr;
        return at ? static_cast<const char *>(at) - s : to;
    };
    qsizetype start = 0;
    while (start < n) {
        const qsizetype lf = find(start, n, '\n');
        qsizetype pos = start;
        // Splits at the CRs that come before the next LF. In "a\rb\r\nc" the LF is at 4: the CRs
        // at 1 and 3 give lines {0,1} and {2,1}, `pos` reaches 4, and the LF adds no line of its
        // own. The later `pos > start` test also keeps s[lf - 1] from reading before the buffer
        // when the first byte is an LF.
        for (qsizetype cr = find(pos, lf, '\r'); cr < lf; cr = find(pos, lf, '\r')) {
            lines.push_back({pos, cr - pos});
            pos = cr + 1;
        }
        if (lf == n) {
            // Bytes after the last CR form a line only if there are any, so "a\r" gives one line.
            if (pos < n)
                lines.push_back({pos, n - pos});
            break;
        }
        // A CR just before the LF ended its line already: the two are one break.
        if (!(pos == lf && pos > start && s[lf - 1] == '\r'))
            lines.push_back({pos, lf - pos});
        start = lf + 1;
    }
    return lines;
}

QString first_line_break(const QString &text)
{
    // The earliest break decides even in mixed text: "a\rb\n" gives "\r".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar('\n'))
            return QStringLiteral("\n");
        if (text.at(i) == QChar('\r'))
            return i + 1 < text.size() && text.at(i + 1) == QChar('\n') ? QStringLiteral("\r\n")
                                                                         : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace platform
