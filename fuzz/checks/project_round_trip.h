#pragma once
#include "files/project/project_file.h"
#include "fuzz/checks/fuzz_check_support.h"

// Puts `project` in force and writes it as a project file; that file must read back
// without a problem, written again it must give the same bytes, and it must open through
// the program's opening without a message (written_project_opens_quietly).
FuzzViolation project_write_read_write(LoadedProject &&project, FreshProgramState &state);
