#pragma once
#include "core/model/odcinek.h"
#include "files/project/project_file_text.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

// Lines of a project file that this program does not read (keys and sections of newer
// versions, keys of older ones), kept while the project is open so that a save writes
// them back and a file from a newer version loses nothing here.
//
// Reading keeps every line of every section but blank and comment lines, the info-table
// sections (kept on their own, project_file.h), the end line, the node-column lines of a
// profile, a profile's keys that end in a digit (the entries of its lists, which the
// writer writes in full) and the sections of profiles that are not read (after a gap in
// p0, p1, ...).
// Writing puts back, after the settings block, the kept lines of each section the writer
// did not fill itself: of a section it wrote, the lines whose key it did not write and
// whose key does not end in a digit (numbered keys are the entries of lists the writer
// owns: a deleted entry must not come back); of a section it did not write, every line,
// except the sections of pipe systems that no longer exist and the numbered entries of a
// list section the writer owns yet left out for an empty list (the estimates' summaries,
// the user line classes): the rows of an earlier list would come back, after the other
// sections rather than at the list's own place. The sections the writer wrote
// come first, in its order and spelling, then the others in file order: a written file
// read again writes the same bytes.
struct KeptLines {
    // The lines of each profile read, in profile order, with the profile's `idp`: a
    // profile written takes the lines of the first unused entry of its `idp`, so the
    // lines follow a profile moved while the project is open, and two profiles of one
    // `idp` each keep their own.
    std::vector<std::pair<uint16_t, QStringList>> profiles;
    std::vector<std::pair<QString, QStringList>> sections; // other sections, in file order
    bool empty() const;
    friend bool operator==(const KeptLines &, const KeptLines &) = default;
};

// The kept lines of the open project.
extern KeptLines kept_lines;

// What a project file read into `profiles` (its sections p0, p1, ... in that order)
// keeps.
KeptLines kept_lines_of(const ProjectFileText &file, const std::vector<odcinek> &profiles);

// Appends to the writer's `lines` (profile sections, "[sumps]", pipe systems and the
// settings block) the kept lines of `kept` for the profiles `profiles`. `list_sections`:
// the list sections the settings writer owns, written or not.
void append_kept_lines(const KeptLines &kept, const std::vector<odcinek> &profiles, QStringList &lines,
                       const QStringList &list_sections = {});
