#pragma once
#include <functional>

class QWidget;

// Runs `job` once the event being handled is over, no menu is open and no modal window
// but `context`'s own is running: what the job asks or tells the user then comes as a
// window of its own, never inside another widget's event (a menu bar that takes the focus
// from an editor must not find a message box running inside its own key event). Nothing
// runs when `context` is destroyed first.
void after_event(QWidget *context, std::function<void()> job);
