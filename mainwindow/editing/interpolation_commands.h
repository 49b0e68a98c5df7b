#pragma once
#include "core/columns/column_ids.h"

#include <QString>

// The interpolation commands of the node grid, on the active profile, each one undo step:
//  - between nodes: the existing or design terrain, line 1, line 2 or the invert of the
//    nodes between the first and the last selected row re-graded into the straight line
//    between those two rows' values (by chainage), as entered values;
//  - slope: every segment from the first to the last selected row given the one slope that
//    joins the first row's invert with the last row's;
//  - the terrain mark: "*" added to or taken from the current node's name (the terrain
//    values of marked nodes are interpolated when the project is opened).
// Rows are grid rows (node index + 2).

// True when anything was interpolated (the column is ter, terp, lin, lin2 or dno, its line
// has at least 3 points and the rows' ends lie on it in order).
bool mi_InterpolationBetweenNodesClick(GridSlot slot, int top_row, int bottom_row);

enum class SlopeOutcome { done, same_chainage, nothing };
// Nodes at the same chainage have no slope between them: nothing changes, and the window
// says so with slope_same_chainage_text().
SlopeOutcome mi_SlopeInterpolationClick(int top_row, int bottom_row);
QString slope_same_chainage_text();

// Ctrl+I on the current node (grid row `row`). False without such a node.
bool a_NodeInterpolationExecute(int row);
