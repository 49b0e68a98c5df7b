#pragma once
#include "geometry/point3d.h"

#include <QString>

// Number text of the drawing file: general notation with at most 15 significant digits,
// no trailing zeros, always "." as decimal point. Plain notation for 0.0001 <= |x| < 1e15,
// else the exponent form without a plus sign or leading zeros ("1E-5", "2.5E-7", "1.5E15").
// A non-finite value is written as "0": the drawing file must stay readable.
QString float_to_dxf(double value);
// "(x, y, z)" for entity descriptions: each coordinate rounded to seven significant digits
// and shown with two decimals and the system decimal separator; a coordinate with more than
// seven integer digits is shown in exponent form ("1,234568E7").
QString point_to_text(Point3D p);
// The line break between the lines of an entity description.
inline const QString details_line_end = QStringLiteral("\r\n");
// "TRUE" or "FALSE".
QString bool_to_text(bool value);
