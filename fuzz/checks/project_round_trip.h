#pragma once
#include "files/project/project_file.h"
#include "fuzz/checks/fuzz_check_support.h"

// Puts `project` in force and writes it as a project file; that file must read back
// without a problem, and written again it must give the same bytes.
FuzzViolation project_write_read_write(LoadedProject &&project, FreshProgramState &state);
