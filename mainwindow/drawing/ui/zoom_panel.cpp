/*
 * Keeps a painted picture of the drawing and turns mouse input into view changes. Most view
 * operations pass to view_ and, when it reports a change, call redraw(), which ends the painting
 * under way and marks the picture stale. The next paintEvent then runs start_painting and the
 * first paint_part inside itself; later parts come from zero-delay timers, which check painting_
 * to tell whether their painting still stands. Points that don't fit in pixels set overflowed_
 * along the way, and the last part acts on it.
 */
#include "mainwindow/drawing/ui/zoom_panel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

Zoom_panel::Zoom_panel(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // paintEvent covers the whole widget with the picture, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(20, 20);
}

void Zoom_panel::setZoomFactor(double factor) { view_.zoom_factor = factor == 0.0 ? 1.25 : factor; }

void Zoom_panel::setColor(const QColor &colour)
{
    colour_ = colour;
    redraw();
}

QPoint Zoom_panel::operator()(Point3D p, pMatrix ocs) const
{
    if (const std::optional<QPoint> pixel = view_.real_to_screen(p, ocs))
        return *pixel;
    // Read by paint_part after the last part; mutable because this mapping is const.
    overflowed_ = true;
    return QPoint();
}

void Zoom_panel::redraw()
{
    stop_painting();
    cache_valid_ = false;
    // Only schedules a paint event, so several redraws in one turn of the event loop lead to one
    // painting.
    update();
}

void Zoom_panel::set_parameters(double xmn, double xmx, double ymn, double ymx, int xm, int ym)
{
    view_.set_parameters(xmn, xmx, ymn, ymx, xm, ym, size());
}

void Zoom_panel::Zoom(double factor)
{
    if (view_.Zoom(factor))
        redraw();
}

void Zoom_panel::Zoom_Prev()
{
    if (view_.Zoom_Prev())
        redraw();
}

bool Zoom_panel::My_Prev()
{
    if (!view_.My_Prev())
        return false;
    redraw();
    return true;
}

void Zoom_panel::ReCentre(QPoint m, bool ref)
{
    // The view moves even when `ref` is false; the picture then stays as it was until a later
    // redraw().
    if (view_.ReCentre(m) && ref)
        redraw();
}

void Zoom_panel::pan(QPoint m, double jedn)
{
    if (view_.pan(m, jedn))
        redraw();
}

void Zoom_panel::zoom_to_rect(double x1, double x2, double y1, double y2) { view_.zoom_to_rect(x1, x2, y1, y2, size()); }

Zoom_panel::~Zoom_panel() = default;

void Zoom_panel::stop_painting()
{
    // The painter must let go of cache_ before start_painting may replace the image.
    painter_.reset();
    ++painting_; // a part already asked for finds another painting, and does nothing
}

void Zoom_panel::start_painting()
{
    stop_painting();
    const qreal ratio = devicePixelRatioF();
    // The picture is held in device pixels: a 400 by 300 panel at ratio 1.5 gets 600 by 450, while
    // painting stays in panel coordinates.
    if (cache_.size() != size() * ratio) {
        cache_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        cache_.setDevicePixelRatio(ratio);
    }
    cache_.fill(colour_);
    overflowed_ = false;
    painter_ = std::make_unique<QPainter>(&cache_);
    // What is painted so far shows; the parts after the first follow between the events.
    cache_valid_ = true;
    paint_part(true);
}

void Zoom_panel::paint_part(bool first)
{
    const std::uint64_t painting = painting_;
    bool more = false;
    emit paint_drawing(*painter_, first, more);
    if (painting != painting_ || !painter_)
        return; // painted anew meanwhile
    if (more) {
        QTimer::singleShot(0, this, [this, painting] {
            if (painting == painting_ && painter_) {
                paint_part(false);
                // This part ran outside paintEvent, so the panel must be asked to show it.
                update();
            }
        });
        return;
    }
    painter_.reset();
    // A point beyond the pixel range: back to the view before the zoom that caused it.
    // Only when that view differs, so a drawing too large for any view is not repainted
    // forever.
    if (overflowed_ && view_.previous_params.is_set() && !(view_.previous_params == view_.current_params))
        QTimer::singleShot(0, this, [this] { Zoom_Prev(); });
}

void Zoom_panel::paintEvent(QPaintEvent *)
{
    if (!cache_valid_)
        start_painting();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), cache_);
    if (zooming_rect_) {
        QPen pen(Qt::red);
        pen.setStyle(Qt::DashDotDotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(Ini_Point, Old_Point).normalized());
    }
}

void Zoom_panel::resizeEvent(QResizeEvent *)
{
    // No update() is needed, as Qt sends a paint event after a resize.
    stop_painting();
    cache_valid_ = false;
}

void Zoom_panel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier)) {
        zooming_rect_ = true;
        Ini_Point = Old_Point = event->position().toPoint();
        update();
    } else if (event->button() == Qt::LeftButton) {
        Ini_Point = event->position().toPoint();
    }
    emit mouse_pressed(event);
}

void Zoom_panel::mouseMoveEvent(QMouseEvent *event)
{
    if (!view_.initialized)
        return;
    if (zooming_rect_) {
        Old_Point = event->position().toPoint();
        update();
    }
    emit mouse_moved(event);
}

void Zoom_panel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && zooming_rect_) {
        zooming_rect_ = false;
        const QPoint end = event->position().toPoint();
        const QPoint left_top(std::min(Ini_Point.x(), end.x()), std::min(Ini_Point.y(), end.y()));
        const QPoint right_bottom(std::max(Ini_Point.x(), end.x()), std::max(Ini_Point.y(), end.y()));
        const QPoint span = right_bottom - left_top;
        // A drag from (50,80) to (20,40) spans 30 by 40 and zooms; one 2 pixels wide or less only
        // clears the rectangle.
        if (view_.initialized && span.x() > 2 && span.y() > 2) {
            const Point2D top_left = view_.screen_to_real(left_top);
            const Point2D bottom_right = view_.screen_to_real(right_bottom);
            zoom_to_rect(top_left.x, bottom_right.x, bottom_right.y, top_left.y);
            redraw();
        } else {
            update();
        }
    }
    emit mouse_released(event);
}

void Zoom_panel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press before the double click started a rectangle; the double click ends it.
    zooming_rect_ = false;
    ReCentre(Ini_Point, true);
    // The base handler calls mousePressEvent, so the owner gets mouse_pressed here too, and
    // Ini_Point is set anew only after ReCentre has used it.
    QWidget::mouseDoubleClickEvent(event);
}
