#pragma once
#include "drawing_model/canvas.h"

#include <QFont>
#include <QPen>

class QPainter;

// A colour that white paper swallows (yellow, light grey, white) darkened to a readable
// tone of the same hue, as CAD programs show such colours on a white background; other
// colours unchanged.
QColor readable_on_white(QColor colour);

// The canvas of the preview and the printout: draws on a QPainter in device pixels with a
// clear brush. The painter stays the caller's; this keeps the pen, font and alignment.
class QPainterCanvas : public Canvas {
public:
    explicit QPainterCanvas(QPainter &painter);

    // Drawing on a white background (paper, a light preview): the entities' colours go
    // through readable_on_white. The drawing's colour numbers stay as they are.
    void set_on_white(bool on_white);

    int pen_colour() const override { return pen_colour_; }
    void set_pen_colour(int colour) override;
    void set_pen_style(PenStyle style) override;
    void set_pen_width(int pixels) override;
    void line(QPoint from, QPoint to) override;
    void polyline(const QPoint *points, int count) override;
    void polygon(const QPoint *points, int count) override;
    void ellipse(QPoint corner_a, QPoint corner_b) override;
    void arc(QPoint corner_a, QPoint corner_b, QPoint start, QPoint end) override;
    void set_pixel(QPoint at, int colour) override;
    int font_height() const override { return font_height_; }
    void set_font_height(int pixels) override;
    int font_colour() const override { return font_colour_; }
    void set_font_colour(int colour) override;
    void set_text_align(TextAlign align) override { align_ = align; }
    void set_font_escapement(int tenths) override { escapement_ = tenths; }
    double font_width_factor() const override { return width_factor_; }
    void set_font_width_factor(double factor) override { width_factor_ = factor; }
    void text_out(QPoint at, const QString &text) override;

private:
    void apply_pen();
    QColor shown(int colour) const;

    QPainter &painter_;
    QPen pen_;
    QFont font_;
    int pen_colour_ = 0;
    int font_height_ = 0;
    int font_colour_ = 0;
    int escapement_ = 0;
    double width_factor_ = 1.0;
    bool on_white_ = false;
    TextAlign align_ = TextAlign::LeftBaseline;
};
