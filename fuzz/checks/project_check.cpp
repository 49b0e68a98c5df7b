#include "fuzz/checks/fuzz_checks.h"

#include "files/open_save/project_open_old_format.h"
#include "files/project/project_reader.h"
#include "fuzz/checks/project_round_trip.h"

// The project file reader: a file it accepts is written back and read again.
FuzzViolation check_project(const QByteArray &input)
{
    FreshProgramState state;
    ProjectReadLog log(QStringLiteral("input.trs"));
    auto project = read_project_text(ProjectFileText::from_bytes(input), log);
    if (!project)
        return log.failed() ? FuzzViolation() : QStringLiteral("refused without a reason");
    return project_write_read_write(std::move(*project), state);
}

// The old text format reader: the nodes it reads, as the profile of a project, are
// written as a project file and read again.
FuzzViolation check_old_text(const QByteArray &input)
{
    FreshProgramState state;
    ProjectReadLog log(QStringLiteral("input.txt"));
    auto nodes = read_old_format_nodes(input, log);
    if (!nodes)
        return log.failed() ? FuzzViolation() : QStringLiteral("refused without a reason");
    LoadedProject project = empty_loaded_project();
    project.odcinki.front().wezly = std::move(*nodes);
    return project_write_read_write(std::move(project), state);
}
