#pragma once
#include "drawing_model/canvas.h"

#include <QStringList>

// A canvas that writes down what is drawn on it, one line per call that changes the
// picture or the drawing state ("line 1,2 5,6", "pen 255", "text 3,4 DN200"), for tests.
// It keeps the state a real canvas keeps, so entities see the same answers.
class RecordingCanvas : public Canvas {
public:
    QStringList calls;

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
    void set_text_align(TextAlign align) override;
    void set_font_escapement(int tenths) override;
    double font_width_factor() const override { return width_factor_; }
    void set_font_width_factor(double factor) override;
    void text_out(QPoint at, const QString &text) override;

    // The calls whose first word is `kind` ("line", "text", ...).
    QStringList of_kind(const QString &kind) const;

private:
    int pen_colour_ = 0;
    int font_height_ = 0;
    int font_colour_ = 0;
    double width_factor_ = 1.0;
};
