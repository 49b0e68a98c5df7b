#pragma once

class QObject;

// Makes the underlined letter of a button (Alt and the letter) click it at once, within
// the key's own event, as a click of the mouse does. Qt presses the button and clicks it
// a moment later from a timer: on a busy machine the click could come after the next
// step of the user (a profile tab chosen), and a choice made on one profile landed on
// another. An ambiguous letter still only moves the focus, as before. Installed once on
// the application; `owner` owns the filter.
void click_mnemonics_at_once(QObject *owner);
