/*
 * Holds the one set of handlers, made empty at the first call.
 */
#include "mainwindow/grid/node_table_hooks.h"

NodeTableHooks &node_table_hooks()
{
    static NodeTableHooks hooks;
    return hooks;
}

void reset_node_table_hooks() { node_table_hooks() = NodeTableHooks(); }
