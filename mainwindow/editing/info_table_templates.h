#pragma once
#include "platform/ui.h"

#include <QString>

// The info table's template files (".tsm") on the "Metryka" page: new, open, save and the
// recent-templates menu. A loaded template becomes the project's info table (saved with
// the project at its next save) without marking the project modified.

// `czy_zapis_metryka`: with a box numbered 1 or more, "Czy zapisać bieżącą metrykę jako
// szablon?" with Yes, No and Cancel; Yes saves a template. No without asking otherwise.
platform::Answer czy_zapis_metryka();

// "Nowa": after the save question (false on Cancel) every box is removed and the title
// list turns off.
bool a_it_TemplateNew();
// "Otwórz": after the save question, the template chosen in the open dialog in place of
// the boxes. False when cancelled or when the file cannot be read (the user is told and
// the boxes stay).
bool a_it_TemplateOpen();
// "Zapisz": the boxes into the file chosen in the save dialog (".tsm" added to a name
// without extension), replacing any file of that name; the user is told the outcome.
bool a_it_TemplateSave();
// An item of the recent-templates menu (`plim1Click`): the save question, then the file
// of entry `index` of `pm_rec_metryka` in place of the boxes; a missing file is reported.
bool otworz_ostatni_szablon(int index);
