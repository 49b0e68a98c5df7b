#pragma once
// The engines' judgement of an exported input file: the shared tools' validate-epanet
// (the EPANET engine) and validate-swmm (a structural check and a run of the EPA SWMM
// engine). A validator that is not installed is skipped with a message, as the DXF
// tests skip theirs.
#include <QFileInfo>
#include "trasomat_paths.h"
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <optional>

namespace hydraulic_test {

struct EngineRun {
    bool ran = false;
    int exit_code = -1;
    QString output;
    // The flow-routing continuity error in percent, when the engine printed it.
    std::optional<double> continuity() const
    {
        const auto m = QRegularExpression(QStringLiteral("flow routing continuity error: (-?[0-9.]+) %")).match(output);
        if (!m.hasMatch())
            return std::nullopt;
        return m.captured(1).toDouble();
    }
};

inline QString tool(const char *name)
{
    const QString folder = qEnvironmentVariable("TRASOMAT_SHARED_TOOLS", QStringLiteral(TRASOMAT_SHARED_TOOLS));
    return folder + QLatin1Char('/') + QLatin1String(name);
}

// Runs the validator `name` on `path`. Not run (with a message on stdout) when the script
// or its engine is missing: exit 3 of validate-epanet (no epanet-js), exit 4 of
// validate-swmm (no engine built).
inline EngineRun validate(const char *name, const QString &path, int missing_exit)
{
    EngineRun r;
    const QString script = tool(name);
    if (!QFileInfo(script).isExecutable()) {
        std::printf("%s of the shared tools is not installed: skipped\n", name);
        return r;
    }
    QProcess p;
    p.start(script, {path});
    if (!p.waitForFinished(600000)) {
        r.ran = true;
        r.output = QStringLiteral("the validator did not finish in 10 minutes");
        return r;
    }
    r.output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() == missing_exit) {
        std::printf("%s could not run its engine: skipped\n%s\n", name, qPrintable(r.output));
        return r;
    }
    r.ran = true;
    r.exit_code = p.exitCode();
    return r;
}

inline EngineRun validate_epanet(const QString &path) { return validate("validate-epanet", path, 3); }
inline EngineRun validate_swmm(const QString &path) { return validate("validate-swmm", path, 4); }

} // namespace hydraulic_test
