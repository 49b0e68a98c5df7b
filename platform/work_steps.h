#pragma once
#include <functional>
#include <vector>

namespace platform {

// Long work over a large project cut into steps, run in order with nothing changing their
// input between them, each short enough to run between two events of the window (an opened
// project brought to one state while the user can already work). A step does one part of
// its work per call and returns true while more of it is left: it is then called again
// before the next step.
using WorkStep = std::function<bool()>;
using WorkSteps = std::vector<WorkStep>;

// A step that does all its work in one call.
inline WorkStep one_part(std::function<void()> work)
{
    return [work = std::move(work)] {
        work();
        return false;
    };
}

// Appends `more` to `steps`.
inline void append_steps(WorkSteps &steps, WorkSteps more)
{
    for (WorkStep &step : more)
        steps.push_back(std::move(step));
}

// Runs every step to its end, one after another.
inline void run_steps(const WorkSteps &steps)
{
    for (const WorkStep &step : steps)
        while (step()) {
        }
}

} // namespace platform
