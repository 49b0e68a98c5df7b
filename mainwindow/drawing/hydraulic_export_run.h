#pragma once
#include "files/export/hydraulic_export.h"

#include <QString>
#include <functional>

// The export command's EPANET and EPA SWMM targets around their writers: the preview is
// put on the network scheme and the drawing made, so that every drawn node holds its
// scheme position in `dx`, `dy` and the profiles are recomputed; then the file is written
// and the view button that was down before is down again (the preview keeps the scheme
// drawing until the next make-drawing run).
enum class HydraulicTarget { epanet, swmm };

// `make_drawing` runs the make-drawing command of the window; empty: draw_make for the
// preview without a window. Returns what the writer did; the caller reports it and shows
// the grid anew (the drawing recomputed the profiles).
HydraulicExport run_hydraulic_export(HydraulicTarget target, const QString &path,
                                     const std::function<void()> &make_drawing, QString *error);

// The status text of an export that wrote nothing because the target's network has no
// pipe between two nodes.
QString no_network_text(HydraulicTarget target);
