#pragma once
// The engines' judgement of an exported input file: the shared tools' validate-epanet
// (the EPANET engine) and validate-swmm (a structural check and a run of the EPA SWMM
// engine), through the outside checkers' helper: an engine that is not installed fails
// the test under CI and is a visible skip elsewhere.
#include "external_tools_support.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

namespace hydraulic_test {

using EngineRun = external_tools::CheckerRun;

// The flow-routing continuity error in percent, when the SWMM engine printed it.
inline std::optional<double> continuity(const EngineRun &run)
{
    const auto m = QRegularExpression(QStringLiteral("flow routing continuity error: (-?[0-9.]+) %")).match(run.output);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toDouble();
}

inline EngineRun validate_epanet(const QString &path) { return external_tools::validate_epanet(path); }
inline EngineRun validate_swmm(const QString &path) { return external_tools::validate_swmm(path); }

} // namespace hydraulic_test
