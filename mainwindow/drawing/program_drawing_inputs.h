#pragma once
#include "drawing/writer/drawing_inputs.h"

#include "core/earthwork/project_look.h"

#include <memory>
#include <optional>

// What the make-drawing run decides for the next drawing before the writer runs (the
// target, the gap between profiles, the width of the title column). The drawing model
// writes the file through a hook that passes only the file's name, so the request stands
// here until program_drawing_inputs hands it to the writer.
extern DrawingRequest drawing_request;

// The request back to its start.
void reset_drawing_writer_state();

// The drawing of the open project: its profiles, the options in force, the main window's
// view (or another view of the caller's) and the pending request. The one place where the
// program's state becomes the writer's inputs. The profiles' kept lines let go are built
// first, for the writer reads them without keeping them.
DrawingInputs program_drawing_inputs(Form1State &view);
// The same over a look at the open project (its copy's profiles and record in place of the
// open project's, its lines let go built): what a drawing made to be looked at draws.
DrawingInputs program_drawing_inputs(Form1State &view, ProjectLook &look);
// The program's options, `view` and the pending request over `profiles` and `project`, as
// they stand: the one place where the program's state becomes the writer's inputs.
DrawingInputs drawing_inputs_over(const Form1State &view, const std::vector<odcinek> &profiles, const projekt &project);

// A copy of what a drawing of the open project is made of, for a drawing made off the
// window's thread: the window goes on showing (and reading) the project while the copy is
// drawn. Taken on the window's thread; the copy's inputs refer to the copy alone.
struct ProgramDrawingCopy {
    std::vector<odcinek> profiles;
    projekt project;
    std::map<int, InfoTableBox> title_block;
    TopcjeState options;
    std::vector<linia_def> line_classes;
    std::vector<dane_pod_profil> bands;
    QStringList crossing_media;
    std::vector<QStringList> crossing_media_of_other_languages;
    ColumnTable<LogicalColumn, GridSlot> column_slots;
    ColumnTable<LogicalColumn, uint8_t> column_decimals;
    ColumnTable<ColumnCode, QString> column_units;
    CaptionTable captions;
    Form1State view;
    // The inputs of the program's drawing (their single values, the request) over the copy,
    // once program_drawing_copy has filled it.
    std::optional<DrawingInputs> over_the_copy;

    // The writer's inputs over the copy.
    DrawingInputs inputs() const { return *over_the_copy; }
    // What the copy holds, for the inputs to read.
    DrawingTables tables();
};

// A look at the open project (its copy of the profiles and the record, their lines let go
// built), the options in force, `view` and the pending request, in a copy of their own: the
// program's inputs for the drawing (program_drawing_inputs) carried over to the copy.
std::unique_ptr<ProgramDrawingCopy> program_drawing_copy(const Form1State &view, ProjectLook look);

// The drawing's result for the program, the one place where what a finished run found
// becomes the program's: whether the profiles' scales differ (the project keeps it for
// the scale tags filled outside a drawing), the comparison level of the profile in the
// window (the profile panel shows it), which bands the sheet drew where, the bands'
// automatic marks spent by a profile sheet, the palette's colour 7 (white on the
// black preview) the preview paints with, and the entries of the error list the run found
// (nodes without their manhole, library blocks missing, descriptions cut short) in place of
// the program's entries of the kinds it checked, and the extension rings it counted for
// the catalogue's manholes and the nodes' chambers and their materials in the profiles'
// second material lists (the bill of materials counts them), the nodes' object records as
// looked up and the names the manholes found by their nodes' keys took, and the profiles'
// part of the scheme's layout (keep_scheme_layout).
void keep_drawing_result(const DrawingResult &result);
// The profiles' part of a scheme layout put into the open project's profiles: placed or
// not, the names walked, the direction walked, what the layout gathered at the nodes, the
// nodes' points and directions (`dx`, `dy`, `kierunek`) of the profiles placed (a layout
// of another project's size is left).
void keep_scheme_layout(const SchemeLayout &layout);
// How many schemes placed whole the program has kept so far (keep_scheme_layout): a
// caller that had a drawing made tells by it whether that drawing left the positions in
// the nodes.
uint64_t scheme_layouts_kept();

// Installs the drawing writer, fed with program_drawing_inputs and handing its result to
// keep_drawing_result, as the drawing model's writer of the drawing file
// (DXF_Object::save_to_file).
void install_program_drawing_writer();
// The writer install_program_drawing_writer installed is the one in force (a test may have
// put another in its place).
bool program_drawing_writer_in_force();
