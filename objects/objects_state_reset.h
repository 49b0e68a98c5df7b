#pragma once

// Every global of the object catalogue back to its start: the browser, the editor and the
// library list.
void reset_objects_state();
