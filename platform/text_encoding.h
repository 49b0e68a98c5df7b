#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

// Encodings of the program's text files, byte-order marks and line breaks.
namespace platform {

// Ansi is Windows-1250, the system code page the files were written in.
enum class TextEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

struct ByteOrderMark {
    TextEncoding encoding;
    int length; // bytes
};

// The mark at the start of bytes: EF BB BF (UTF-8), FF FE (UTF-16 LE), FE FF (UTF-16 BE).
std::optional<ByteOrderMark> sniff_bom(const QByteArray &bytes);
QByteArray bom_bytes(TextEncoding encoding); // empty for Ansi

// Plain conversions, no mark handling. Invalid UTF-8 or UTF-16 becomes U+FFFD.
QString decode(const QByteArray &bytes, TextEncoding encoding);
QByteArray encode(const QString &text, TextEncoding encoding);

// A whole file's text: a mark, when present, decides the encoding and is skipped;
// otherwise `fallback` is used.
struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Ansi;
    bool bom = false;
};
DecodedText decode_with_bom(const QByteArray &bytes, TextEncoding fallback);
QByteArray encode_with_bom(const QString &text, TextEncoding encoding, bool bom);
// How many bytes of a file's start sniff_start reads.
inline constexpr qsizetype sniffed_start_length = 1024;

// The encoding the start of a file from any program shows: its byte-order mark, or (a mark
// of length 0) UTF-16 when its zero bytes stand every second byte: at odd offsets
// (little-endian) or even ones (big-endian) for at least half of its characters and
// hardly ever at the other offsets. A stray zero byte in 8-bit text is no such pattern.
// None when the start shows neither.
std::optional<ByteOrderMark> sniff_start(const QByteArray &start);

// A text file that may come from any program: sniff_start decides on the first
// sniffed_start_length bytes; otherwise valid UTF-8 is UTF-8 and anything else
// Windows-1250.
DecodedText decode_by_content(const QByteArray &bytes);

// Decodes a text that comes in pieces; a piece may end inside a character. No mark
// handling: a U+FEFF is text.
class TextDecoder {
public:
    explicit TextDecoder(TextEncoding encoding);
    QString decode(const QByteArray &piece);
    // Invalid UTF-8 or UTF-16 was met (it became U+FFFD).
    bool has_error() const;

private:
    TextEncoding encoding_;
    QStringDecoder decoder_;
};

// Lines of a text broken by CR LF, LF or CR, mixed as they come. A break at the very end
// does not add an empty line; an empty text has no lines.
QStringList split_lines(const QString &text);
// The same for bytes of an ASCII-compatible encoding: where each line lies.
struct ByteLine {
    qsizetype start = 0;
    qsizetype size = 0;
};
std::vector<ByteLine> split_byte_lines(QByteArrayView bytes);
// The first byte of [s, end) that is no ASCII (end when there is none), eight bytes at a
// time.
inline const unsigned char *skip_ascii(const unsigned char *s, const unsigned char *end)
{
    while (end - s >= 8) {
        std::uint64_t word;
        std::memcpy(&word, s, 8);
        const std::uint64_t high = word & 0x8080808080808080ULL;
        if (high) {
            if constexpr (std::endian::native == std::endian::little)
                s += std::countr_zero(high) / 8;
            break;
        }
        s += 8;
    }
    while (s < end && *s < 0x80)
        ++s;
    return s;
}
inline const char *skip_ascii(const char *s, const char *end)
{
    const auto *u = reinterpret_cast<const unsigned char *>(s);
    return s + (skip_ascii(u, reinterpret_cast<const unsigned char *>(end)) - u);
}
// The first line break of the text ("\r\n", "\n" or "\r"), or "\r\n" when it has none.
QString first_line_break(const QString &text);

} // namespace platform
