#pragma once
#include "core/columns/column_ids.h"
#include "core/records/dwie_wart.h"

#include <QString>

struct wezel;

// The import of the text import dialog's rows into the project.

// What "Importuj" did.
struct ImportResult {
    bool close = true;    // the dialog closes; false: the user is back in it and nothing changed
    bool changed = false; // the project changed
};

// "Importuj" (b_OKClick): splits the data lines of `tImport` into `wiersze_importu` (lines
// whose field count differs from the first data line's are dropped) and writes the
// assigned columns into a new profile "profil<n>" (appended and shown), into the profile
// shown (appended nodes with `cb_Add`, else written from node 0, the profile extended but
// never shortened) or, with rb_UpdateNodes, into every node of the project whose name
// equals a row's name field (letter case included).
// Rows with no column assigned to any of their fields are not imported: the user is told
// how to assign one and stays in the dialog. Nothing changes before every question is
// answered: overwriting existing nodes asks first,
// and numeric fields that are no number ("inf" and "nan" included) or lie beyond
// max_measure_magnitude are listed with their lines in one message (the first ones and
// their count) to accept as 0 or to go back to the dialog. A file beyond the limits of
// text_import_reader.h, a profile that would exceed its node limit and a full profile list
// are reported and change nothing. The autosave waits meanwhile. The profiles written are
// recomputed, the project marked modified, and a profile import reports in the status bar
// how many rows it wrote and how many lines it dropped. An import is one undo step: the
// profiles written are put back as they were, a new profile is taken out again.
ImportResult b_OKClick();

// Writes one field of an assigned column into a node: node name, comment and material as
// they are; any other column as a value pair (either decimal separator; a field that is
// no number or beyond max_measure_magnitude counts as 0), into the entered and effective
// pairs of terrain and lines, the first value of single-valued fields (a plan coordinate
// of 0 not given, the node's other coordinate as it stands), the X scale rounded in the
// mode in force. The summed flow and the horizontal bend radius are not written.
void write_import_field(wezel &w, LogicalColumn column, const QString &field);
// The same for a numeric column whose field has been read as `pair`.
void write_import_number(wezel &w, LogicalColumn column, const dwie_wart &pair);
