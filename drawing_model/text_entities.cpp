#include "drawing_model/text_entities.h"

#include "drawing_model/dxf_text.h"
#include "geometry/vector_ops.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <mutex>

namespace {

// The width factor a text is drawn at: group 41 as written, 1 where the text has none (0,
// as an attribute and a TEXT without the group read), and within what a CAD program takes.
double drawn_width_factor(double szer)
{
    if (!(szer > 0.0))
        return 1.0;
    return std::clamp(szer, 0.01, 100.0);
}

// The writer sets the face on the thread it draws on (a drawing made for printing has one
// of its own) while the window paints the drawing it shows in it.
std::mutex face_lock;

QString &face_in_use()
{
    static QString face = QStringLiteral("arial");
    return face;
}

} // namespace

QString text_face()
{
    const std::lock_guard lock(face_lock);
    return face_in_use();
}

void set_text_face(const QString &face)
{
    QString set = face.isEmpty() ? QStringLiteral("arial") : face;
    const std::lock_guard lock(face_lock);
    face_in_use().swap(set);
}

// ---- Text_

Text_::Text_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, double height, double szerok, int col, int ha,
             int obrot)
    : Point_(OCSaxis, p, col), h(height), szer(szerok), obr(obrot), textstr(ss),
      align_pt(points_equal_3d(ap, origin_point) ? p : ap), hor_align(ha)
{
}

void Text_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS) { calcText(acanvas, map_fn, OCS, textstr); }

QString text_as_drawn(const QString &t)
{
    QString out = t;
    if (out.contains(QLatin1String("%%"))) {
        out.replace(QLatin1String("%%d"), QString(QChar(0x00B0)), Qt::CaseInsensitive);
        out.replace(QLatin1String("%%p"), QString(QChar(0x00B1)), Qt::CaseInsensitive);
    }
    out.replace(QLatin1String("\\U+2030"), QString(QChar(0x2030)));
    return out;
}

void Text_::calcText(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS, const QString &t) const
{
    const pMatrix m = combine_matrices(OCS_WCS.get(), OCS);
    // The anchor first: the shared matrix m must be used before the next combination.
    const QPoint anchor = map_fn(align_pt, m);
    if (acanvas.pen_colour() != colour)
        acanvas.set_pen_colour(colour);
    const int s = map_fn(origin_point, nullptr).y() - map_fn({0.0, h, 0.0}, nullptr).y();
    if (s <= 0)
        return;
    const int em = std::max(1, round_to_int(text_em_per_height * s));
    if (acanvas.font_height() != em)
        acanvas.set_font_height(em);
    if (acanvas.font_colour() != colour)
        acanvas.set_font_colour(colour);
    if (hor_align == 0)
        acanvas.set_text_align(TextAlign::LeftBaseline);
    else if (hor_align == 1)
        acanvas.set_text_align(TextAlign::CentreBaseline);
    else if (hor_align == 2)
        acanvas.set_text_align(TextAlign::RightBaseline);
    acanvas.set_font_escapement(obr > INT_MAX / 10 || obr < INT_MIN / 10 ? 0 : obr * 10);
    if (const double f = drawn_width_factor(szer); acanvas.font_width_factor() != f)
        acanvas.set_font_width_factor(f);
    acanvas.text_out(anchor, text_as_drawn(t));
}

void Text_::write_to_DXF(DxfSink &file, const QString &layer) const { write_text_groups(file, layer, textstr); }

void Text_::write_text_groups(DxfSink &file, const QString &layer, const QString &value) const
{
    Point_::write_to_DXF(file, layer);
    file.real(40, h);
    file.integer(50, obr);
    file.text(1, value);
    file.text(7, QStringLiteral("unicode"));
    file.real(41, szer);
    if (hor_align != 0) {
        write_DXF_Point(file, 11, align_pt);
        file.integer(72, hor_align);
    }
}

QString Text_::details() const
{
    return point_details() + details_line_end + QStringLiteral("Text \t") + textstr + details_line_end + QStringLiteral("TextHeight = ") +
           float_to_dxf(h);
}

// ---- Attrib_ and Attdef_

Attrib_::Attrib_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, const QString &tag, int flag70, int flag72,
                 double height, int col)
    : Text_(OCSaxis, p, ap, ss, height, 0.0, col, flag72, 0), tagstr(tag), visible((flag70 & 1) == 0)
{
}

void Attrib_::Draw(Canvas &acanvas, const coord_convert &map_fn, pMatrix OCS)
{
    if (visible)
        calcText(acanvas, map_fn, OCS, tagstr);
}

void Attrib_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    // The reader takes group 1 (the value) as tagstr and group 2 (the tag) as the text:
    // written the same way, an attribute reads back as it was.
    write_text_groups(file, layer, tagstr);
    file.text(2, textstr);
    file.integer(70, visible ? 0 : 1);
}

QString Attrib_::details() const
{
    return Text_::details() + details_line_end + QStringLiteral("Tag \t") + tagstr + details_line_end +
           (visible ? QStringLiteral("Visible") : QStringLiteral("Invisible"));
}

Attdef_::Attdef_(Point3D OCSaxis, Point3D p, Point3D ap, const QString &ss, const QString &tag, const QString &prompt,
                 int flag70, int flag72, double height, int col)
    : Attrib_(OCSaxis, p, ap, ss, tag, flag70, flag72, height, col), promptstr(prompt)
{
}

void Attdef_::write_to_DXF(DxfSink &file, const QString &layer) const
{
    Attrib_::write_to_DXF(file, layer);
    file.text(3, promptstr);
}
