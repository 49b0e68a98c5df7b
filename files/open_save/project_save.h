#pragma once
#include "files/project/project_writer.h"

#include <QString>

// Saving the open project into its file.

enum class SaveResult {
    saved,     // the file is written
    cancelled, // the user cancelled the name dialog; nothing was written
    failed,    // the file could not be written; the previous file is intact and the user was told
};

// The Save action (`a_ProjectSaveExecute`): drops the tank records whose node no longer
// holds a tank-like object, asks for a name when the project is untitled, and writes the
// file with its safety copy. A project read from an old-format file "x.txt" is written as
// "x.txt.trs" (the old file is never written over; when "x.txt.trs" already exists the
// name dialog asks, with it proposed). After a write: `plik_projektu` names the file, the
// modified flag is cleared, Save disabled, the caption updated. A failure is shown and
// changes none of these. The autosave is held back meanwhile. `proposed_name` is the name
// the dialog proposes for an untitled project: the file-name pattern as the tag engine fills
// it (`proposed_project_file_name`), which the window's command handler passes in.
SaveResult a_ProjectSaveExecute(const QString &proposed_name);

// Save As (`mi_SaveAsClick`): the save with the name dialog whatever the project's name;
// cancelled or failed, the project keeps its name.
SaveResult mi_SaveAsClick(const QString &proposed_name);

// Writes the open project to `path` through a safety copy "path.err": when the file
// exists, the copy is made afresh from it first, and a copy that cannot be made fails the
// save before the file is touched. The file is replaced in one step, so a failed write
// leaves the file and the copy as they were. After a successful write the copy is removed.
// A project holding a number beyond the rule of the file fails before either is touched,
// the error naming it (project_bytes_to_save). Touches no flag and shows nothing.
ProjectWriteResult write_with_safety_copy(const QString &path);

// Removes, in every profile, the tank records (`osadniki`) whose node (`id` equal to the
// record's `nr`) no longer holds a tank-like object; records whose node is gone stay.
void usun_nieuzywane_osadniki_projektu();

// The name a project read from the old-format file `plik` is saved under: `plik` with
// ".trs" appended when its extension is ".txt" (any letter case), else `plik` itself.
QString project_save_target(const QString &plik);
