#pragma once
#include "files/text_import/timport_state.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <vector>

// Reading a delimited text file for the import: its lines, its header rows and the fields
// of each line.

// Limits of what one import takes; a file or setting beyond them is not imported.
inline constexpr int max_import_header_rows = 255;
inline constexpr int max_import_fields = 255;
inline constexpr int max_import_data_lines = 65535;
// The longest line read, in characters (255 fields of 256 characters).
inline constexpr int max_import_line_length = 65536;

// Why a file's lines cannot be imported at all.
enum class ImportFileProblem {
    none,
    long_line,          // a line beyond max_import_line_length
    control_characters, // a line holds control characters within its text: no text table
};

// The non-empty lines of a file of any origin and the number of each in the file, from 1.
// A line of nothing but blanks and control characters counts as empty. The encoding is
// told by the start (platform::sniff_start: a byte-order mark, or the zero bytes of
// UTF-16), else it is UTF-8 when the file is valid UTF-8, else Windows-1250.
struct ImportFileLines {
    QStringList lines;
    std::vector<int> line_numbers;
    ImportFileProblem problem = ImportFileProblem::none;
    int problem_line = 0; // the file's line number of the problem
};
// Reads the device from its position in pieces, so that memory holds only the lines kept:
// the first problem stops the reading at once (a 20 MB line is refused after its first
// max_import_line_length characters). A control character other than a tab within a
// line (not at its ends, which are trimmed) is a problem. The device must be able to seek
// back (a file that is no UTF-8 is read again as Windows-1250).
ImportFileLines import_file_lines(QIODevice &device);
ImportFileLines import_file_lines(const QByteArray &bytes);
// The message of a problem, naming the line.
QString import_file_problem_text(const ImportFileLines &read);

// The number of header rows. Header rows lead the file and data follow them: the leading
// lines in which the ASCII letters are at least as many as the digits "0" to "9" (other
// characters, Polish letters too, count for neither); where those run to the end of the
// file or past max_import_header_rows (every row carries a description, say), the leading
// lines without any digit; where those do too, none.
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
