#pragma once
#include "core/model/odcinek.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The project file writer. It writes the open project (`odcinki`, `biezacy_projekt`,
// `info_table_lines`, `kept_lines` and the project-scoped settings) in this order: the
// profile sections p0, p1, ... (p0 announcing the end line), "[sumps]" (also when empty),
// the pipe-system sections pipe1, pipe2, ..., the settings block of mode "plik" (with
// [format] "wersja", "utf", "ConfigFile" and [inne] "main_profile", "next_typosz_id"),
// the kept lines (files/project/kept_lines.h), the info-table sections and the end line
// "[end_of_file]". Texts are stored on
// one line by the rules of project_file_format.h (value_text, list_text, soil_text), so
// that no text can break a line or shift the fields after it.

class ProjectBytes;
struct NodeColumn;

// A number of the project that the file may not hold (beyond_computation, the rule the
// reader reads the file by): where the writer met the first one, in the order of the file.
struct NumberBeyondFile {
    int profile = 0; // the profile's index
    int node = -1;   // the node's index; -1 for a profile's own number or a list entry's
    QString key;     // the node column's key ("dno"), the profile's key ("poziom_wart"), or
                     // a list entry's key and field ("ko2 rzedna")
    double value = 0.0;
};

// The message that names it: "Wartość poza zakresem: ..." with the value, the profile, the
// node and the column (key "msg_SaveValueOutOfRange").
QString number_beyond_file_text(const NumberBeyondFile &beyond);

// The whole file's bytes: UTF-8 with a byte-order mark, lines ended by CR LF. `plik` is
// the path the file is meant for (the settings writer receives it). A number beyond the
// rule of the file is written as it stands (0 for one that is not finite), and where
// `beyond` is given, the first one is named there.
QByteArray project_file_contents(const QString &plik, std::optional<NumberBeyondFile> *beyond = nullptr);

// The same as lines.
QStringList project_file_lines(const QString &plik);

// Profile section p<index> (header included); the first number of the profile beyond the
// rule of the file, if any.
std::optional<NumberBeyondFile> zapisz_odcinek(const odcinek &o, int index, ProjectBytes &out);

// The parts of the file one at a time, without the byte-order mark, to tell whether two
// states of the project save alike without writing either whole: profile section
// p<index> without its node-column lines; the text of the cell of node `w` on node-column
// line `column` (its separator not included); the lines after the profile sections but for
// the kept lines ("[sumps]", the pipe systems, the settings block for `plik` and the info
// table).
QByteArray profile_section_without_node_columns(const odcinek &o, int index);
QByteArray node_cell_text(const NodeColumn &column, const wezel &w);
QByteArray project_file_tail(const QString &plik);

// The bytes of a file of `lines`, in the same form.
QByteArray project_file_bytes(const QStringList &lines);

struct ProjectWriteResult {
    bool ok = false;
    QString error; // the system's reason when not ok
};

// The bytes a save of the open project to `path` writes; none where a number of the project
// lies beyond the rule of the file, with the message that names it in `refusal`: a save
// never writes a number that the opening reads otherwise.
std::optional<QByteArray> project_bytes_to_save(const QString &path, QString *refusal);

// Writes the open project to `path` in one piece through the whole-file writer: a failed write
// leaves the previous file as it was, and a project holding a number beyond the rule of the
// file is not written (project_bytes_to_save). Shows nothing; the caller reports a failure.
ProjectWriteResult write_project_file(const QString &path);
