#pragma once
#include "core/state/info_table_state.h"
#include "core/state/topcje_state.h"

#include <QString>
#include <QStringList>

#include <map>

// The info table's layout as INI sections: [tabs0] the title list, [tabs<N>] the memo
// boxes, [rozne] the highest box number and whether the title list is on. A template file
// (".tsm" in the configuration folder's "templates") holds only these sections; a project
// file holds them after its own.
//
// A memo box's line i is the key "x" + i; every blank is written as "¤" and every tab as
// "¬". Empty lines inside a box are kept; files that dropped them read as they were.

// The boxes of `lines` (the sections' lines, headers included) in place of the current
// ones. Sections of another kind than "m" or "e" (memo) and box numbers beyond [rozne]
// `last` are skipped.
void otworz_tabele_z_linii(const QStringList &lines);
// Reads a template file (UTF-8 when its [format] `utf` is "1", else Windows-1250) in place
// of the current boxes. False, with the reason, and the current boxes kept, when it cannot
// be read, is no template (a binary or empty file, a file without the info table's
// sections) or is not whole: a template ends with [rozne] `last` and `tytuly` and a line
// break, and one that announces its end line in [format] ends with "[koniec]"
// (files/options/settings_end_mark.h). A file whose extension is ".tsm" goes first on the
// recent-templates menu.
bool otworz_tabele(const QString &fname, QString *error = nullptr);

// The sections of the current boxes, in box-number order, then [rozne].
QStringList zapisz_tabele_ll();
// Writes a template file (Windows-1250; UTF-8 with [format] `utf` = "1" when a text holds a
// character Windows-1250 lacks) in place of any file of that name, its end line "[koniec]"
// last and announced in [format], which comes first; false, with the reason, when it could
// not be written.
bool zapisz_tabele(const QString &fname, QString *error = nullptr);

// After a change of the boxes: the project's info-table sections (info_table_lines) become
// the boxes' sections, to be saved with the project.
void metryka_zmieniona();
// An edit of the boxes by the user: the project is marked modified, then as above.
void metryka_edytowana();

// A new project's boxes: those of the default template named in the options
// (`l_DefaultInfotableChoose`; a name without a folder is one of the configuration
// folder's "templates"), none when it names none or cannot be read; a file that is there
// but no whole template is also told in a warning.
void otworz_domyslna_metryke();

// The title list "tabs0" at top t, left l, width w with text x, its items from the
// settings' section [nazwa_rys]; nothing when it exists.
void cre_combo(int t, int l, int w, const QString &x);

// The default title of a new title list.
QString domyslny_tytul_metryki();

// The boxes the sheets draw: the title block's own, except that one which is exactly the
// default template the options name for the other language (as a project begun in that
// language keeps it) is drawn from the default template of the language in force, when
// that template has the same boxes in the same places. A title block the user edited or
// chose stays as it is. The title block and the options (the language and its default
// template) are those given.
std::map<int, InfoTableBox> metryka_rysunku(const std::map<int, InfoTableBox> &boxes,
                                            const TopcjeState &options);
