#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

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
// A text file that may come from any program: a mark decides the encoding; without one,
// bytes holding zero bytes are UTF-16 (little-endian when more zeros stand at odd offsets),
// valid UTF-8 is UTF-8 and anything else Windows-1250.
DecodedText decode_by_content(const QByteArray &bytes);

// Lines of a text broken by CR LF, LF or CR, mixed as they come. A break at the very end
// does not add an empty line; an empty text has no lines.
QStringList split_lines(const QString &text);
// The first line break of the text ("\r\n", "\n" or "\r"), or "\r\n" when it has none.
QString first_line_break(const QString &text);

} // namespace platform
