#pragma once
#include <QString>

#include <functional>

class TForm1;

// The caption of the main window's command `name` as its menu shows it, without the
// accelerator mark and trailing blanks: the name of its undo step in the status bar.
QString command_caption(const TForm1 &form, const QString &name);

// Runs `command` as one undo step (files/project/project_step.h) named by the caption of
// command `name`. The project is then left as a look at it finds it: the flows summed over
// the networks, the active profile recomputed in every column, as a tab shown again
// does, and the linked crossings refreshed from the places they link to, as the drawing
// does, so that no later look changes what the command made. True when the project
// changed (it then counts as modified).
bool run_as_step(const TForm1 &form, const QString &name, const std::function<void()> &command);
