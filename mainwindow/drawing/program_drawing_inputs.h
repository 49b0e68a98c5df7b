#pragma once
#include "drawing/writer/drawing_inputs.h"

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
// looked up and the names the manholes found by their nodes' keys took.
void keep_drawing_result(const DrawingResult &result);

// Installs the drawing writer, fed with program_drawing_inputs and handing its result to
// keep_drawing_result, as the drawing model's writer of the drawing file
// (DXF_Object::save_to_file).
void install_program_drawing_writer();
