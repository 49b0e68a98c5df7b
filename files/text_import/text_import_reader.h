#pragma once
#include "files/text_import/timport_state.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Reading a delimited text file for the import: its lines, its header rows and the fields
// of each line.

// Limits of what one import takes; a file or setting beyond them is not imported.
inline constexpr int max_import_header_rows = 255;
inline constexpr int max_import_fields = 255;
inline constexpr int max_import_data_lines = 65535;

// The non-empty lines of a file of any origin (UTF-8, UTF-16 or Windows-1250, told by the
// byte-order mark or the content; platform::decode_by_content) and the number of each in
// the file, from 1. A line of nothing but blanks and control characters counts as empty.
struct ImportFileLines {
    QStringList lines;
    std::vector<int> line_numbers;
};
ImportFileLines import_file_lines(const QByteArray &bytes);

// The number of header rows: the leading lines in which the ASCII letters are at least as
// many as the digits "0" to "9" (other characters, Polish letters too, count for neither).
int naglowek_count(const QStringList &lines);

// The fields of a line: every enabled separator (space, tab, ",", ";", and the other text,
// matched without regard to letter case, in this order) becomes a line break; the whole is
// trimmed of blanks and control characters and split, and empty pieces are dropped, so
// consecutive separators never make an empty field.
QStringList rozbij_linie(const QString &oryg, const ImportSeparators &separators);

// Why a file or setting cannot be imported.
enum class ImportLimit { none, header_rows, fields, data_lines };

// The parsed data lines of an import.
struct ImportRows {
    std::vector<QStringList> rows;   // the lines with as many fields as the first data line
    std::vector<int> row_lines;      // the file line number of each row
    int data_lines = 0;              // the lines after the skipped header rows
    int field_count = 0;             // the fields of the first data line, at least 1
    ImportLimit limit = ImportLimit::none;
    int limit_value = 0;             // the figure that broke the limit
};

// The header rows skipped: the spin value (a negative one as 0) when `cb_SkipHeader` is
// checked, else 0.
int import_skip_count(const TImportState &state);

// Splits the data lines of `lines` after the first `skip`. Beyond a limit nothing is split
// and the result names the limit.
ImportRows parse_import_rows(const QStringList &lines, const std::vector<int> &line_numbers, int skip,
                             const ImportSeparators &separators);

// The data lines a skip leaves, or the limit the skip or their number breaks (checked
// before anything is split).
ImportLimit import_line_limit(int line_count, int skip, int *value);

// The message telling which limit the file or the setting breaks.
QString import_limit_text(ImportLimit limit, int value);
