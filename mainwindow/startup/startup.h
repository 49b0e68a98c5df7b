#pragma once
#include "files/options/exit_state_writer.h"

#include <QSize>
#include <QStringList>

// Start-up of the program's state, in two steps that the main window runs: when it is
// created (FormCreate) and when it is first shown (FormShow). Runs headless: the windows
// learn what changed from the notifier, and the main window does its own part of the
// first page change after FormShow.

// The main window was created: folders (resolve_folders), the settings blocks, one empty
// untitled profile, nothing modified, the window placement, recent files and working
// folders from trasomat.ini. Returns the placement (not yet kept on the screens).
MainWindowBounds FormCreate(QSize screen);

// The main window is shown for the first time: the language set-up (stored choice of
// trasomat.ini, else the system's language) with the settings of the language read
// again, a warning when trasomat.ini is damaged (warn_if_settings_damaged), a new project
// (not modified: the first page shown is no change); then, when an autosave file of a
// program that ended without a normal exit is there (claim_recoverable_autosave), the question whether to recover it: Yes opens it as an untitled, modified project (so that its work is saved or
// dropped knowingly at exit). Otherwise the first of `arguments` (the command line after
// the program), when it names an existing file, goes first in the recent-projects menu
// and is opened; an opened project is brought to the state the program keeps it in
// (mainwindow/startup/opened_project.h) at once, or, with `settle_later`, by the caller
// (the window does it once it has painted the project): true then.
bool FormShow(const QStringList &arguments, bool settle_later = false);
// Starts reading the project that FormShow would open from `arguments` while the window is
// made (prefetch_project_file); FormShow takes it or drops it.
void prefetch_command_line_project(const QStringList &arguments);

// Opens the autosave file `file` as an untitled, modified project; false when it cannot
// be read.
bool recover_autosave(const QString &file);
