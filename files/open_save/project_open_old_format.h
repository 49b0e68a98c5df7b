#pragma once
#include "core/model/wezel.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <vector>

// The old project text format (program version 1.x): one value per line, a fixed number
// of lines per node (section [format] key "kolumny", default 10), node after node, ended
// by a line containing "$$$"; INI sections may follow. Line j of a node holds: 0 terrain,
// 1 invert, 2 depth (pairs), 3 segment length, 4 slope (numbers), 5 material (text),
// 6 diameter (pair), 7 chainage (number), 8 object, 9 comment, 10 name (texts), 11 line 1
// (pair); further lines are skipped. "studzienka" as object is taken as "rewizyjna".
//
// The number of nodes is [format] "wiersze", by default as many as the lines before the
// "$$$" line fill, a last incomplete one included (no blank node is added after the last
// one); with fewer nodes than the data fill,
// filling starts again at the first node. An empty line leaves a number as it is and
// empties a text; a number that is no number counts as 0 and is noted in the log. Node i
// gets id i + 1. The terrain and line 1 of the file are both what was entered and what is
// in effect, so that the recomputation keeps them.
//
// A slope line left empty (many 1.x files give the inverts alone) is noted in
// `slope_missing`, when given, one entry per node: slopes_from_inverts then works those
// slopes out from the inverts once the slope sign in force is known, so that the
// recomputation of a profile that keeps its slopes places the inverts where the file has
// them instead of flattening them to the first node's level.
//
// The file is Windows-1250 text unless a byte-order mark or [format] utf=1 says UTF-8.
// nullopt (with the failure in the log) when the file is no project (it holds a NUL
// character, as a program does, no line before the "$$$" line, or a first line that is
// neither empty nor a terrain ordinate, or a line longer than max_old_format_line) or
// declares more nodes than a profile holds. A file without a "$$$" line ends in the middle
// of its data: it is read as far as it goes and noted in the log as cut short.
std::optional<std::vector<wezel>> read_old_format_nodes(const QByteArray &bytes, ProjectReadLog &log,
                                                        std::vector<bool> *slope_missing = nullptr);

// The slope of each segment whose slope line was empty (`slope_missing`, as the reader
// noted it), worked out as the recomputation of a profile that keeps its inverts works it
// out: from the outlet invert of its node and the inlet invert of the next one, over its
// length, with the slope sign in force (`znak_spadku`). A segment without length, or whose
// node or next node gave no invert, keeps the slope 0.
void slopes_from_inverts(std::vector<wezel> &nodes, const std::vector<bool> &slope_missing);

// The longest line of an old-format file, in bytes; a line holds one value.
inline constexpr qsizetype max_old_format_line = 65536;

// The bytes of an old-format file, read from the device's position in pieces. nullopt,
// with the refusal naming the line in the log, as soon as a line runs past
// max_old_format_line bytes: of such a line no more than that and one piece is ever held,
// and the rest of the file is not read.
std::optional<QByteArray> read_old_format_bytes(QIODevice &device, ProjectReadLog &log);

// The nodes of the old-format file at `path` (read_old_format_bytes, then
// read_old_format_nodes); nullopt with the failure in the log. `bytes_read`, when given,
// receives the file's bytes where they were read.
std::optional<std::vector<wezel>> read_old_format_file(const QString &path, ProjectReadLog &log,
                                                       std::vector<bool> *slope_missing = nullptr,
                                                       QByteArray *bytes_read = nullptr);
