#pragma once
#include "files/options/exit_state_writer.h"

#include <QRect>

#include <vector>

// Keeps the main window's stored position on the screens: with the smallest left and top
// and the largest right and bottom edges over all screens, a left edge below the
// smallest left or beyond the largest right becomes the smallest left, and a top edge
// above the smallest top or below the largest bottom becomes the smallest top. Runs
// whether or not the window starts maximized; sizes are left alone.
MainWindowBounds keep_on_screens(MainWindowBounds bounds, const std::vector<QRect> &screens);
