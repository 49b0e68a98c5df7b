/*
 * One function-local static holds the handlers, built on first use.
 */
#include "core/creation/creation_hooks.h"

CreationHooks &creation_hooks()
{
    static CreationHooks hooks;
    return hooks;
}

void reset_creation_hooks() { creation_hooks() = CreationHooks{}; }
