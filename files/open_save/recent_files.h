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
