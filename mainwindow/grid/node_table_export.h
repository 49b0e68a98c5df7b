#pragma once
#include "files/export/table_export.h"

#include <QString>

// The node grid `sg1` handed to other programs as it stands: the profile shown, the
// columns in their order (the side panel's columns are not in the grid), both title rows
// (captions and units), the cell texts as shown.

// The grid as the table exports take it.
ExportTable node_grid_table();

// The HTML text of the grid (the export's HTML table).
QString Contents2HTML();

// The grid's context-menu command "Kopiuj tabelę do schowka": the grid as tab-separated
// text on the clipboard.
void sb_CopyToClipboardClick();

// The export command: asks for a file name (HTML table or tab-separated table) and writes
// the grid there. A ".csv", ".tsv" or ".txt" name gets the tab-separated text, which also
// goes to the clipboard; a ".htm" or ".html" name the HTML text; any other name gets
// ".htm" appended, so that a slip never writes a table over a project file. Success shows "Dane zostały wyeksportowane pomyślnie do pliku:" and the
// name in the status bar; a failed write says why and leaves an earlier file as it was.
// Returns whether a file was written.
bool mi_ExportClick();

// The same after the file dialog: writes the grid to `path`, tab-separated for a ".csv",
// ".tsv" or ".txt" name, else as HTML.
bool export_node_grid(const QString &path);
