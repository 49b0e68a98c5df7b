/*
 * Turns group codes and values into the line pairs of a DXF text. The typed writers of the base
 * class all end in the virtual pair, so a sink gets numbers and points already as text. The text
 * sink appends encoded bytes to one growing buffer, while the recording sink keeps the pairs
 * themselves.
 */
#include "drawing_model/dxf_sink.h"

#include "drawing_model/dxf_text.h"
#include "platform/cp1250.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

void DxfSink::real(int code, double value) { pair(code, float_to_dxf(value)); }

void DxfSink::point(int code, Point3D p)
{
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, p.z);
}

// The pointer returned holds only until the buffer next changes, so it must be filled at once.
char *DxfTextSink::room(qsizetype n)
{
    const qsizetype at = bytes_.size();
    // Doubling: a drawing of many megabytes is not copied again for every few lines.
    if (bytes_.capacity() < at + n)
        bytes_.reserve(std::max<qsizetype>(2 * bytes_.capacity(), at + n + 4096));
    bytes_.resize(at + n);
    return bytes_.data() + at;
}

void DxfTextSink::pair(int code, const QString &value)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, code).ptr;
    const qsizetype nd = end - digits;
    // This counts one byte for each QString unit, which the encoder must match: code 10 with
    // "LINE" takes 2 + 2 + 4 + 2 = 10 bytes.
    char *p = room(nd + 2 + value.size() + 2);
    std::memcpy(p, digits, size_t(nd));
    p += nd;
    *p++ = '\r';
    *p++ = '\n';
    platform::encode_cp1250_to(value, p);
    p += value.size();
    *p++ = '\r';
    *p = '\n';
}

QByteArray DxfTextSink::take_bytes() { return std::exchange(bytes_, QByteArray()); }

void DxfTextSink::text_block(const QString &text)
{
    bytes_ += platform::encode_cp1250(text);
    bytes_ += "\r\n";
}

QStringList DxfRecordingSink::lines() const
{
    QStringList out;
    for (const auto &[code, value] : pairs)
        out << QString::number(code) << value;
    return out;
}
