#pragma once
#include <QString>

class ParticularsLinks;
class StringGridState;

// Completion of designer names from the options dialog's worker table `sag_Workers`
// through the pop-up list `lb_listy` of the particulars dialog (state in `tdane`). The
// workers are laid out as the designer table and the settings file's lines "proj1" to
// "proj10" that fill them: rows 1 to 10, columns 1 to 4 (name, office, rights,
// speciality).

// Rebuilds the list (the non-empty worker names in row order, one empty entry, then the
// entry that customises the list) and selects the first entry that begins with
// `cell_text`, letters compared in lower case; an empty text selects the first entry.
// The entry above the selected one becomes the top one. The list is shown, or hidden
// when no entry matches.
void designer_list_update(const StringGridState &workers, const QString &cell_text, ParticularsLinks &links);
// Up (step -1) or Down (+1): selects the neighbouring entry, not past either end.
void designer_list_move(int step);
// Hides the list.
void designer_list_hide();

// Picks the selected entry for the current designer cell (column 1 of the designer
// table): a worker's columns 1 to 4 fill those of the designer row, the empty entry empties
// them, the last entry opens the options dialog on its personnel page. The list is hidden.
void designer_list_pick(const StringGridState &workers, ParticularsLinks &links);
