/*
 * Counts living instances; as copying is deleted, each increment has one decrement.
 */
#include "files/open_save/autosave_suspension.h"

namespace {
int held = 0;
}

AutosaveSuspension::AutosaveSuspension() { ++held; }

AutosaveSuspension::~AutosaveSuspension() { --held; }

bool AutosaveSuspension::active() { return held > 0; }
