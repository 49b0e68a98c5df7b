#pragma once
#include "files/export/table_export.h"
#include "mainwindow/drawing/hydraulic_export_run.h"

#include <QString>
#include <functional>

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

// The export command: asks for a file name and its type (EPANET, EPA SWMM, HTML table,
// tab-separated table). The two hydraulic targets make the drawing of the network scheme
// first (`make_drawing`: the window's make-drawing command; empty: the drawing run
// without a window) and write the water network or the gravity networks
// (export_hydraulic); an ".inp" is appended to a name without it. The table targets write
// the grid: a ".csv", ".tsv" or ".txt" name gets the tab-separated text, which also goes
// to the clipboard; a ".htm" or ".html" name the HTML text; any other name gets the
// chosen type's ".csv" or ".htm" appended, so that a slip never writes a table over a
// project file. Success shows "Dane zostały wyeksportowane pomyślnie do pliku:" and the
// name in the status bar; a failed write says why and leaves an earlier file as it was.
// Returns whether a file was written.
bool mi_ExportClick(const std::function<void()> &make_drawing = {});

// The same after the file dialog: writes the grid to `path`, tab-separated for a ".csv",
// ".tsv" or ".txt" name, else as HTML.
bool export_node_grid(const QString &path);

// The same after the file dialog for the EPANET and SWMM targets. A project without a
// node of the target's network writes nothing and says so in the status bar.
bool export_hydraulic(HydraulicTarget target, const QString &path, const std::function<void()> &make_drawing = {});
