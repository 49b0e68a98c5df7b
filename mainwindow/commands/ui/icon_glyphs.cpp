/*
 * Draws the reusable pieces of the icons straight onto the painter it is given, at fixed
 * coordinates or around a point or rectangle from the caller. Each piece sets the pen it needs,
 * and the brush too where it fills a shape, so pieces can follow one another in any order without
 * inheriting colours. They leave those settings behind, so a caller that goes on with shapes of
 * its own must set them again. Pieces drawn later lie on top.
 */
#include "mainwindow/commands/ui/icon_glyphs.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace glyph {

namespace {
// Round caps and joins give the strokes soft ends; a cap also adds half the pen width beyond each
// end point.
QPen pen(const QColor &colour, double width = 1.4)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
} // namespace

void document(QPainter &p, const QRectF &r)
{
    // The folded corner takes 30 % of the width. A sheet 14 wide starting at (4, 2) has a fold of
    // 4.2, so its edge is cut from (13.8, 2) to (18, 6.2).
    const double fold = r.width() * 0.3;
    QPolygonF outline{r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold},
                      r.bottomRight(), r.bottomLeft()};
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawPolygon(outline);
    // Only the two inner edges of the flap are added here; its slanted edge is already part of the
    // outline.
    p.drawPolyline(QPolygonF{{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold},
                             {r.right(), r.top() + fold}});
}

void folder(QPainter &p)
{
    p.setPen(pen(brown, 1.2));
    p.setBrush(yellow.lighter(115));
    p.drawPolygon(QPolygonF{{2, 6}, {9, 6}, {11, 8}, {21, 8}, {21, 20}, {2, 20}});
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF{{2, 20}, {5, 11}, {23, 11}, {21, 20}});
}

void floppy(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(blue);
    p.drawPolygon(QPolygonF{{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
    p.setBrush(paper);
    p.drawRect(QRectF(7, 3, 9, 6));
    p.drawRect(QRectF(6, 13, 12, 8));
    p.setPen(pen(grey, 1.0));
    p.drawLine(QPointF(8, 16), QPointF(16, 16));
    p.drawLine(QPointF(8, 18.5), QPointF(16, 18.5));
}

void grid_page(QPainter &p, const QRectF &r)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(r);
    p.setPen(pen(grey, 1.0));
    // Draws the two inner row lines at one third and two thirds. With top 5 and height 14 they lie
    // at 9.67 and 14.33; the margin of 0.5 keeps rounding from adding a third line on the bottom
    // edge at 19.
    for (double y = r.top() + r.height() / 3; y < r.bottom() - 0.5; y += r.height() / 3)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
}

void plus(QPainter &p, QPointF c, double half, const QColor &colour)
{
    p.setPen(pen(colour, 2.6));
    p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - half), QPointF(c.x(), c.y() + half));
}

void minus(QPainter &p, QPointF c, double half, const QColor &colour)
{
    p.setPen(pen(colour, 2.6));
    p.drawLine(QPointF(c.x() - half, c.y()), QPointF(c.x() + half, c.y()));
}

void cross(QPainter &p, QPointF c, double half, const QColor &colour)
{
    p.setPen(pen(colour, 2.6));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

void slash(QPainter &p)
{
    p.setPen(pen(red, 2.4));
    p.drawLine(QPointF(4, 20), QPointF(20, 4));
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, double head)
{
    p.setPen(pen(colour, 2.2));
    p.drawLine(from, to);
    // The direction of the shaft in radians. The two rear corners lie `head` units back from the
    // tip, turned 0.5 to either side. For (4, 12) to (20, 12) with head 6 the angle is 0 and the
    // corners are about (14.73, 14.88) and (14.73, 9.12).
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const double spread = 0.5;
    p.setBrush(colour);
    p.setPen(pen(colour, 1.0));
    p.drawPolygon(QPolygonF{to,
                            to - head * QPointF(std::cos(angle - spread), std::sin(angle - spread)),
                            to - head * QPointF(std::cos(angle + spread), std::sin(angle + spread))});
}

void curved_arrow(QPainter &p, bool to_left)
{
    p.save();
    // The shape is laid out pointing left. Shifting by 24 and then flipping maps x to 24 - x, so
    // the tip at (3, 12) moves to (21, 12); save() and restore() keep the flip from reaching later
    // pieces.
    if (!to_left) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath path(QPointF(19, 18));
    path.cubicTo(QPointF(20, 8), QPointF(12, 6), QPointF(6, 10));
    p.setPen(pen(blue, 2.4));
    // Without this the open curve would be filled with whatever brush was set before.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setBrush(blue);
    p.setPen(pen(blue, 1.0));
    p.drawPolygon(QPolygonF{{3, 12}, {9, 5}, {10, 13}});
    p.restore();
}

void magnifier(QPainter &p, QPointF c, double r)
{
    p.setPen(pen(ink, 2.0));
    p.setBrush(light_blue.lighter(110));
    p.drawEllipse(c, r, r);
    p.setPen(pen(brown, 3.2));
    // 0.72 r on both axes is about 1.02 r from the centre, so the handle begins on the rim. For
    // centre (10, 10) and r = 7 it runs from 15.04 to 20.64.
    const QPointF handle = c + QPointF(r * 0.72, r * 0.72);
    p.drawLine(handle, handle + QPointF(r * 0.8, r * 0.8));
}

void badge_text(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, double size)
{
    QFont font = p.font();
    // A pixel size counts in the painter's units, so the text scales with the picture. The
    // fraction is cut off, and `size` must be at least 1 to give a usable font.
    font.setPixelSize(int(size));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

void scissors(QPainter &p)
{
    p.setPen(pen(grey, 1.8));
    p.drawLine(QPointF(7, 3), QPointF(15, 15));
    p.drawLine(QPointF(17, 3), QPointF(9, 15));
    p.setPen(pen(red, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7, 18), 3.2, 3.2);
    p.drawEllipse(QPointF(17, 18), 3.2, 3.2);
}

void two_pages(QPainter &p)
{
    document(p, QRectF(3, 2, 12, 15));
    // Covers the lower right corner of the first sheet, which makes it the front one.
    document(p, QRectF(9, 7, 12, 15));
}

void clipboard(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(brown.lighter(130));
    p.drawRoundedRect(QRectF(4, 4, 16, 18), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(7, 7, 10, 12));
    p.setBrush(grey);
    p.drawRoundedRect(QRectF(8.5, 2.5, 7, 3.5), 1, 1);
}

void node_on_line(QPainter &p, QPointF c)
{
    p.setPen(pen(blue, 2.2));
    p.drawLine(QPointF(2, c.y()), QPointF(22, c.y()));
    p.setPen(pen(ink, 1.4));
    p.setBrush(paper);
    // The filled circle hides the line beneath it, so it has to come second.
    p.drawEllipse(c, 4, 4);
}

void profile(QPainter &p)
{
    p.setPen(pen(brown, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{2, 7}, {7, 5}, {12, 8}, {17, 6}, {22, 7}});
    p.setPen(pen(blue, 2.4));
    p.drawLine(QPointF(2, 14), QPointF(22, 19));
    p.setPen(pen(grey, 1.0));
    for (double x : {2.5, 12.0, 21.5})
        p.drawLine(QPointF(x, 7), QPointF(x, 21));
}

void crossing(QPainter &p)
{
    p.setPen(pen(blue, 2.4));
    p.drawLine(QPointF(2, 16), QPointF(22, 16));
    p.setPen(pen(red, 1.8));
    p.setBrush(QColor(250, 220, 215));
    // Its lowest point, 9 + 4.5 = 13.5, stays clear of the line at y = 16.
    p.drawEllipse(QPointF(12, 9), 4.5, 4.5);
}

void tube(QPainter &p)
{
    p.setPen(pen(grey, 1.6));
    p.setBrush(QColor(225, 225, 228));
    p.drawRect(QRectF(6, 7, 12, 10));
    p.setPen(pen(blue, 2.4));
    // Drawn after the casing so that the pipe shows along its whole length.
    p.drawLine(QPointF(2, 12), QPointF(22, 12));
}

void trench(QPainter &p)
{
    p.setPen(pen(brown, 1.6));
    p.setBrush(QColor(235, 215, 185));
    p.drawPolygon(QPolygonF{{2, 5}, {22, 5}, {17, 21}, {7, 21}});
    p.setPen(pen(blue, 1.6));
    p.setBrush(light_blue);
    p.drawEllipse(QPointF(12, 16), 3.5, 3.5);
}

void sump(QPainter &p)
{
    p.setPen(pen(ink, 1.4));
    p.setBrush(QColor(215, 215, 220));
    p.drawPolygon(QPolygonF{{9, 2}, {15, 2}, {15, 6}, {19, 10}, {19, 22}, {5, 22}, {5, 10}, {9, 6}});
    p.setPen(pen(blue, 2.2));
    // The right stub lies one unit lower than the left one.
    p.drawLine(QPointF(1, 18), QPointF(5, 18));
    p.drawLine(QPointF(19, 19), QPointF(23, 19));
}

void scheme(QPainter &p)
{
    const QPointF a(4, 19), b(12, 12), c(20, 5), d(20, 19);
    p.setPen(pen(blue, 2.0));
    p.drawLine(a, b);
    p.drawLine(b, c);
    p.drawLine(b, d);
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    // The nodes come last to cover the line ends that meet at their centres.
    for (QPointF n : {a, b, c, d})
        p.drawEllipse(n, 2.6, 2.6);
}

void page_borders(QPainter &p)
{
    QPen dashed = pen(ink, 1.2);
    // pen() makes solid lines, so the dash style is set on a copy before use.
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 4, 20, 16));
    p.drawLine(QPointF(12, 4), QPointF(12, 20));
}

void boundary(QPainter &p)
{
    p.setPen(pen(brown, 1.6));
    p.drawLine(QPointF(2, 17), QPointF(22, 17));
    QPen dashed = pen(green, 2.0);
    dashed.setStyle(Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QPointF(12, 2), QPointF(12, 22));
    // The two text boxes mirror each other about the dashed line at x = 12.
    badge_text(p, QRectF(0, 4, 11, 9), "A", ink, 8);
    badge_text(p, QRectF(13, 4, 11, 9), "B", ink, 8);
}

void text_box(QPainter &p)
{
    p.setPen(pen(ink, 1.2));
    p.setBrush(paper);
    p.drawRect(QRectF(2, 4, 16, 13));
    badge_text(p, QRectF(2, 4, 16, 13), "T", blue, 11);
}

} // namespace glyph
