#pragma once
#include "core/model/wezel.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// How the slope of a segment of an old-format file is taken.
enum class OldSlope : uint8_t {
    as_given,     // as the file gives it (an invert missing at either end)
    from_inverts, // the slope line was empty: worked out from the two inverts
    // Given with both inverts: worked out from them where it agrees with them within the
    // rounding the older program wrote it with, else as given.
    given_with_inverts,
};

// What an old-format file gave of each node besides its values (read_old_format_nodes).
struct OldFormatGiven {
    std::vector<uint16_t> lines;  // per node, bit j set where line j held something
    std::vector<OldSlope> slopes; // per node, how the slope of its segment is taken
};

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
// empties a text; a number that is no number or lies beyond what the program computes
// with (hold_to_computation) counts as 0 and is noted in the log. Node i
// gets id i + 1. The terrain and line 1 of the file are both what was entered and what is
// in effect, so that the recomputation keeps them.
//
// The file's inverts are taken as given and its slopes as worked out from them: a slope
// line left empty (many 1.x files give the inverts alone), and a slope the older program
// rounded (0,6333 for 0,19 m over 30 m), would otherwise place the inverts elsewhere than
// the file has them (150,60 became 150,60001) in a profile that keeps its slopes. Noted in
// `given`, when given, with the lines each node gave: slopes_from_inverts then works the
// slopes out once the slope sign in force is known.
//
// The file is Windows-1250 text unless a byte-order mark or [format] utf=1 says UTF-8.
// nullopt (with the failure in the log) when the file is no project (it holds a NUL
// character, as a program does, no line before the "$$$" line, or a first line that is
// neither empty nor a terrain ordinate, or a line longer than max_old_format_line) or
// declares more nodes than a profile holds. A file without a "$$$" line ends in the middle
// of its data: it is read as far as it goes and noted in the log as cut short.
std::optional<std::vector<wezel>> read_old_format_nodes(const QByteArray &bytes, ProjectReadLog &log,
                                                        OldFormatGiven *given = nullptr);

// The slope of each segment that `slopes` (as the reader noted them) takes from the
// inverts, worked out as the recomputation of a profile that keeps its inverts works it
// out: from the outlet invert of its node and the inlet invert of the next one, over its
// length, with the slope sign in force (`znak_spadku`). A slope the file gave with both
// inverts is replaced only where it places the next invert within half a centimetre (half
// a unit of the last digit the older program wrote an ordinate with) of the file's: a
// slope that says otherwise (another sign, another figure) stands. A segment without
// length keeps its slope.
void slopes_from_inverts(std::vector<wezel> &nodes, const std::vector<OldSlope> &slopes);

// Whether `now` holds other values than `read` (the nodes an old-format file gave, their
// slopes worked out) in the lines the file gave, numbers compared to the digits a project
// file keeps: what the file never held (an empty depth or slope line, the design terrain)
// and the recomputation filled in is no change of what it held.
bool old_format_values_differ(const std::vector<wezel> &now, const std::vector<wezel> &read,
                              const OldFormatGiven &given);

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
                                                       OldFormatGiven *given = nullptr,
                                                       QByteArray *bytes_read = nullptr);
