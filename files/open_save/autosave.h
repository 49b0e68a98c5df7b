#pragma once
#include <QString>

// The autosave copy of the open project: katalog_konfiguracji + "autosave.~tr", written
// by the autosave timer through the normal save path (safety copy included), without
// touching `plik_projektu`, the modified flag, the Save action or the caption. A normal
// exit deletes it (delete_autosave_file, files/exit_state_writer.h); at the next start
// the program offers to recover it.

QString autosave_file();
// True when `path` is the autosave file (exact comparison, as the save does it).
bool is_autosave_file(const QString &path);

// The autosave tick (`t_SaveTimer`): writes the whole project into the autosave file,
// whether it is modified or not, untitled or not. Does nothing while an
// AutosaveSuspension is held (opening, saving, importing). A failed write is reported
// as a status-bar hint only, so that a full disk does not raise a box every few minutes.
// True when the file was written.
bool t_SaveTimer();
