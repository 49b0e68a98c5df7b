#pragma once
#include "fuzz/checks/fuzz_check_support.h"

#include <QByteArray>

// Opens `written`, a project file the program wrote, through the program's opening (the
// project's settings, compatibility fixes, recomputation). It must open, and show no
// message but those about the settings file the project names: a project may name a
// settings file of another computer, which the save keeps on purpose, so the warning that
// it was not found (or is damaged, or holds bad values) is no fault of the project.
FuzzViolation written_project_opens_quietly(const QByteArray &written, FreshProgramState &state);
