#include "mainwindow/drawing/draw_make.h"

// The drawing writer is not part of the program yet: no file is written, and the
// previous drawing file stays for the preview to read.
bool write_drawing_file(const QString &) { return false; }
