/*
 * Offers the palette and the pieces from which icon pictures are put together. Pieces taking only
 * a painter have a fixed place in the square, while the others are placed by their arguments.
 * small() accepts a piece of the first sort and repeats it as a badge.
 */
#pragma once
#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

// Small drawing pieces the command pictures are made of, in the 24 x 24 icon square.
namespace glyph {

inline const QColor ink{45, 45, 50};
inline const QColor blue{38, 110, 190};
inline const QColor light_blue{170, 205, 240};
inline const QColor green{50, 150, 60};
inline const QColor red{200, 50, 45};
inline const QColor yellow{235, 185, 40};
inline const QColor brown{140, 95, 50};
inline const QColor grey{130, 130, 135};
inline const QColor paper{252, 252, 250};

void document(QPainter &p, const QRectF &r);
void folder(QPainter &p);
void floppy(QPainter &p);
void grid_page(QPainter &p, const QRectF &r);
// Adding is green and removing is red unless the caller passes a colour.
void plus(QPainter &p, QPointF c, double half, const QColor &colour = green);
void minus(QPainter &p, QPointF c, double half, const QColor &colour = red);
void cross(QPainter &p, QPointF c, double half, const QColor &colour = red);
void slash(QPainter &p);
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour, double head = 4.0);
void curved_arrow(QPainter &p, bool to_left);
void magnifier(QPainter &p, QPointF c, double r);
void badge_text(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, double size);
void scissors(QPainter &p);
void two_pages(QPainter &p);
void clipboard(QPainter &p);
void node_on_line(QPainter &p, QPointF c);
void profile(QPainter &p);
void crossing(QPainter &p);
void tube(QPainter &p);
void trench(QPainter &p);
void sump(QPainter &p);
void scheme(QPainter &p);
void page_borders(QPainter &p);
void boundary(QPainter &p);
void text_box(QPainter &p);
// Draws `piece` at half size in the lower right quarter (a badge on a bigger picture).
template <typename Piece> void small(QPainter &p, Piece piece);

} // namespace glyph

// Maps the square's 0 to 24 onto 11 to 24.2, so (12, 12) lands on (17.6, 17.6). `piece` must be
// callable with the painter alone; default arguments are lost through a function pointer, so
// plus() does not qualify.
template <typename Piece> void glyph::small(QPainter &p, Piece piece)
{
    p.save();
    p.translate(11, 11);
    p.scale(0.55, 0.55);
    piece(p);
    p.restore();
}
