#pragma once
#include <QString>

// What the text import dialog `tImport` does on its state (files/text_import/timport_state.h);
// the widget only binds. The import itself is text_import.h.

// The command "Importuj...": asks for the file (an open dialog without title or filter,
// beside the project, or in the projects folder while it is untitled) and loads it
// (load_import_file). False when the user cancelled or the file could not be read; the
// caller then shows no dialog.
bool mi_ImportClick_prepare();

// Loads the file into the dialog's own list of lines, detects the header rows (sets
// `se_header_count`, checks `cb_SkipHeader` when there are any), checks
// rb_ToCurrentProfile when the profile shown has no nodes, else rb_ToNewProfile, and shows
// the file's name. A file that cannot be read, or that is no text table (a line beyond
// the length limit, control characters within a line; import_file_lines), is reported and
// leaves the state as it was.
bool load_import_file(const QString &path);

// The dialog is shown: fills the assignment list, runs the preview and shows the number
// of data lines.
void tImport_FormShow();
// The preview: rows 1..10 of `sag` from the first ten data lines; the first of them sets the
// column count (at least 1); assignments of columns that remain are kept.
void tImport_refresh();
// Row 0 of `sag` from the assignments; rb_UpdateNodes is enabled exactly when some
// column is assigned the node names.
void tImport_refresh_titles();
// The skip check box or count changed: preview and number of data lines again.
void cb_SkipHeaderClick();
// A separator changed; when the other-separator text changed and is not empty, it checks
// cb_Other. The preview again.
void cb_SpaceClick(bool other_text_changed);
// Double click or Enter in the assignment list: the chosen entry's column is assigned to
// the selected preview column (the clear entry removes its assignment); titles again.
void lb_ColumnsDblClick();

// The text of the first status panel: the number of data lines, or the limit broken.
QString import_data_lines_text();
