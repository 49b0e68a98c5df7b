#pragma once
#include "core/records/dwie_wart.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// A whole node column of one profile taken out as values to compute on, and put back: the
// bulk change works on these. Each call has its own buffer; nothing is kept in the nodes.

// The values of one column, one entry per node: `temp` for number columns (a column of
// single values uses the left half only; a plan coordinate not given is 0, and a 0 put
// back gives none), `temp_txt` for the four text columns.
struct ColumnValues {
    bool handled = false; // the column moves at all
    bool textual = false; // through `temp_txt`
    std::vector<dwie_wart> temp;
    QStringList temp_txt;
};

// Whether a column code (also the band keys "teren", "linia", "dlugosc", ...) is one the
// transfer handles, and whether it moves as text.
bool column_transfer_handled(const QString &code);
bool column_transfer_textual(const QString &code);

// Column `code` of every node of profile p. An invalid profile, one without nodes or a
// column not handled ("pipe", "kol", "osl", "sflow", "user1", "rad_h") gives an empty,
// unhandled buffer.
ColumnValues copy2tempSimple(const QString &code, uint16_t p);
// Writes the buffer back into column `code` of profile p: the value pairs whole, single
// values from the left half ("scale" rounded to a whole number in the rounding mode in
// force), texts as they are. A buffer of another length or a column not handled writes
// nothing. False when nothing was written.
bool temp2copySimple(const QString &code, uint16_t p, const ColumnValues &values);
