/*
 * Holds the storage of opcja_zero, which starts at 0.
 */
#include "core/option_globals.h"

uint8_t opcja_zero = 0;
