#pragma once
#include "platform/work_steps.h"

#include <QString>

#include <functional>
#include <optional>

class DrawingApart;
class QWidget;

// What the window of a drawing made apart says: its title and the line above its bar.
struct DrawingRunTexts {
    QString title;
    QString line;
};

// Runs `run` to its end while the window goes on answering: one part of it at each turn of
// the event loop, and while the drawing is made on its own thread, a part when that thread
// reports. Once the drawing has taken a moment, a window over `main_window` shows its bar
// and "Anuluj"; Anuluj or Esc stop the run, and the window closes once it has stopped. While
// it runs, the keys and the mouse reach no window but that one and a message that comes up
// meanwhile (the drawing file held by another program): the project stays as the drawing
// found it. `after`, called once when the run has ended, gives the steps that go on in the
// same window (the pages laid out for printing), or none. Whether the run, and those steps,
// went to their end without being stopped.
bool run_drawing_apart(QWidget &main_window, DrawingApart &run, const DrawingRunTexts &texts,
                       const std::function<std::optional<platform::WorkSteps>()> &after = {});

// The nodes the checks and the recomputation of a drawing made apart go through in one
// part, between two events of the window.
inline constexpr long long drawing_run_nodes_per_part = 500;
