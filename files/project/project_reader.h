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
// default and is reported; a file that cannot be read, or that declares more profiles,
// nodes, tanks, manholes or pipe systems than the program holds, is refused as a whole.

// Reads the file at `path`. Problems are shown through platform::ui(): value problems in
// one warning naming file and line, a refusal as an error. nullopt when refused.
std::optional<LoadedProject> read_project_file(const QString &path);
// The same from the file's bytes; `file_name` names the file in messages.
std::optional<LoadedProject> read_project_bytes(const QByteArray &bytes, const QString &file_name);
// The same without showing anything: the log tells what went wrong.
std::optional<LoadedProject> read_project_text(const ProjectFileText &file, ProjectReadLog &log);

// Reads profile section p<sekcja_nr> into `odc`: scalar keys, node columns and list
// lines; afterwards `przed_importem` is 1 and `zmieniony` 0. With `czytaj_idp` off the
// profile keeps its `idp` (the insert-profile dialog). A node count beyond
// max_profile_nodes fails in the log and leaves `odc` as it was.
void odczytaj_tabele(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log,
                     bool czytaj_idp = true);

// The number of nodes section p<sekcja_nr> declares: "wiersze" - 2, at least 0; 1 when
// the key is missing or no integer.
long long declared_nodes(const ProjectFileText &file, int sekcja_nr);

// Fails the reading: section p<sekcja_nr> declares more nodes than a profile holds.
void fail_too_many_nodes(const ProjectFileText &file, int sekcja_nr, long long nodes, ProjectReadLog &log);

// The raw value of node-column line `ktora` of section p<sekcja_nr>; empty when not
// found within the lines the reader looks at.
QString odczytaj_kolumne_dlugi_tekst(const ProjectFileText &file, const QString &ktora, int sekcja_nr);

// Distributes the cells of a node-column line over the nodes of `odc` by the rules of
// `column` (a key of node_columns). Cells that are not numbers count as 0 (and are noted
// in the log at `line`).
void odczytaj_kolumne(const QString &column, odcinek &odc, const QString &teksty, int line, ProjectReadLog &log);

// The older comment form of a node: a comment with "@" and a number run after it becomes
// the comment plus "|p1|p2|" (see the reader's comment conversion).
QString czysc_komentarz(const QString &oryg);

