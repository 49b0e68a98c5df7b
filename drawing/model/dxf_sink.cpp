/*
 * Turns numbers and points into code-and-text pairs, which one sink encodes straight into bytes
 * and the other lists as alternating code and value strings.
 */
#include "drawing/model/dxf_sink.h"

#include "drawing/model/dxf_text.h"
#include "platform/cp1250.h"

#include <QStringList>

void DxfSink::real(int code, double value) { pair(code, float_to_dxf(value)); }

void DxfSink::point(int code, Point3D p)
{
    // Code 10 gives the pairs 10, 20 and 30 for x, y and z.
    real(code, p.x);
    real(code + 10, p.y);
    real(code + 20, p.z);
}

void DxfTextSink::pair(int code, const QString &value)
{
    bytes_ += QByteArray::number(code);
    bytes_ += "\r\n";
    bytes_ += platform::encode_cp1250(value);
    bytes_ += "\r\n";
}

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
