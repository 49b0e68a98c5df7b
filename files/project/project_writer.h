#pragma once
#include "core/model/odcinek.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// The whole file's bytes: UTF-8 with a byte-order mark, lines ended by CR LF. `plik` is
// the path the file is meant for (the settings writer receives it).
QByteArray project_file_contents(const QString &plik);

// The same as lines.
QStringList project_file_lines(const QString &plik);

// Profile section p<index> (header included).
void zapisz_odcinek(const odcinek &o, int index, ProjectBytes &out);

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

// Writes the open project to `path` in one piece through the whole-file writer: a failed write
// leaves the previous file as it was. Shows nothing; the caller reports a failure.
ProjectWriteResult write_project_file(const QString &path);
