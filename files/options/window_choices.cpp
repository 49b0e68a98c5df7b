/*
 * Holds the shared window choices and resets them by assigning freshly constructed default
 * structs.
 */
#include "files/options/window_choices.h"

TObjectsState tObjects;
TkolizjeState tkolizje;
TMaterialsState tMaterials;
int current_printer = 0;

void reset_window_choices()
{
    tObjects = TObjectsState{};
    tkolizje = TkolizjeState{};
    tMaterials = TMaterialsState{};
    current_printer = 0;
}
