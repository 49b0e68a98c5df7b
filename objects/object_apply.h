#pragma once
#include "core/columns/column_ids.h"

struct wezel;

// The slot of the node table that shows the object column (the column an object edit
// concerns); GridSlot::all() when no slot shows it.
GridSlot object_column_slot();

// The node of the node table's current row in the active profile; nullptr on a title row
// or beyond the last node.
wezel *current_table_node();
