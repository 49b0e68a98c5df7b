#pragma once
#include <QString>

// The autosave copies of the open project, one per running program: this program writes
// katalog_konfiguracji + "autosave-<process id>.~tr" and, beside it, holds the lock of
// "autosave-<process id>.lock", which names it (platform/owner_lock.h). When another
// running program holds that lock (one with the same process number, started in a process
// namespace of its own), this program takes "autosave-<process id>-<random part>" instead:
// it never writes or deletes a copy whose lock it does not hold, and it does not take a
// name whose file is already there under a free lock (the copy of a program that ended
// without a normal exit, waiting to be offered), except the copy it was offered and
// claimed at start. The autosave timer writes the copy through the normal save path
// (safety copy included), without touching `plik_projektu`, the modified flag, the Save
// action or the caption. A normal exit deletes
// only this program's own copy and the copy it was offered at start
// (delete_autosave_file); a copy whose lock nobody holds belongs to a program that ended
// without a normal exit, and the next start offers to recover it. The single
// "autosave.~tr" of earlier versions is offered in the same way while no one holds its lock
// "autosave.lock".

// This program's own autosave file: the one under its lock, or before the first tick the
// name it tries first.
QString autosave_file();
// True when `path` is an autosave file of the configuration folder: this program's own,
// another program's or the earlier versions' one.
bool is_autosave_file(const QString &path);

// The autosave file to offer at start: the newest one of the configuration folder whose
// lock no running program holds; its lock is taken, so that no program started meanwhile
// offers it too, and a normal exit of this program deletes it whether it was recovered or
// not. Empty when there is none. Lock files left without their autosave file are removed.
QString claim_recoverable_autosave();

// The normal exit's cleaning: deletes this program's own autosave file and the one claimed
// at start, with their lock files; the autosave files of other running programs stay.
// Failures are ignored.
void delete_autosave_file();

// The autosave tick (`t_SaveTimer`): takes this program's lock when it has not yet, then
// writes the whole project into its autosave file, whether it is modified or not,
// untitled or not. Does nothing while an AutosaveSuspension is held (opening, saving,
// importing). A failed tick (no lock could be taken, or the write failed) is reported as a
// status-bar hint, and the first one of a run of failures also in a box saying that no
// automatic copy is kept and why, so that a read-only configuration folder does not pass
// unnoticed while a full disk does not raise a box every few minutes. True when the file
// was written.
bool t_SaveTimer();
