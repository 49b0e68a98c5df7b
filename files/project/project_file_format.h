#pragma once
#include "core/model/wezel.h"
#include "core/records/dwie_wart.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The project file (".trs", also "autosave.~tr"): an INI text with one section per
// profile ("p0", "p1", ...), then "[sumps]", the pipe-system sections ("pipe1", ...), the
// project-scoped settings block and the info-table sections. Shared by the writer and the
// reader.

// Separator of lists inside one value, and the line break of the soil columns of a cross
// section.
inline constexpr QChar list_separator = QChar(0x00A4);
inline constexpr QChar soil_line_break = QChar(0x001E);

// Section names.
QString profile_section_name(int index); // "p" + index
QString pipe_section_name(int index);    // "pipe" + (index + 1)
inline const QString sumps_section = QStringLiteral("sumps");

// A node-column line is looked for among the section's header line and the next lines
// up to this many.
inline constexpr int column_key_window = 50;

// Most nodes a profile holds (node indices are 16-bit and 65535 means "no node"), and
// most nodes a whole project file may declare: a bound on the memory a damaged or hostile
// file can make the reader take.
inline constexpr int max_profile_nodes = 65535;
inline constexpr int max_project_nodes = 500000;

// How a node column's cells are written and read.
enum class CellForm : uint8_t {
    pair,  // "%.10g/%.10g"
    real,  // general format, 15 significant digits
    slope, // "%.10g"
    text,  // as held
    scale, // integer; read as the first side of a pair, rounded
    id,    // integer; missing line: node i gets id i + 1
    var,   // text, taken only when not empty
    var2,  // text, taken only when not empty, normalised
    tidx,  // integer, -1 none
};

// The node member of a column: `pair` for a pair form, `real` for real and slope, `text`
// for the text forms, `whole` (the member's value) for the integer forms.
struct NodeColumn {
    const char *key;
    CellForm form;
    dwie_wart wezel::*pair = nullptr;
    double wezel::*real = nullptr;
    QString wezel::*text = nullptr;
    long long (*whole)(const wezel &) = nullptr;
};

// The 27 node-column lines in the order they are written.
extern const std::array<NodeColumn, 27> node_columns;

// Fields of a list value: split at each "¤", a "¤" at the very end giving no further
// field. A value without any "¤" gives no fields (the entry stays blank).
QStringList split_list_fields(const QString &value);

// A text fit for one field of a list line (no line break, no "¤", no U+001E).
QString list_text(const QString &text);
// A soil column of a cross section: line breaks become U+001E, "¤" is dropped.
QString soil_text(const QString &text);
// A text fit for a whole value (line breaks stored as "\P").
QString value_text(const QString &text);

// Number texts of the file, in the system's decimal separator. A value that is not finite
// is written as 0, so that a file is never written that cannot be read back.
QString real_text(double value);           // general, 15 significant digits
QString g10_text(double value);            // "%.10g"
QString pair_text(const dwie_wart &value); // "%.10g/%.10g"
