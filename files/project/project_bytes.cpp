/*
 * Builds project file text as UTF-8 bytes in one buffer. The appends here ask room() for their
 * worst case, write there, then advance used_ by the bytes really written, so bytes_ is normally
 * longer than its content until take() trims it. Numbers are written with the decimal separator
 * read once at construction. decode_lines() turns such bytes back into strings.
 */
#include "files/project/project_bytes.h"

#include "core/model/value_pair_codec.h"
#include "core/recompute/stored_rounding.h"
#include "files/project/project_file_format.h"
#include "platform/decimal_digits.h"
#include "platform/locale.h"
#include "platform/text_encoding.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

ProjectBytes::ProjectBytes(qsizetype expected_size, bool whole_file)
    : separator_(QString(platform::decimal_separator()).toUtf8()), point_(separator_ == ".")
{
    const qsizetype capacity = std::max<qsizetype>(expected_size, 4096);
    bytes_.reserve(capacity); // exactly: resize() alone would round it up to a power of two
    bytes_.resize(capacity);
    // Only a whole file starts with the byte order mark; in a partial text it could end up between
    // lines.
    if (!whole_file)
        return;
    const QByteArray bom = platform::bom_bytes(platform::TextEncoding::Utf8);
    std::memcpy(room(bom.size()), bom.constData(), size_t(bom.size()));
    used_ += bom.size();
}

// Growing by at least half keeps many small appends cheap; a large request wins, so 4000 used of
// 4096 plus 5000 gives 9000, not 6144. Resizing may move the buffer, which makes earlier room()
// pointers stale.
void ProjectBytes::grow(qsizetype more) { bytes_.resize(std::max(used_ + more, bytes_.size() + bytes_.size() / 2)); }

void ProjectBytes::append(const QString &text)
{
    // A UTF-16 unit needs at most three bytes, and a surrogate pair four for its two units.
    char *const start = room(text.size() * 3);
    char *out = start;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isSurrogate(c)) {
            // used_ has not moved yet, so this encoding of the whole text overwrites the part
            // already written.
            const QByteArray utf8 = text.toUtf8();
            std::memcpy(room(utf8.size()), utf8.constData(), size_t(utf8.size()));
            used_ += utf8.size();
            return;
        } else {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    used_ += out - start;
}

void ProjectBytes::append_list_text(const QString &text)
{
    const bool kept_as_is = std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == list_separator;
    });
    append(kept_as_is ? text : list_text(text));
}

void ProjectBytes::append_general(double value, int digits)
{
    // Infinities and NaN are written as 0; a finite value beyond the limit keeps its digits, but
    // both set met_beyond_.
    if (beyond_computation(value)) [[unlikely]] {
        met_beyond_ = true;
        if (!std::isfinite(value))
            value = 0.0;
    }
    char *const out = room(platform::general_chars_capacity + separator_.size());
    const int n = platform::general_chars(value, digits, out);
    char *const point = point_ ? nullptr : std::find(out, out + n, '.');
    // With a two-byte separator "12.5" moves its "5" one byte on and takes 4 - 1 + 2 = 5 bytes.
    if (point && point != out + n) {
        const qsizetype after = out + n - point - 1;
        std::memmove(point + separator_.size(), point + 1, size_t(after));
        std::memcpy(point, separator_.constData(), size_t(separator_.size()));
        used_ += n - 1 + separator_.size();
        return;
    }
    used_ += n;
}

void ProjectBytes::append_pair(double first, double second)
{
    const qsizetype start = used_;
    append_general(first, pair_digits);
    append('/');
    if (second != first) {
        append_general(second, pair_digits);
        return;
    }
    // The same number again (most pairs): its text copied.
    const qsizetype length = used_ - 1 - start;
    // The source address is taken after room(), which may move the buffer.
    char *const out = room(length);
    std::memcpy(out, bytes_.constData() + start, size_t(length));
    used_ += length;
}

void ProjectBytes::append_integer(long long value)
{
    char *const out = room(24);
    used_ += std::to_chars(out, out + 24, value).ptr - out;
}

void ProjectBytes::line(const QString &text)
{
    append(text);
    end_line();
}

void ProjectBytes::lines(const QStringList &lines)
{
    for (const QString &text : lines)
        line(text);
}

QStringList ProjectBytes::lines_since(qsizetype from) const
{
    return decode_lines(bytes_.constData() + from, std::max<qsizetype>(used_ - from, 0));
}

QStringList ProjectBytes::decode_lines(const char *text, qsizetype size)
{
    if (size <= 0)
        return {};
    QStringList lines = QString::fromUtf8(text, size).split(QStringLiteral("\r\n"));
    // The text must end in a line break: "a\r\nb\r\n" splits into "a", "b" and an empty string,
    // but an unfinished last line would be lost.
    lines.removeLast(); // after the last line's end
    return lines;
}

QByteArray ProjectBytes::take()
{
    bytes_.resize(used_);
    used_ = 0;
    return std::move(bytes_);
}
