#pragma once
#include "geometry/point3d.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class DXF_Entity;

// Where entities write their DXF group pairs. Every group code and value is one line;
// group codes and integers are plain decimal numbers, reals go through float_to_dxf
// (always "."), texts are written as they are.
class DxfSink {
public:
    virtual ~DxfSink() = default;
    virtual void pair(int code, const QString &value) = 0;
    // Told of every entity as it starts writing itself, before its first pair.
    virtual void entity(const DXF_Entity &) {}

    void text(int code, const QString &value) { pair(code, value); }
    void integer(int code, long long value) { pair(code, QString::number(value)); }
    void real(int code, double value);
    // code and x, code + 10 and y, code + 20 and z.
    void point(int code, Point3D p);
};

// The text of the drawing file: each line ended by CR LF, texts in the Windows-1250 code
// page of the drawing file.
class DxfTextSink : public DxfSink {
public:
    void pair(int code, const QString &value) override;
    // A text written as it stands (its own lines and group codes), followed by one line end.
    void text_block(const QString &text);
    const QByteArray &bytes() const { return bytes_; }
    // The text written, handed over; the sink is empty afterwards.
    QByteArray take_bytes();

private:
    // n more bytes at the end of the text, to be filled by the caller.
    char *room(qsizetype n);
    QByteArray bytes_;
};

// The pairs as written, for tests.
class DxfRecordingSink : public DxfSink {
public:
    std::vector<std::pair<int, QString>> pairs;
    void pair(int code, const QString &value) override { pairs.emplace_back(code, value); }
    // Every code and value as lines, in order: the shape of the file's text.
    QStringList lines() const;
};
