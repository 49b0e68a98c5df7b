#pragma once
#include "mainwindow/drawing/program_drawing_inputs.h"
#include "mainwindow/drawing/drawing_checks.h"
#include "mainwindow/drawing/drawing_layout.h"
#include "platform/work_steps.h"

#include <QString>

namespace platform {
class ProgressRun;
}
#include <cstdint>
#include <optional>
#include <vector>

// The run state of the drawing made last, set by draw_make before the writer runs (the
// target `cel_rysunku`, the gap `odstep_profili` and the title column
// `szer_kolumny_tytulow` (cm of paper) are the writer's request, drawing_request in
// drawing/writer/writer_state.h).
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
};

// Makes the drawing file of the current view for cel ("in" the preview, "out" a CAD
// program, "print"): a look at the project, which it reads as the commands left it and
// never writes: the error list's checks, then a look's own copy of the project with what
// it shows worked out (look_for_drawing); the layout values worked out over the copy, and
// "rysunek.dxf" written from it (with entity handles when the option asks for them); what
// the drawing found kept (keep_drawing_result); the drawing unit remembered for printing.
// The nodes left empty are drawn as they are. When the error list then holds entries, the
// status bar's hint says so (drawing_warnings_hint). A file that another application holds,
// or that cannot be written, is left as it was (after the warning). The model read back is
// marked out of date. Nothing while a run holds the main window's drawing (MainDrawingHeld).
void draw_make(const QString &cel, const DrawMakeContext &context);

// draw_make in its parts, for a run that makes the drawing apart (DrawingApart): the
// start (the unusable scale cells reset and the target set), the layout values after the
// checks (the scale the options held kept first), the options' scale cells put back after
// the writer, and the end (the status bar's hint, the unit remembered for printing).
struct DrawingRunScales {
    std::vector<DrawingScaleCell> unusable;
    std::optional<QString> set_scale;
};
DrawingRunScales begin_drawing_run(const QString &cel);
void lay_out_drawing_run(const DrawMakeContext &context, DrawingRunScales &scales, ProjectLook &look);
void restore_drawing_scales(const DrawingRunScales &scales);
void end_drawing_run();

// The project brought to the state the program keeps it in: with `usun_puste_wezly` the
// empty nodes removed (kasowanie_pustych), the drawing's checks of the error list, the
// quantities as every consumer prepares them (przygotuj_ilosci, which passes
// `clear_last_row` to the grid's refresh: flows summed, every profile recomputed with its
// annotations' chainages and its manholes), the empty annotations purged, the crossings'
// links and clearances, and the estimates' summary. Opening a project, a change of the
// options and every command of the main window run it without removing the nodes the
// user left empty, so that a look at the project afterwards (a tab, the preview, the
// statistics), which reads the project as it finds it, shows it as it is.
void uzgodnij_projekt(bool usun_puste_wezly, bool clear_last_row, platform::ProgressRun *bar);
// The same in steps (platform/work_steps.h), each part short at a large project: the work
// done profile by profile cut into parts of about `nodes_per_step` nodes.
platform::WorkSteps uzgodnij_projekt_steps(bool usun_puste_wezly, bool clear_last_row, platform::ProgressRun *bar,
                                          long long nodes_per_step);

// The checks and the look of draw_make (steps before the layout): the error list's checks
// (drawing_error_checks), then a look at the open project (project_look_steps), which
// the steps make in `look` and which the drawing is made from. Advances the bar, when
// given, to 90 of 100. `rysunek_przygotowany` is 0 while they run, 1 after.
platform::WorkSteps drawing_look_steps(ProjectLook &look, platform::ProgressRun *bar, long long nodes_per_step);
ProjectLook look_for_drawing(platform::ProgressRun *bar);

// The hint after a drawing run: "Istnieją ostrzeżenia. Sprawdź je." with the number of
// entries of the error list (the writer's included) and, when the writer met nodes whose
// manhole is missing, how many nodes were drawn without one; empty for an empty list.
QString drawing_warnings_hint();
// The number of nodes the drawing run found without their manhole (entries 's', one
// per node, which the entries name by its ids).
int wezly_bez_studzienki();

// The drawing file written by the writer, with entity handles when the option "acad" asks
// for them; false, after the error message, when it could not be written (the previous
// file then stays).
bool write_drawing_file(const QString &path);
// The same from `look` by the program's writer (what the drawing found kept through
// keep_drawing_result); through the drawing model's writer in force when another than the
// program's was put in its place (a test's).
bool write_drawing_file(const QString &path, ProjectLook &look);
