/*
 * Turns each drawing call into one line of text appended to calls, in the order the calls arrive.
 * Pen colour, font height, font colour and width factor are also kept in members, so that entities
 * which ask before they set get a true answer. of_kind picks lines out by their first word, so
 * that word is part of the format.
 */
#include "drawing_model/recording_canvas.h"

namespace {
QString at(QPoint p) { return QStringLiteral("%1,%2").arg(p.x()).arg(p.y()); }

// The points (1,2) and (5,6) give "1,2 5,6"; a count of 0 gives an empty text.
QString points_text(const QPoint *points, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << at(points[i]);
    return parts.join(QChar(' '));
}
} // namespace

void RecordingCanvas::set_pen_colour(int colour)
{
    // Text_::calcText sets the colour only when pen_colour() differs from its own, so a value not
    // kept here would change which calls are recorded.
    pen_colour_ = colour;
    calls << QStringLiteral("pen %1").arg(colour);
}

void RecordingCanvas::set_pen_style(PenStyle style) { calls << QStringLiteral("style %1").arg(int(style)); }

void RecordingCanvas::set_pen_width(int pixels) { calls << QStringLiteral("width %1").arg(pixels); }

void RecordingCanvas::line(QPoint from, QPoint to) { calls << QStringLiteral("line ") + at(from) + ' ' + at(to); }

void RecordingCanvas::polyline(const QPoint *points, int count)
{
    calls << QStringLiteral("polyline ") + points_text(points, count);
}

void RecordingCanvas::polygon(const QPoint *points, int count)
{
    calls << QStringLiteral("polygon ") + points_text(points, count);
}

void RecordingCanvas::ellipse(QPoint corner_a, QPoint corner_b)
{
    calls << QStringLiteral("ellipse ") + at(corner_a) + ' ' + at(corner_b);
}

void RecordingCanvas::arc(QPoint corner_a, QPoint corner_b, QPoint start, QPoint end)
{
    calls << QStringLiteral("arc ") + at(corner_a) + ' ' + at(corner_b) + ' ' + at(start) + ' ' + at(end);
}

void RecordingCanvas::set_pixel(QPoint p, int colour) { calls << QStringLiteral("pixel ") + at(p) + QStringLiteral(" %1").arg(colour); }

void RecordingCanvas::set_font_height(int pixels)
{
    font_height_ = pixels;
    calls << QStringLiteral("font_height %1").arg(pixels);
}

void RecordingCanvas::set_font_colour(int colour)
{
    font_colour_ = colour;
    calls << QStringLiteral("font_colour %1").arg(colour);
}

void RecordingCanvas::set_text_align(TextAlign align) { calls << QStringLiteral("align %1").arg(int(align)); }

void RecordingCanvas::set_font_escapement(int tenths) { calls << QStringLiteral("escapement %1").arg(tenths); }

void RecordingCanvas::set_font_width_factor(double factor)
{
    width_factor_ = factor;
    calls << QStringLiteral("width_factor %1").arg(factor);
}

// The text is joined with + and not put in through arg, so a "%1" inside it stays as it is.
void RecordingCanvas::text_out(QPoint p, const QString &text) { calls << QStringLiteral("text ") + at(p) + ' ' + text; }

QStringList RecordingCanvas::of_kind(const QString &kind) const
{
    QStringList out;
    // The whole first word is compared, so "line" does not also pick up "polyline".
    for (const QString &call : calls)
        if (call.section(QChar(' '), 0, 0) == kind)
            out << call;
    return out;
}
