#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_file.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

// The project file reader. It reads a whole file into a fresh LoadedProject and never
// touches the open project; install_project() (files/project_file.h) puts the result in
// force. A value that is not a number, or out of its field's range, takes the field's
// default and is reported; a file that ends in the middle of its data is read as far as
// it goes and reported (ReadOutcome::cut_short); a file that cannot be read, that is no
// project (no profile section p0, no section [format], a profile declaring nodes without
// node-column lines), or that declares more profiles, nodes, tanks, manholes or pipe
// systems than the program holds, is refused as a whole. Lines the program does not read
// are kept in the result (kept_lines.h).

// Reads the file at `path`. Problems are shown through platform::ui(): a cut and value
// problems in one warning naming file and line, a refusal as an error. nullopt when
// refused. `outcome`, when given, receives how the reading went.
std::optional<LoadedProject> read_project_file(const QString &path, ReadOutcome *outcome = nullptr);
// The same from the file's bytes; `file_name` names the file in messages.
std::optional<LoadedProject> read_project_bytes(const QByteArray &bytes, const QString &file_name,
                                                ReadOutcome *outcome = nullptr);
// The same without showing anything: the log tells what went wrong and its outcome()
// how much of the input was taken.
std::optional<LoadedProject> read_project_text(const ProjectFileText &file, ProjectReadLog &log);
