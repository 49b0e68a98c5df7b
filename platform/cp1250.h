#pragma once
#include <QByteArray>
#include <QString>

// Windows-1250, the code page of "ANSI" files of the program (settings and project files
// without utf=1, object definitions, price lists, templates). Bytes below 0x80 are ASCII;
// the five bytes the code page leaves undefined (0x81, 0x83, 0x88, 0x90, 0x98) map to the
// control characters of the same number, as the system conversion does.
namespace platform {

QString decode_cp1250(const QByteArray &bytes);
// Characters the code page lacks become `replacement`.
QByteArray encode_cp1250(const QString &text, char replacement = '?');
// The same written to dst, which has room for text.size() bytes (one byte a character).
void encode_cp1250_to(const QString &text, char *dst, char replacement = '?');
bool cp1250_can_encode(QChar c);

} // namespace platform
