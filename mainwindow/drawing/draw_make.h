#pragma once
#include "drawing/writer/writer_state.h"
#include "mainwindow/drawing/drawing_layout.h"

#include <QString>

namespace platform {
class ProgressRun;
}
#include <cstdint>
#include <optional>

// The run state of the drawing made last, set by draw_make before the writer runs (the
// target `cel_rysunku`, the gap `odstep_profili`, the title column `szer_kolumny_tytulow`
// (cm of paper) and the chainages with values in the bands `opisane_odleglosci` ("¤" at
// the start of a run) are the writer's, in drawing/writer/writer_state.h).
// `rysunek_przygotowany`: 0 while the run checks and recomputes the project, 1 after;
// `skala_szer_tytulow`: the width factor of profile texts the titles were measured with.
extern uint8_t rysunek_przygotowany;
extern float skala_szer_tytulow;

// The run state and the last pressed view button back to their start.
void reset_drawing_run_state();

// What draw_make needs of the window around it.
struct DrawMakeContext {
    bool preview_window_showing = false;     // the floating preview window is shown
    bool profile_view = true;                // the profile view button is down
    std::optional<double> page_width_mm;     // nullopt: no printer installed
    const TitleMeasure *measure = nullptr;   // the preview canvas's text widths
    // The preview, which is looking: it deletes no empty node, drawing them as they are
    // (as it does while the floating preview window shows).
    bool keep_empty_nodes = false;
};

// Makes the drawing file of the current view for cel ("in" the preview, "out" a CAD
// program, "print"): checks the project (error list), recomputes every profile of more
// than one node, works out the layout values, writes "rysunek.dxf" (with entity handles
// when the option asks for them) and remembers the drawing unit for printing. When the
// error list then holds entries, the status bar's hint says so (drawing_warnings_hint). A file
// that another application holds, or that cannot be written, is left as it was (after
// the warning). The model read back is marked out of date.
void draw_make(const QString &cel, const DrawMakeContext &context);

// The check and recomputation part of draw_make (steps before the layout): the scale
// cells, the empty nodes (deleted unless the floating preview window shows or
// `keep_empty_nodes`), the error list, the quantities as every consumer
// prepares them (przygotuj_ilosci), the empty annotations and the crossing clearances.
// Advances the bar, when given, to 90 of 100.
void prepare_drawing(bool preview_window_showing, platform::ProgressRun *bar, bool keep_empty_nodes = false);

// The hint after a drawing run: "Istnieją ostrzeżenia. Sprawdź je." with the number of
// entries of the error list (the writer's included) and, when the writer met nodes whose
// manhole is missing, how many nodes were drawn without one; empty for an empty list.
QString drawing_warnings_hint();
// The number of nodes the drawing run found without their manhole (entries 's', one
// per profile and node).
int wezly_bez_studzienki();

// The drawing file written by the writer, with entity handles when the option "acad" asks
// for them; false, after the error message, when it could not be written (the previous
// file then stays).
bool write_drawing_file(const QString &path);
