#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_reader_log.h"

#include <QString>
#include <QStringView>

#include <string_view>

// The node-column lines of a profile section, for the project reader.

// Distributes the cells of a node-column line (its value's UTF-8 bytes) over the nodes
// of `odc` by the rules of `column` (a key of node_columns). Cells that are not numbers,
// and numbers beyond what the program computes with (hold_to_computation), count as 0
// (and are noted in the log at `line`). `older_comments`: the file may hold comments in the older form
// (files that do not announce their end line, which this program's writer always does);
// the comments of a file written here are taken as they stand.
void odczytaj_kolumne(const QString &column, odcinek &odc, std::string_view teksty, int line, ProjectReadLog &log,
                      bool older_comments = true);

// The older comment form of a node: a comment with "@" and a number run after it becomes
// the comment plus "|p1|p2|" (see the reader's comment conversion).
QString czysc_komentarz(const QString &oryg);
