/*
 * Builds DXF drawings in memory as bytes, one group pair at a time. Both plan builders write a
 * LAYER table, then the ENTITIES section, then EOF; computed coordinates are turned to text by
 * number. surveyed_plan keeps the coordinate texts of the lines it has written, because later
 * lines start from them, and shares a handle counter with vertex. crossing_routes writes no
 * handles and depends on its arguments alone, while crossing_routes_across_project first reads the
 * bounds of the open project's nodes, so the project must be in place before the call.
 */
#include "bench/plan_generator.h"

#include "core/model/project_state.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace plan_generator {

QByteArray pair(int code, const QByteArray &value)
{
    return QByteArray::number(code).rightJustified(3, ' ') + '\n' + value + '\n';
}

QByteArray number(double v) { return QByteArray::number(v, 'f', 3); }

namespace {

// surveyed_plan sets this back on each call, so equal arguments give equal bytes. Counting from
// 100 hex keeps the handles clear of the owner "1F".
int handle = 0x100;

QByteArray next_handle() { return QByteArray::number(handle++, 16).toUpper(); }

// x and y come as text so that a branch can repeat its parent's vertex byte for byte. Flag 32
// marks a 3D polyline vertex.
QByteArray vertex(const QByteArray &x, const QByteArray &y, double z)
{
    return pair(0, "VERTEX") + pair(5, next_handle()) + pair(330, "1F") + pair(100, "AcDbEntity") +
           pair(8, "siec_wod") + pair(100, "AcDbVertex") + pair(100, "AcDb3dPolylineVertex") + pair(10, x) +
           pair(20, y) + pair(30, number(z)) + pair(70, "32");
}

} // namespace

QByteArray surveyed_plan(int lines, int per_line, qsizetype target_bytes)
{
    handle = 0x100;
    QByteArray out = pair(0, "SECTION") + pair(2, "HEADER") + pair(9, "$ACADVER") + pair(1, "AC1015") +
                     pair(0, "ENDSEC") + pair(0, "SECTION") + pair(2, "TABLES") + pair(0, "TABLE") + pair(2, "LAYER");
    for (const char *layer : {"0", "siec_wod", "budynki", "opisy", "kanal"})
        out += pair(0, "LAYER") + pair(5, next_handle()) + pair(100, "AcDbSymbolTableRecord") +
               pair(100, "AcDbLayerTableRecord") + pair(2, layer) + pair(70, "0") + pair(62, "7") + pair(6, "Continuous");
    out += pair(0, "ENDTAB") + pair(0, "ENDSEC") + pair(0, "SECTION") + pair(2, "ENTITIES");
    struct Line {
        std::vector<std::pair<QByteArray, QByteArray>> points; // as written
        double dx, dy;
    };
    std::vector<Line> written;
    for (int k = 0; k < lines; ++k) {
        Line line{{}, 1.0, 0.0};
        QByteArray x0 = number(6500000.0), y0 = number(5500000.0);
        if (k > 0) {
            const Line &parent = written[std::size_t((k - 1) / 2)];
            // With 300 vertices, odd lines start at vertex 100 of the parent and even ones at 200.
            // per_line must be at least 1 once there is a second line.
            const std::size_t at = std::size_t(per_line) * (k % 2 ? 1 : 2) / 3;
            std::tie(x0, y0) = parent.points[at];
            const double side = k % 2 ? 1.0 : -1.0;
            line.dx = -parent.dy * side;
            line.dy = parent.dx * side;
        }
        out += pair(0, "POLYLINE") + pair(5, next_handle()) + pair(330, "1F") + pair(100, "AcDbEntity") +
               pair(8, "siec_wod") + pair(100, "AcDb3dPolyline") + pair(66, "1") + pair(70, "8");
        const double step = 2.0 + 0.0137 * k;
        double x = x0.toDouble(), y = y0.toDouble();
        for (int i = 0; i < per_line; ++i) {
            const QByteArray tx = i == 0 ? x0 : number(x), ty = i == 0 ? y0 : number(y);
            line.points.push_back({tx, ty});
            out += vertex(tx, ty, 100.0 + 0.01 * i);
            // The sideways part adds up from vertex to vertex, so the line swings over about 2 *
            // 0.3 / 0.05 = 12 units, not 0.3.
            const double wiggle = 0.3 * std::sin(i * 0.05 + k);
            x += step * line.dx - wiggle * line.dy;
            y += step * line.dy + wiggle * line.dx;
        }
        out += pair(0, "SEQEND") + pair(5, next_handle()) + pair(8, "siec_wod");
        written.push_back(std::move(line));
    }
    // Adds nothing if the polylines already reach the target; otherwise the result ends slightly
    // above it.
    for (int i = 0; out.size() < target_bytes; ++i) {
        // A grid of 997 columns, 3 units apart: i = 1000 falls in column 3, row 1. The 2.5 by 1.5
        // lines stay inside their cells.
        const double x = 6500000.0 + (i % 997) * 3.0, y = 5500000.0 + (i / 997) * 3.0;
        out += pair(0, "LINE") + pair(5, next_handle()) + pair(330, "1F") + pair(100, "AcDbEntity") +
               pair(8, i % 2 ? "budynki" : "kanal") + pair(100, "AcDbLine") + pair(10, number(x)) + pair(20, number(y)) +
               pair(30, "0.0") + pair(11, number(x + 2.5)) + pair(21, number(y + 1.5)) + pair(31, "0.0");
        out += pair(0, "TEXT") + pair(5, next_handle()) + pair(330, "1F") + pair(100, "AcDbEntity") + pair(8, "opisy") +
               pair(100, "AcDbText") + pair(10, number(x)) + pair(20, number(y)) + pair(30, "0.0") + pair(40, "1.0") +
               pair(1, "dz. nr " + QByteArray::number(i)) + pair(100, "AcDbText");
    }
    return out + pair(0, "ENDSEC") + pair(0, "EOF");
}

QByteArray crossing_routes(int lines, double x0, double y0, double x1, double y1)
{
    QByteArray out = pair(0, "SECTION") + pair(2, "TABLES") + pair(0, "TABLE") + pair(2, "LAYER") + pair(0, "LAYER") +
                     pair(2, "uzbrojenie") + pair(0, "ENDTAB") + pair(0, "ENDSEC") + pair(0, "SECTION") +
                     pair(2, "ENTITIES");
    // An entity with 11-character coordinates takes 9 + 15 + 4 * 16 = 88 bytes.
    out.reserve(qsizetype(lines) * 90);
    constexpr int routes = 100;
    // Whole division: 250 lines give 2 per route, 200 in all.
    const int per_route = lines / routes;
    for (int r = 0; r < routes; ++r) {
        // Every other route runs west to east, the rest south to north, each through its own
        // strip of the plan, wavering a little.
        const bool eastward = r % 2 == 0;
        // Routes 0 and 1 both lie at 0.01 of their side, routes 98 and 99 at 0.99, so they start
        // off the edges.
        const double across = (r / 2 + 0.5) / (routes / 2);
        double x = eastward ? x0 : x0 + across * (x1 - x0);
        double y = eastward ? y0 + across * (y1 - y0) : y0;
        const double step = (eastward ? x1 - x0 : y1 - y0) / per_route;
        for (int i = 0; i < per_route; ++i) {
            const double wave = 0.3 * step * std::sin(i * 0.7 + r);
            const double nx = eastward ? x + step : x + wave;
            const double ny = eastward ? y + wave : y + step;
            out += pair(0, "LINE") + pair(8, "uzbrojenie") + pair(10, number(x)) + pair(20, number(y)) +
                   pair(11, number(nx)) + pair(21, number(ny));
            // The next line starts from the same values and so prints the same text, which lets
            // the chain join.
            x = nx;
            y = ny;
        }
    }
    return out + pair(0, "ENDSEC") + pair(0, "EOF");
}

QByteArray crossing_routes_across_project(int lines)
{
    // Inverted bounds, so the first point found sets all four; at least one node must have a
    // point.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const odcinek &o : odcinki)
        for (const wezel &w : o.wezly)
            if (const std::optional<Point2D> p = w.wspl.point()) {
                x0 = std::min(x0, p->x);
                y0 = std::min(y0, p->y);
                x1 = std::max(x1, p->x);
                y1 = std::max(y1, p->y);
            }
    return crossing_routes(lines, x0, y0, x1, y1);
}

} // namespace plan_generator
