#pragma once
#include <QByteArray>

// Generated DXF drawings for the benchmarks and the tests of the plan import.
namespace plan_generator {

// One group pair of a DXF file: the code right-justified on its line, then the value.
QByteArray pair(int code, const QByteArray &value);
// A coordinate as the plans write it, to the millimetre.
QByteArray number(double v);

// A surveyed plan: `lines` 3D polylines of `per_line` vertices on the layer "siec_wod"
// forming a tree: line k > 0 starts at the vertex one third or two thirds along line
// (k - 1) / 2 and leaves it at a right angle, to the left or to the right; each line has
// its own step, so no two lines share a vertex but at the branch points. Then lines and
// texts of other layers up to `target_bytes`.
QByteArray surveyed_plan(int lines, int per_line, qsizetype target_bytes);

// A layer "uzbrojenie" of `lines` LINE entities in 100 routes across the rectangle from
// (x0, y0) to (x1, y1) (each route's lines drawn one after another, so that they join into
// 100 chains): the utilities or plot boundaries of a surveyed plan.
QByteArray crossing_routes(int lines, double x0, double y0, double x1, double y1);
// The same across the plan of the open project's nodes.
QByteArray crossing_routes_across_project(int lines);

} // namespace plan_generator
