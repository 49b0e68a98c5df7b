#pragma once
#include <QByteArray>
#include "trasomat_paths.h"
#include <QFile>
#include <QList>
#include <QString>

// The DXF plans of the plan import tests (tests/data/dxf_plans, written by ezdxf through
// make_plans.py) and their variants.

inline QString dxf_plan_path(const char *name)
{
    return QStringLiteral(TRASOMAT_TEST_DATA "/dxf_plans/") + QLatin1String(name);
}

inline QByteArray dxf_plan_bytes(const char *name)
{
    QFile file(dxf_plan_path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text with every group code written right-aligned to `width` characters ("0",
// " 0" or "  0"; wider codes as they are), its lines ended by `eol`.
inline QByteArray with_code_width(const QByteArray &dxf, int width, const QByteArray &eol = "\n")
{
    QList<QByteArray> lines = dxf.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    QByteArray out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (i % 2 == 0)
            line = line.trimmed().rightJustified(width, ' ');
        out += line + eol;
    }
    return out;
}
