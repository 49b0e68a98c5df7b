#pragma once
#include <functional>

class QWidget;

// Runs `job` once the event being handled is over, no menu is open and no modal window
// but `context`'s own is running: what the job asks or tells the user then comes as a
// window of its own, never inside another widget's event (a menu bar that takes the focus
// from an editor must not find a message box running inside its own key event). Nothing
// runs when `context` is destroyed first.
void after_event(QWidget *context, std::function<void()> job);

// While one lives, the jobs wait; those due meanwhile are tried, in their order, once the
// last one goes. A run that works on the project between the events while a copy of it is
// drawn (a drawing made for printing) holds them: a field left just before the run then
// writes the project, asks, or remakes the preview after the run, never inside it.
class AfterEventJobsHeld {
public:
    AfterEventJobsHeld();
    ~AfterEventJobsHeld();
    AfterEventJobsHeld(const AfterEventJobsHeld &) = delete;
    AfterEventJobsHeld &operator=(const AfterEventJobsHeld &) = delete;
};
