#pragma once
#include "core/state/form1_state.h"

#include <QString>

// The four-entry recent-file menus (`PM_rec` projects, `pm_rec_metryka` info-table
// templates, `pm_rec_skojarzone` document templates), newest first. The window shows an
// entry only while its file exists.

// `recent2`: puts `file_name` first. A file already listed at position p changes places
// with the first entry ([A,B,C,D] with C gives [C,B,A,D]); a new file pushes the others
// down and the last one drops out. An empty name changes nothing.
void recent2(const QString &file_name, Form1State::RecentMenu &pm);

// A recent-projects entry clicked (`plik1Click`, items 0 to 3): the save question; unless
// it is Cancel and when the file exists, the projects folder becomes the file's folder,
// the file goes first in the menu and is opened. A file that no longer exists is
// reported ("Pliku nie znaleziono") whatever the answer, and nothing is opened. True when
// a project was opened.
bool plik1Click(int item);
