#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_file_text.h"
#include "files/project/project_reader_log.h"

#include <QString>

// The profile sections of a project file (p0, p1, ...), for the project reader.

// Reads profile section p<sekcja_nr> into `odc`: scalar keys, node columns and list
// lines; afterwards `przed_importem` is 1 and `zmieniony` 0. With `czytaj_idp` off the
// profile keeps its `idp` (the insert-profile dialog). A node count beyond
// max_profile_nodes fails in the log and leaves `odc` as it was.
void odczytaj_tabele(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log,
                     bool czytaj_idp = true);

// The two parts of odczytaj_tabele, for a reading that reads the nodes of a profile later
// than its keys: the scalar keys of section p<sekcja_nr> (`przed_importem` 1, `zmieniony`
// 0), then its body, the node columns, node lists and tanks. The caller has checked the
// declared node count.
void read_profile_head(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log,
                       bool czytaj_idp = true);
void read_profile_body(const ProjectFileText &file, int sekcja_nr, odcinek &odc, ProjectReadLog &log);
// Moves what read_profile_body read into `from` (its nodes, node lists and tanks) into `to`.
void move_profile_body(odcinek &&from, odcinek &to);

// Whether a node name of section p<sekcja_nr> may hold "*": whether the line the node names
// are read from holds one.
bool node_names_marked(const ProjectFileText &file, int sekcja_nr);

// The number of nodes section p<sekcja_nr> declares: "wiersze" - 2, at least 0; 1 when
// the key is missing or no integer.
long long declared_nodes(const ProjectFileText &file, int sekcja_nr);

// Fails the reading: section p<sekcja_nr> declares more nodes than a profile holds.
void fail_too_many_nodes(const ProjectFileText &file, int sekcja_nr, long long nodes, ProjectReadLog &log);

// The raw value of node-column line `ktora` of section p<sekcja_nr>; empty when not
// found within the lines the reader looks at.
QString odczytaj_kolumne_dlugi_tekst(const ProjectFileText &file, const QString &ktora, int sekcja_nr);
