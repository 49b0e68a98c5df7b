/*
 * Carries out the drawing calls of the entities on a caller's QPainter. The setters keep the pen,
 * font, alignment and colours here; pen changes go to the painter at once, while the font settings
 * take effect only in text_out. Every colour passes through shown, which darkens it when the
 * background is white. Pixels and texts are drawn between save and restore, so the pen set for
 * lines survives them.
 */
#include "drawing_model/painter_canvas.h"

#include "drawing_model/text_entities.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {
// Red is in the lowest byte and blue in the third, so 255 is pure red.
QColor colour_of(int colour) { return QColor(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff); }

// The brightness (0..255) above which a colour is hard to see on white, and to which such
// a colour is darkened.
constexpr double brightest_on_white = 130.0;

// The angle of a ray from the centre of a box in 1/16 degree, counter-clockwise on screen.
int ray_angle16(QRectF box, QPoint towards)
{
    const QPointF c = box.center();
    const double dx = towards.x() - c.x();
    const double dy = c.y() - towards.y();
    if (dx == 0.0 && dy == 0.0)
        return 0;
    // Weighting by the sides of the box turns the direction into the angle parameter of the
    // ellipse. In a box 200 wide and 100 high, a point 100 right and 50 up gives atan2(10000,
    // 10000), 45 degrees, so 720.
    return int(std::lround(std::atan2(dy * box.width(), dx * box.height()) * 180.0 / M_PI * 16.0));
}
} // namespace

QColor readable_on_white(QColor colour)
{
    const double brightness = 0.299 * colour.red() + 0.587 * colour.green() + 0.114 * colour.blue();
    if (brightness <= brightest_on_white)
        return colour;
    // One factor for all three channels keeps the hue: yellow (255, 255, 0) has brightness 225.9,
    // so the factor is 0.575 and the result (147, 147, 0).
    const double f = brightest_on_white / brightness;
    return QColor(int(std::lround(colour.red() * f)), int(std::lround(colour.green() * f)),
                  int(std::lround(colour.blue() * f)));
}

QPainterCanvas::QPainterCanvas(QPainter &painter) : painter_(painter), pen_(Qt::black), font_(painter.font())
{
    // The face the writer measured the texts in: what it laid out fits as drawn.
    font_.setFamily(text_face());
    pen_.setWidth(1);
    pen_.setCapStyle(Qt::FlatCap);
    painter_.setBrush(Qt::NoBrush);
    apply_pen();
}

// The painter keeps its own copy of the pen, so every change to pen_ has to be handed over again.
void QPainterCanvas::apply_pen() { painter_.setPen(pen_); }

QColor QPainterCanvas::shown(int colour) const
{
    return on_white_ ? readable_on_white(colour_of(colour)) : colour_of(colour);
}

void QPainterCanvas::set_on_white(bool on_white)
{
    on_white_ = on_white;
    // The drawing's own colour number is applied again, so the current pen changes at once and
    // switching back restores the exact colour.
    set_pen_colour(pen_colour_);
}

void QPainterCanvas::set_pen_colour(int colour)
{
    pen_colour_ = colour;
    pen_.setColor(shown(colour));
    apply_pen();
}

void QPainterCanvas::set_pen_style(PenStyle style)
{
    // The table is indexed by the value of PenStyle, so its order must follow the enumerators.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
    pen_.setStyle(styles[int(style)]);
    apply_pen();
}

void QPainterCanvas::set_pen_width(int pixels)
{
    pen_.setWidth(pixels);
    apply_pen();
}

void QPainterCanvas::line(QPoint from, QPoint to) { painter_.drawLine(from, to); }

void QPainterCanvas::polyline(const QPoint *points, int count) { painter_.drawPolyline(points, count); }

void QPainterCanvas::polygon(const QPoint *points, int count) { painter_.drawPolygon(points, count); }

void QPainterCanvas::ellipse(QPoint corner_a, QPoint corner_b)
{
    painter_.drawEllipse(QRect(corner_a, corner_b).normalized());
}

void QPainterCanvas::arc(QPoint corner_a, QPoint corner_b, QPoint start, QPoint end)
{
    const QRect box = QRect(corner_a, corner_b).normalized();
    const int from = ray_angle16(box, start);
    int span = ray_angle16(box, end) - from;
    // The arc runs counter-clockwise from start to end. From 90 degrees to 0 the difference is
    // -1440, which becomes 4320, or 270 degrees; equal angles give the full ellipse.
    if (span <= 0)
        span += 360 * 16;
    painter_.drawArc(box, from, span);
}

void QPainterCanvas::set_pixel(QPoint at, int colour)
{
    painter_.save();
    painter_.setPen(QPen(shown(colour), 1));
    painter_.drawPoint(at);
    painter_.restore();
}

void QPainterCanvas::set_font_height(int pixels)
{
    font_height_ = pixels;
    // Qt accepts only pixel sizes above zero; font_height_ still reports the height that was asked
    // for.
    font_.setPixelSize(std::max(1, pixels));
}

void QPainterCanvas::set_font_colour(int colour) { font_colour_ = colour; }

void QPainterCanvas::text_out(QPoint at, const QString &text)
{
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(shown(font_colour_));
    // With the origin moved to the text point first, rotation and stretching both act around that
    // point. The escapement is in tenths of a degree counter-clockwise while QPainter turns
    // clockwise, hence the minus: 900 makes the text run upwards.
    painter_.translate(at);
    painter_.rotate(-escapement_ / 10.0);
    // The width factor stretches the characters along the baseline only: the height stays.
    painter_.scale(width_factor_, 1.0);
    // The width is measured unstretched because the painter's scale also applies to x: a width of
    // 80 with factor 0.5 is centred by x = -40, which is 20 pixels on the device.
    const int width = QFontMetrics(font_).horizontalAdvance(text);
    int x = 0;
    if (align_ == TextAlign::CentreBaseline)
        x = -width / 2;
    else if (align_ == TextAlign::RightBaseline)
        x = -width;
    painter_.drawText(QPoint(x, 0), text);
    painter_.restore();
}
