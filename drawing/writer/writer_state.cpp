/*
 * Holds the one global drawing request and puts it back to its defaults.
 */
#include "drawing/writer/writer_state.h"

DrawingRequest drawing_request;

void reset_drawing_writer_state() { drawing_request = DrawingRequest{}; }
