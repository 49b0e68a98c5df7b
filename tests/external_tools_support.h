#pragma once
// The programs outside the build that tests hand our files to: the validators of the
// shared tools and the office and PDF programs. Header only.
#include <QProcess>
#include "trasomat_paths.h"
#include <QString>
#include <QStringList>

namespace external_tools {

// A script of the shared tools: TRASOMAT_SHARED_TOOLS in the environment names their
// folder where the build's own neighbour does not hold them (a separate checkout).
inline QString shared_tool(const char *name)
{
    return qEnvironmentVariable("TRASOMAT_SHARED_TOOLS", QStringLiteral(TRASOMAT_SHARED_TOOLS)) + QLatin1Char('/') +
           QLatin1String(name);
}

// Runs a program to its end: its output (both streams), or "<timed out>" after 4 minutes.
inline QString run(const QString &program, const QStringList &arguments, int *exit_code = nullptr)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(240000))
        return QStringLiteral("<timed out>");
    if (exit_code)
        *exit_code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

} // namespace external_tools
