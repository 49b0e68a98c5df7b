/*
 * Draws a mark from straight lines of one class: a triangle standing on its tip at b, 0.14 jx wide
 * and 0.09 jy high, and, when z_ogonkiem is set, a zigzag tail from the tip down to 0.10 jy below
 * it.
 */
#include "drawing/writer/dxf_writer.h"

#include "drawing/writer/writer_state.h"
#include "files/styles/drawing_styles.h"

void DXF_Writer::poziom_wody(Point3D b, bool z_ogonkiem)
{
    const double jx = run.jedn_na_metr_x;
    const double jy = run.jedn_na_metr_y;
    b.z = 0.0;
    const Point3D l{b.x - 0.07 * jx, b.y + 0.09 * jy, 0};
    const Point3D p{b.x + 0.07 * jx, b.y + 0.09 * jy, 0};
    line_of_class(b, l, klasa_koment);
    line_of_class(b, p, klasa_koment);
    line_of_class(l, p, klasa_koment);
    if (!z_ogonkiem)
        return;
    const Point3D z1{b.x - 0.03 * jx, b.y - 0.02 * jy, 0};
    const Point3D z2{b.x + 0.03 * jx, b.y - 0.06 * jy, 0};
    line_of_class(b, z1, klasa_koment);
    line_of_class(z2, z1, klasa_koment);
    line_of_class(z2, {b.x - 0.03 * jx, b.y - 0.10 * jy, 0}, klasa_koment);
}
