/*
 * Installs a project as the program's current state, writes it, reads the bytes back and writes
 * the result once more. The two writings must match byte for byte, which shows that reading loses
 * nothing the writer puts out. The first writing then goes through the full opening.
 */
#include "fuzz/checks/project_round_trip.h"

#include "files/project/project_reader.h"
#include "files/project/project_writer.h"
#include "fuzz/checks/project_opening.h"
#include "platform/text_encoding.h"

namespace {
QByteArray written_project(LoadedProject &&project)
{
    install_project(std::move(project));
    return project_file_contents(QString());
}

QStringList lines_of(const QByteArray &bytes)
{
    return platform::split_lines(platform::decode_with_bom(bytes, platform::TextEncoding::Utf8).text);
}
} // namespace

FuzzViolation project_write_read_write(LoadedProject &&project, FreshProgramState &state)
{
    const QByteArray first = written_project(std::move(project));
    // The first project must leave the state before the second is installed, or its leftovers
    // could hide a loss.
    state.reset();
    ProjectReadLog log(QStringLiteral("written.trs"));
    auto again = read_project_text(ProjectFileText::from_bytes(first), log);
    if (!again)
        return QStringLiteral("the written project is refused: ") + shown(log.failure());
    if (log.problem_count() > 0)
        return QStringLiteral("the written project reads with %1 problem(s), first: %2")
            .arg(log.problem_count())
            .arg(shown(log.problems().value(0)));
    const QByteArray second = written_project(std::move(*again));
    // The bytes decide; the decoded lines only serve the report.
    if (first != second)
        return lines_differ(QStringLiteral("written twice, the project files differ"), lines_of(first), lines_of(second));
    return written_project_opens_quietly(first, state);
}
