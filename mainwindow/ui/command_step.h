#pragma once
#include <QString>

#include <functional>

class MainWindowCommands;

// The caption of the main window's command `name` as its menu shows it, without the
// accelerator mark and trailing blanks: the name of its undo step in the status bar.
QString command_caption(const MainWindowCommands &commands, const QString &name);

// Runs `command` as one undo step (files/open_save/project_step.h) named by the caption of
// command `name`. The project is then left as a look at it finds it, whether or not the
// command changed what is saved (it may change only what the recomputation reads, such as
// the pipe system a node's size links to): brought to one state as the drawing brings it
// (uzgodnij_projekt: the flows summed, every profile recomputed), the linked crossings
// refreshed, and the active profile recomputed as a tab shown again does, so that no later
// look changes what the command made. True when the project changed (it then counts as
// modified).
bool run_as_step(const MainWindowCommands &commands, const QString &name, const std::function<void()> &command);
