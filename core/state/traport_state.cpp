/*
 * Holds the one statistics window state and restores its defaults.
 */
#include "core/state/traport_state.h"

TraportState traport;

void reset_traport_state()
{
    traport = TraportState{};
}
