#pragma once
#include "geometry/point3d.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// Reading the lines of one layer of a surveyed DXF plan: the layer names of its LAYER
// table, then the LINE, POLYLINE/VERTEX and LWPOLYLINE entities of the chosen layer as
// chains of points. Group codes are read as integers whatever their width (" 0", "  0"
// and "0" alike, mixed in one file too). A code line that is no integer and a coordinate
// that is no number or lies beyond the measures of a network (beyond_measures) raise a
// DXF_read_exception with the line number
// (drawing_model/drawing_error.h).

// A DXF file's text as the plan reader reads it: UTF-8 bytes, or Windows-1250 bytes.
struct DxfPlanText {
    QByteArray bytes;
    bool utf8 = false;
};

// The file's bytes ready for reading: a byte-order mark selects UTF-8 or UTF-16 (made
// UTF-8 here); without one, bytes that are valid UTF-8 and hold a character beyond ASCII
// are UTF-8, anything else Windows-1250.
DxfPlanText dxf_plan_text(QByteArray file_bytes);

// The names of the layers of the LAYER table, in file order (a name as many times as it
// stands there). "\U+XXXX" escapes of a name are read as the characters they name.
QStringList dxf_plan_layers(const DxfPlanText &text);

// One line of the plan: the points of a LINE, of a POLYLINE's vertices or of a
// LWPOLYLINE, in drawing order.
using DxfChain = std::vector<Point3D>;

// The chains on layer `layer` (`polilinie_importu_dxf`), read from the ENTITIES section
// (the whole file when it has none), every coordinate rounded to `decimals` (-1: not
// rounded):
//  - a LINE whose layer equals `layer` regardless of letter case gives a chain of its
//    start and end points;
//  - a POLYLINE whose layer group follows the entity name directly and equals `layer`
//    exactly takes its vertices whatever layer they name; otherwise a VERTEX is taken
//    when its own layer equals `layer` exactly; the taken vertices up to the next SEQEND,
//    LINE or LWPOLYLINE form one chain;
//  - a LWPOLYLINE on `layer` (exactly) gives a chain of its vertices (z = 0), a vertex
//    equal in x and y to the one before it left out.
// Bulges, closed flags, widths and extrusion directions are not read.
std::vector<DxfChain> read_dxf_plan_chains(const DxfPlanText &text, const QString &layer, int decimals);

// Joins the chains that continue one another: from the last chain to the first, a chain
// whose first point equals, in x and in y exactly, the last point of another non-empty
// chain (the first such one in chain order) is appended to it (its first point merged)
// and left empty. Chains drawn in opposite directions are not turned round.
void join_dxf_chains(std::vector<DxfChain> &chains);
