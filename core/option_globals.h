#pragma once
#include <cstdint>

// Option globals: filled by the settings reader, read by computations and the drawing.
// Each has its settings key and default where the reader's key table defines it.

// The value that marks an empty terrain or line field of a node (key "zero", section inne).
extern uint8_t opcja_zero;
