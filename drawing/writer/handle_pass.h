#pragma once
#include <QByteArray>
#include <QString>

// The handle pass of the drawing file for CAD programs that want entity handles (the
// option "acad"): every BLOCK, ENDBLK, entity and text style record gets a group 5 with
// a hexadecimal handle from 65 on, right after the line that names the record.

// The text of a drawing file with the handles added. Only the value line of a group 0
// whose value is "BLOCK" or holds "ENDBLK", "ELLIPSE", "CIRCLE", "LINE", "ARC", "TEXT",
// "SOLID", "INSERT", "STYLE", "POLYLINE", "VERTEX" or "SEQEND" gets a handle, and only
// when its record has none yet; layer names and texts never do. Lines keep their bytes
// and end in CR LF.
QByteArray dodaj_uchwyty(const QByteArray &dxf);

// Adds the handles to the drawing file `plik` in place: the new text replaces the file in
// one step. False, with the reason in *error, when the file could not be read or
// written; the file is then as it was. The make-drawing run calls it after the writer
// has written the file, never when it has not.
bool handler(const QString &plik, QString *error = nullptr);
