/*
 * Converts between CP1250 bytes and QString, one byte for one UTF-16 unit in both directions.
 * ASCII passes unchanged; the upper half goes through a table for decoding and through a hash
 * built from that table for encoding, so a change to upper_half reaches both.
 */
#include "platform/cp1250.h"

#include "platform/text_encoding.h"

#include <QHash>

#include <array>

namespace platform {

namespace {
// Code points of the bytes 0x80 to 0xFF.
constexpr std::array<char16_t, 128> upper_half = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const QHash<char16_t, char> &reverse_table()
{
    // Built on the first call and kept for the life of the program.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i)
            t.insert(upper_half[size_t(i)], char(0x80 + i));
        return t;
    }();
    return table;
}
} // namespace

QString decode_cp1250(const QByteArray &bytes)
{
    // Returns an empty but non-null string, even for a null byte array.
    if (bytes.isEmpty())
        return QString(0, Qt::Uninitialized);
    // The bytes widened as Latin-1 (ASCII stays as it is), then the upper half mapped.
    QString out = QString::fromLatin1(bytes);
    auto *dst = reinterpret_cast<char16_t *>(out.data());
    const auto *src = reinterpret_cast<const unsigned char *>(bytes.constData());
    const unsigned char *const end = src + bytes.size();
    // skip_ascii has to stop at a byte of 0x80 or more, or at end, or the table index would be
    // negative. Byte 0x80 reads entry 0 and becomes 0x20AC. The offset s - src fits both buffers
    // because their lengths are equal.
    for (const unsigned char *s = skip_ascii(src, end); s < end; s = skip_ascii(s + 1, end))
        dst[s - src] = upper_half[*s - 0x80];
    return out;
}

// Writes exactly text.size() bytes and no terminator; dst must have room for them. A character
// outside the 16-bit range is a surrogate pair and gives two replacements.
void encode_cp1250_to(const QString &text, char *dst, char replacement)
{
    const QHash<char16_t, char> *table = nullptr;
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            *dst++ = char(c.unicode());
            continue;
        }
        // The hash is fetched at the first non-ASCII character, so plain ASCII text does without
        // it.
        if (!table)
            table = &reverse_table();
        const auto it = table->constFind(c.unicode());
        *dst++ = it == table->constEnd() ? replacement : it.value();
    }
}

QByteArray encode_cp1250(const QString &text, char replacement)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    encode_cp1250_to(text, out.data(), replacement);
    return out;
}

// A surrogate half is not in the table and gives false.
bool cp1250_can_encode(QChar c) { return c.unicode() < 0x80 || reverse_table().contains(c.unicode()); }

} // namespace platform
