/*
 * Walks a DXF text as pairs of group code and value lines and inserts a group 5 after the record
 * names that need one; handler reads the file, passes its bytes through dodaj_uchwyty and writes
 * the result back.
 */
#include "drawing/writer/handle_pass.h"

#include "platform/text_file.h"

#include <QList>

namespace {

bool dostaje_uchwyt(const QByteArray &value)
{
    static const char *const slowa[] = {"ENDBLK", "ELLIPSE", "CIRCLE", "LINE",     "ARC",    "TEXT",
                                        "SOLID",  "INSERT",  "STYLE",  "POLYLINE", "VERTEX", "SEQEND"};
    if (value == "BLOCK")
        return true;
    for (const char *s : slowa)
        if (value.contains(s))
            return true;
    return false;
}

} // namespace

QByteArray dodaj_uchwyty(const QByteArray &dxf)
{
    QList<QByteArray> linie = dxf.split('\n');
    // A final line feed leaves an empty last piece; kept, it would come out as an extra blank
    // line.
    if (!linie.isEmpty() && linie.back().isEmpty())
        linie.pop_back();
    for (QByteArray &l : linie)
        if (l.endsWith('\r'))
            l.chop(1);

    QByteArray out;
    out.reserve(dxf.size() + dxf.size() / 8);
    int uchwyt = 100;
    for (qsizetype i = 0; i < linie.size(); ++i) {
        out += linie[i];
        out += "\r\n";
        // Values sit at odd indexes. The parity test keeps out the line after a value "0", such as
        // that of a group 70, because that line is a code.
        const bool wartosc_grupy_0 = i % 2 == 1 && linie[i - 1].trimmed() == "0";
        if (!wartosc_grupy_0 || !dostaje_uchwyt(linie[i].trimmed()))
            continue;
        const bool ma_uchwyt = i + 1 < linie.size() && linie[i + 1].trimmed() == "5";
        if (ma_uchwyt)
            continue;
        ++uchwyt;
        out += "5\r\n";
        out += QByteArray::number(uchwyt, 16).toUpper();
        out += "\r\n";
    }
    return out;
}

bool handler(const QString &plik, QString *error)
{
    const std::optional<QByteArray> bytes = platform::read_file_bytes(plik, error);
    if (!bytes)
        return false;
    return platform::write_file_bytes(plik, dodaj_uchwyty(*bytes), error);
}
