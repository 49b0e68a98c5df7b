#pragma once
#include "geometry/matrix.h"
#include "geometry/point3d.h"

#include <QPoint>
#include <QString>

// Pen styles that a layer's line type name selects for lines and arcs.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot };
// Device text alignment: the anchor is the left end, the middle or the right end of the
// text's baseline.
enum class TextAlign { LeftBaseline, CentreBaseline, RightBaseline };

// What an entity draws on: device pixels, y growing downwards, colours as
// red + 256 * green + 65536 * blue. The preview paints through QPainterCanvas, the tests
// record through RecordingCanvas.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int pen_colour() const = 0;
    virtual void set_pen_colour(int colour) = 0;
    virtual void set_pen_style(PenStyle style) = 0;
    virtual void set_pen_width(int pixels) = 0;

    // A device line; its end pixel is not drawn.
    virtual void line(QPoint from, QPoint to) = 0;
    virtual void polyline(const QPoint *points, int count) = 0;
    // A closed outline, filled with the current brush (the callers keep a clear brush).
    virtual void polygon(const QPoint *points, int count) = 0;
    // The ellipse inscribed in the box of the two corners.
    virtual void ellipse(QPoint corner_a, QPoint corner_b) = 0;
    // The arc of the ellipse inscribed in the box, from the ray towards start to the ray
    // towards end, counter-clockwise on the screen.
    virtual void arc(QPoint corner_a, QPoint corner_b, QPoint start, QPoint end) = 0;
    virtual void set_pixel(QPoint at, int colour) = 0;

    // The font's height (its em) in device pixels.
    virtual int font_height() const = 0;
    virtual void set_font_height(int pixels) = 0;
    virtual int font_colour() const = 0;
    virtual void set_font_colour(int colour) = 0;
    virtual void set_text_align(TextAlign align) = 0;
    // The font's angle in tenths of a degree, counter-clockwise.
    virtual void set_font_escapement(int tenths) = 0;
    // How much wider than the font's own the characters are drawn, along the text's
    // baseline (a TEXT's width factor: 0.7 draws them narrower); 1 draws the font as it is.
    virtual double font_width_factor() const = 0;
    virtual void set_font_width_factor(double factor) = 0;
    virtual void text_out(QPoint at, const QString &text) = 0;
};

// The mapping from drawing units to device pixels that the caller of a drawing supplies
// (the preview's zoom panel, the printer page). With a matrix the point is first carried
// by it (transform_point).
class coord_convert {
public:
    virtual ~coord_convert() = default;
    virtual QPoint operator()(Point3D p, pMatrix ocs) const = 0;
};
