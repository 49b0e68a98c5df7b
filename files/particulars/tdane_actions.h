#pragma once
#include "core/records/projekt_dane.h"

#include <QString>
#include <QStringList>

#include <functional>

class ParticularsLinks;
namespace platform {
class IniDocument;
}

// What the project particulars dialog `tdane` and the main window's particulars actions do,
// on the dialog's state `tdane` (files/tdane_state.h). The widget only binds.

// Shows `dane` in the dialog's grid: grey font when `temp`, else the window text colour;
// with `gdzie` "all" or "main" also writes the seventeen texts into column 1, rows 1 to
// 17. Any other `gdzie` changes only the colour.
void odswiez_dane_proj(const projekt_dane &dane, const QString &gdzie, bool temp);
// Empties the designer table.
void czysc_parametry_projektu_kadra();

// The action "O projekcie...": shows the shown record with target "all"; the caller then
// shows the dialog modally. Opening it changes nothing: the caller's undo step marks the
// project modified when the particulars changed.
void a_ProjectData_prepare(ParticularsLinks &links);
// The dialog closed: whatever column 1 of the grid shows (a text pasted with Ctrl+V and
// never edited too) goes into the shown record; then the links hear of the closing.
void tdane_closed(ParticularsLinks &links);

// A cell of column 1 of sag_MainData finished editing: its text, with line breaks stored
// as "\P", goes into that row of the shown record (and the cell). Nothing else changes.
void sag_MainData_edited(int row, const QString &text, ParticularsLinks &links);
// A designer cell (columns 1 to 4) finished editing: stored without line breaks, "¤" and
// U+001E, which would break or shift the stored designer line.
void sag_dane_kadra_edited(int col, int row, const QString &text);
// Ctrl+C in sag_MainData: the current cell's text goes to the clipboard.
void sag_MainData_copy_cell();
// Ctrl+V in sag_MainData: the clipboard text, trimmed and with line breaks as "\P", goes
// into the current cell of column 1 (not yet into a record).
void sag_MainData_paste_cell();
// Moves designer row `from` to the place of row `to` (both 1 to 10); the rows between
// shift by one.
void move_designer_row(int from, int to);

// Tool button "Czyść": after the question of the page shown, empties the particulars
// (main data page; the shown record) or the designer table.
void tb_Clear(ParticularsLinks &links);
// Tool button "Wklej z pliku...": takes the particulars of another project file, after
// showing them in grey and asking for confirmation. Only ".trs" files are used. `show`,
// when given, is called after each change of what the grid shows (the window repaints).
void tb_PasteFromFile(ParticularsLinks &links, const std::function<void()> &show = {});

// Copy and paste of the particulars as "key=value" lines (clipboard keys).
void a_CopyData(ParticularsLinks &links);
// The clipboard record becomes the particulars of the clipboard text, whole; the grid
// shows them. The modified flag is not touched.
void a_PasteData(ParticularsLinks &links);

// The project file's section: the particulars into `biezacy_projekt.dane_proj` and the
// designer lines into the dialog's table (settings reading in mode "plik").
void czytaj_dane_proj_projektu(const platform::IniDocument &document);
// Appends "[dane_proj]", the seventeen lines of `biezacy_projekt.dane_proj` and the ten
// designer lines (settings writing in mode "plik").
void zapisz_dane_proj_projektu(QStringList &lines);
// A new project: empty particulars, shown with target "all".
void nowy_dane_proj();
