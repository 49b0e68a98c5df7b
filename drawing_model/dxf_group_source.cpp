/*
 * Turns a device's bytes into DXF group pairs through two buffers: a block buffer filled from the
 * device and a line buffer filled from the block. read_code consumes a code line and then its
 * value line, and the value functions convert whatever the line buffer holds at that moment, so
 * they must be called before the next read. Marking and restoring save both the byte offset and
 * the current pair, which lets a caller read ahead and return.
 */
#include "drawing_model/dxf_group_source.h"

#include "drawing_model/drawing_error.h"
#include "platform/cp1250.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The text between leading and trailing blanks.
void trim(const char *&first, const char *&last)
{
    while (first < last && is_blank(*first))
        ++first;
    while (last > first && is_blank(last[-1]))
        --last;
}

bool parse_int(const char *first, const char *last, int &out)
{
    trim(first, last);
    if (first < last && *first == '+')
        ++first;
    // Parsing into a wider type lets the range check below reject values beyond int. Comparing end
    // with last rejects trailing characters, as in "12a".
    long long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last || value < INT_MIN || value > INT_MAX)
        return false;
    out = int(value);
    return true;
}
} // namespace

bool DxfGroupSource::refill_buffer()
{
    // Taken before the read, while the device still stands at the offset of the block's first
    // byte.
    file_pos = device_->pos();
    const qint64 n = EC == 0 ? device_->read(pBuf, SizeOfBuf) : 0;
    ii = 0;
    if (n <= 0) {
        num_in_buf = 0;
        EC = -1;
        return false;
    }
    num_in_buf = int(n);
    return true;
}

bool DxfGroupSource::read_line()
{
    fLine_len = 0;
    ++Line_num;
    for (;;) {
        if (ii >= num_in_buf && !refill_buffer())
            return false;
        const char *start = pBuf + ii;
        const char *end = pBuf + num_in_buf;
        const char *nl = static_cast<const char *>(std::memchr(start, '\n', std::size_t(end - start)));
        const char *stop = nl ? nl : end;
        // Characters past the limit are consumed but not stored, so the next line still starts in
        // the right place. A line that crosses a block boundary continues here after the refill,
        // since fLine_len is reset only once per line.
        for (const char *p = start; p < stop; ++p)
            if (*p != '\r' && fLine_len < max_line)
                fLine[fLine_len++] = *p;
        ii = int(stop - pBuf);
        if (nl) {
            ++ii;
            fLine[fLine_len] = '\0';
            return true;
        }
    }
}

int DxfGroupSource::read_code()
{
    // The value line of the pushed-back pair is still in fLine, so nothing is read.
    if (backflag) {
        backflag = false;
        return fCode;
    }
    // Empty lines are skipped only before a code; an empty value line is kept as a valid value.
    do {
        if (!read_line())
            return fCode = no_code;
    } while (fLine_len == 0);
    int code = 0;
    if (!parse_int(fLine, fLine + fLine_len, code))
        return fCode = no_code;
    if (!read_line())
        return fCode = no_code;
    return fCode = code;
}

QString DxfGroupSource::value_string() const
{
    for (int i = 0; i < fLine_len; ++i)
        if (static_cast<unsigned char>(fLine[i]) >= 0x80)
            return platform::decode_cp1250(QByteArray::fromRawData(fLine, fLine_len));
    return QString::fromLatin1(fLine, fLine_len);
}

double DxfGroupSource::value_double() const
{
    const char *first = fLine;
    const char *last = fLine + fLine_len;
    trim(first, last);
    if (first < last && *first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars accepts "inf" and "nan", hence the separate test for a finite value.
    if (error != std::errc() || end != last || first == last || !std::isfinite(value))
        throw DXF_read_exception(QStringLiteral("Invalid Floating point conversion"), Line_num);
    return value;
}

int DxfGroupSource::value_int() const
{
    int value = 0;
    if (!parse_int(fLine, fLine + fLine_len, value))
        throw DXF_read_exception(QStringLiteral("Invalid Integer conversion"), Line_num);
    return value;
}

bool DxfGroupSource::value_is(const char *text) const
{
    const std::size_t n = std::strlen(text);
    return std::size_t(fLine_len) == n && std::memcmp(fLine, text, n) == 0;
}

void DxfGroupSource::mark_position()
{
    // The offset of the next unread byte, not the device position, which is already past the
    // block: a block starting at 4096 with ii = 100 gives 4196.
    marked_.pos = file_pos + ii;
    marked_.line_num = Line_num;
    marked_.backflag = backflag;
    marked_.code = fCode;
    std::memcpy(marked_.line, fLine, std::size_t(fLine_len));
    marked_.line_len = fLine_len;
}

void DxfGroupSource::restore_position()
{
    device_->seek(marked_.pos);
    file_pos = marked_.pos;
    // Emptying the buffer makes the next read_line refill from the marked offset, and clearing EC
    // allows reading again after the end was reached. The device must be seekable.
    num_in_buf = ii = 0;
    EC = 0;
    Line_num = marked_.line_num;
    backflag = marked_.backflag;
    fCode = marked_.code;
    std::memcpy(fLine, marked_.line, std::size_t(marked_.line_len));
    fLine_len = marked_.line_len;
    fLine[fLine_len] = '\0';
}

bool is_binary_dxf(const QByteArray &head) { return head.startsWith("AutoCAD Binary DXF"); }
