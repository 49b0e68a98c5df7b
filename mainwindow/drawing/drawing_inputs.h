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
// program's state becomes the writer's inputs.
DrawingInputs program_drawing_inputs(Form1State &view = Form1);

// Installs the drawing writer, fed with program_drawing_inputs, as the drawing model's
// writer of the drawing file (DXF_Object::save_to_file).
void install_program_drawing_writer();
