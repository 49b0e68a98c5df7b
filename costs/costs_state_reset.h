#pragma once

// Every global of the cost windows back to its start: the estimate window, the position
// editor, the catalogue window and the item editor.
void reset_costs_state();
