#pragma once
#include "core/queries/scheme_frame.h"

#include <QString>

#include <array>

// What the writer keeps outside a drawing run (the run's own state is DrawingRun,
// drawing_run.h).

// What the make-drawing run decides for a drawing before the writer runs: the target of
// the drawing ("in" the preview, "out" a CAD program, "print"), the gap between profiles
// in millimetres of paper and the width of the title column before a profile in table
// units (cm of paper), and the frame the scheme is laid out in (none: the plan coordinates
// as they are). It comes to the writer with its inputs (DrawingInputs::request); every
// DXF_Writer starts its run from it.
struct DrawingRequest {
    QString cel_rysunku = QStringLiteral("in");
    double odstep_profili = 0.0;
    float szer_kolumny_tytulow = 4.0f;
    SchemeFrame scheme_frame;
};

// The DXF names of the options' line types, by item index.
inline const std::array<QString, 5> nazwy_typow_linii{QStringLiteral("CONTINUOUS"), QStringLiteral("DASH"),
                                                      QStringLiteral("DOT"), QStringLiteral("DASHDOT"),
                                                      QStringLiteral("DASHDOTDOT")};

