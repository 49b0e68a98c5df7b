#pragma once
#include "platform/work_steps.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>

// Opening a project file.

// What a file is read as, by its extension (letter case ignored): ".trs" and ".~tr" (the
// autosave copy) as a project file, ".txt" as an old-format (version 1.x) file.
enum class ProjectFileKind { project, old_text, unknown };
ProjectFileKind project_file_kind(const QString &path);

// Opens file `plikn` as the project (`otworz`). The file is read whole into a fresh
// project first; only when that succeeds is the open project replaced: the profiles,
// manholes, pipe systems, particulars and info table of the file, the settings of its
// own settings file (else trasomat.ini) and its project-scoped settings (a version 1.x
// file carries none: those a new project takes, take_new_project_settings, with the title
// block of the default template and its profile named as a new project's), the
// compatibility fixes for older files; the active profile is recomputed and shown, the
// project named `plikn` and not modified. A file of another kind, or one that cannot be
// read, is refused with a message and the open project stays as it was, under its old
// name; so is a file that is no project (files/project/project_reader.h). A file cut
// short opens with a warning. With the option `cb_AutoBackup` the file's backup copy
// "plikn.bak" is refreshed (older than 2 days) with the bytes the reading read, but only
// after a reading that took the whole file without a problem: a damaged file never
// replaces a good backup, nor does one the file was replaced by after its reading. The
// file itself is never written.
// The autosave is held back meanwhile.
//
// With `tylko_odcinek` only the nodes of an old-format file are read into the profile
// shown (the insert-profile dialog); the rest of the project stays. True when opened.
//
// With `active_first` the active profile is shown before the other profiles are brought in
// (their nodes read, linked to their pipe systems, their saved form taken): a large
// project paints sooner. Until then those profiles hold their keys but no nodes, and the
// reading's problems are shown and the bytes read copied aside only once they are read. The
// caller then calls bring_in_opened_profiles before anything reads or changes them;
// po_otwarciu_projektu does.
bool otworz(const QString &plikn, bool tylko_odcinek = false, bool active_first = false);
// Brings in the profiles an opening with `active_first` left; nothing when none is left.
// Their nodes are read meanwhile on a thread of their own, from the opening on.
void bring_in_opened_profiles();
// Brings in those of them whose nodes are read by now, up to about `nodes_at_most` nodes
// (a part of the work short enough to run between two events). How many it brought in.
std::size_t bring_in_some_opened_profiles(long long nodes_at_most);
// Whether an opening with `active_first` has profiles left to bring in.
bool opened_profiles_waiting();

// Whether the project now saves otherwise than the file the last opening read held (as it
// was read, before the compatibility fixes and the opening's recomputation: the bytes the
// reading read, whatever the file holds by then). False before any opening.
bool project_differs_from_opened();
// The names of the profiles that save otherwise than as that opening read them (or were
// not in the file), in project order.
QStringList profiles_differing_from_opened();
// Lets go of the bytes the last opening read once its check is made (po_otwarciu_projektu):
// a profile whose values move later differs from the file.
void let_go_of_opened_file();
// The three above in steps (platform/work_steps.h), the profiles checked in parts of about
// `nodes_per_part` nodes: once they have run, `result` tells what project_differs_from_opened
// and, where it differs, profiles_differing_from_opened tell, and the bytes are let go.
struct OpenedDifference {
    bool differs = false;
    QStringList profiles;
};
platform::WorkSteps check_against_opened(std::shared_ptr<OpenedDifference> result, long long nodes_per_part);

// A recent-projects entry clicked (`plik1Click`, items 0 to 3): the save question; unless
// it is Cancel and when the file exists, the projects folder becomes the file's folder,
// the file goes first in the menu (files/open_save/recent_files.h) and is opened. A file
// that no longer exists is reported ("Pliku nie znaleziono") whatever the answer, and
// nothing is opened. True when a project was opened. `proposed_name`: as for the save
// question (czy_zapis).
bool plik1Click(int item, const QString &proposed_name);

// The Open action (`PJSB_otworzClick`): the save question (Cancel ends it), the open
// dialog in the projects folder, which becomes the chosen file's folder, and the opening.
// True when a project was opened. `proposed_name`: as for plik1Click.
bool PJSB_otworzClick(const QString &proposed_name);
