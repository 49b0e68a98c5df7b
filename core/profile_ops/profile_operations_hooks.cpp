/*
 * Keeps one set of handlers, built on the first call and shared by callers.
 */
#include "core/profile_ops/profile_operations_hooks.h"

ProfileOperationHooks &profile_operation_hooks()
{
    static ProfileOperationHooks hooks;
    return hooks;
}

void reset_profile_operation_hooks() { profile_operation_hooks() = ProfileOperationHooks{}; }
