/*
 * Resets the object browser's state first, then the object editor's.
 */
#include "objects/objects_state_reset.h"

#include "objects/tobjectprop_state.h"
#include "objects/tobjects_state.h"

void reset_objects_state()
{
    reset_tobjects_state();
    reset_tobjectprop_state();
}
