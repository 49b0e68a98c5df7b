#pragma once
#include "core/model/odcinek.h"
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

// The end of a whole file. The writer ends every file with the line "[end_of_file]" and
// announces that line in section p0 (key "ends_with", value "[end_of_file]"), so that a
// reader tells a file cut at a line end from a whole one. A file without the
// announcement (one of an older version) is judged by its shape alone.
inline const QString end_section = QStringLiteral("end_of_file");
inline const QString end_announcement_key = QStringLiteral("ends_with");

// The project-wide "main_typosz_id" of older files, in [inne]: read as the default of
// every profile's own key of that name, which the writer writes in its place.
inline const QString old_main_pipe_system_section = QStringLiteral("inne");
inline const QString main_pipe_system_key = QStringLiteral("main_typosz_id");

// A node-column line is looked for among the section's header line and the next lines
// up to this many.
inline constexpr int column_key_window = 50;

// Most nodes a profile holds (node indices are 16-bit and 65535 means "no node"), and
// most nodes a whole project file may declare: a bound on the memory a damaged or hostile
// file can make the reader take.
inline constexpr int max_profile_nodes = 65535;
inline constexpr int max_project_nodes = 500000;

// A project of this many nodes and more is read and written on several cores; a smaller one
// takes less time than a thread takes to start.
inline constexpr long long nodes_worth_a_thread = 5000;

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
    NodeName wezel::*name = nullptr; // the node name's column, a text written through its class

    bool textual() const { return text || name; }
    const QString &text_of(const wezel &w) const { return name ? (w.*name).text() : w.*text; }
    void set_text(wezel &w, const QString &value) const
    {
        if (name)
            (w.*name).set_as_saved(value);
        else
            w.*text = value;
    }
};

// The 27 node-column lines in the order they are written.
extern const std::array<NodeColumn, 27> node_columns;

// The profile's own real numbers, by their keys in the profile section.
struct ProfileNumber {
    const char *key;
    double odcinek::*member;
};
inline constexpr ProfileNumber profile_numbers[] = {{"poziom_wart", &odcinek::poziom_wart},
                                                    {"startX", &odcinek::startX},
                                                    {"startY", &odcinek::startY},
                                                    {"startAngle", &odcinek::startAngle}};

// Fields of a list value: split at each "¤". Where every field ends with "¤"
// (`each_field_ends`), a "¤" at the very end gives no further field; where "¤" stands only
// between fields, it gives an empty last field. A value without any "¤" gives no fields
// (the entry stays blank). The fields are views into `value`.
QList<QStringView> split_list_fields(QStringView value, bool each_field_ends = true);

// How each kind of stored text is kept on its line. A text gives up only what would break
// the line format: a line break ends the line, and a "¤" inside a field splits the value
// into one field more and shifts every later field. Each field keeps its own separators:
// U+001E separates the items of a manhole's `inlets` and the layers of a soil column, and
// breaks nothing in a project line.
// - value_text: a whole value (pipe-system keys, scalars): line breaks stored as "\P";
// - list_text: a field of a list line or a node-column cell: line breaks stored as "\P",
//   "¤" dropped, U+001E kept;
// - soil_text: a soil column of a cross section: line breaks become U+001E, "¤" dropped.
QString value_text(const QString &text);
QString list_text(const QString &text);
QString soil_text(const QString &text);

// Number texts of the file, in the system's decimal separator. A value that is not finite
// is written as 0, so that a file is never written that cannot be read back.
QString real_text(double value);           // general, 15 significant digits
QString g10_text(double value);            // "%.10g"
QString pair_text(const dwie_wart &value); // "%.10g/%.10g"
