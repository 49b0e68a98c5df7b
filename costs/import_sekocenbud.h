#pragma once
#include "core/records/koszt_material.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Prices of materials and equipment from price-list text files in fixed columns
// (Windows-1250, one item a line; only lines of exactly the right length are items):
// - materials ('m'), 62 characters: index 1-7, unit code 8-10 (0..255), name 11-52 (blanks
//   around it dropped), price 53-62;
// - equipment ('s'), 44 characters: index 1-5, name 6-35 (as it stands, blanks kept),
//   price 36-44; unit "m-g" (148).
// Prices are decimal numbers with "." or "," and become hundredths, rounded in the mode
// in force. Columns count characters of the decoded text; line breaks (CR LF, LF, CR) are
// not part of a line.

// The items of a price list in the order they are entered (material lines from the last to
// the first, equipment lines from the first), or the number (from 1) and message of the
// first bad line.
struct PriceListLines {
    std::vector<koszt_material> items;
    int bad_line = 0;
    QString problem;
};
PriceListLines parse_sekocenbud(QChar knr_typ_, const QByteArray &bytes);

// Imports the price list `plik` of kind `knr_typ_` into the catalogue: a new index is
// appended, an index already there takes the new price as both prices. The whole file is
// read first: a bad line is reported with the file and line, and nothing of the file is
// taken. A file that does not exist imports nothing. The hourglass and the gauge show
// meanwhile and are put back in every case. True when the file was taken.
bool koszt_import_sekocenbud(QChar knr_typ_, const QString &plik);
