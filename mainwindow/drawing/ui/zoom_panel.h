#pragma once
#include "drawing_model/canvas.h"
#include "drawing_model/zoom_view.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdint>
#include <memory>

class QPainter;

// The panel the drawing preview is shown in. It owns the view mapping (Zoom_view) and
// paints nothing of the drawing itself: its paint hands a painter to the owner
// (`paint_drawing`), which draws the entities through the panel as their coord_convert,
// a part at a time. The left button drags a rectangle to zoom into, a double click
// re-centres; presses, releases and moves are passed on to the owner. The drawing is
// painted into a picture that is kept until the view or the drawing changes, so the
// rectangle drag repaints cheaply; a large drawing is painted into it in parts, one at each
// turn of the event loop, the picture showing as far as it has come.
class Zoom_panel : public QWidget, public coord_convert {
    Q_OBJECT
public:
    explicit Zoom_panel(QWidget *parent = nullptr);
    ~Zoom_panel() override;

    Zoom_view &view() { return view_; }
    const Zoom_view &view() const { return view_; }
    double ZoomFactor() const { return view_.zoom_factor; }
    // A value of 0 becomes 1.25.
    void setZoomFactor(double factor);
    void setColor(const QColor &colour);

    // The drawing-to-pixel mapping of the entities. A pixel beyond the 32-bit range
    // returns the panel to its previous view after this paint (the point of that call
    // carries no meaning).
    QPoint operator()(Point3D p, pMatrix ocs) const override;
    QPoint real_to_screen(Point3D p, pMatrix ocs) const { return (*this)(p, ocs); }
    Point2D screen_to_real(QPointF p) const { return view_.screen_to_real(p); }

    // The view operations; each repaints what it changed.
    void set_parameters(double xmn, double xmx, double ymn, double ymx, int xm, int ym);
    void Zoom(double factor);
    void Zoom_Prev();
    bool My_Prev();
    void ReCentre(QPoint m, bool ref);
    void pan(QPoint m, double jedn);
    void zoom_to_rect(double x1, double x2, double y1, double y2);

    // The drawing changed: paint it anew.
    void redraw();
    // A painting in parts is under way (its picture not yet whole).
    bool painting() const { return painter_ != nullptr; }
    bool zooming_rect() const { return zooming_rect_; }

signals:
    // Raised while painting, after the background: draw the next part of the drawing with
    // this painter, from its start when `first`, and set `more` when some is left for the
    // next turn. The painter stays the same until the drawing is whole or painted anew.
    void paint_drawing(QPainter &painter, bool first, bool &more);
    void mouse_pressed(QMouseEvent *event);
    void mouse_released(QMouseEvent *event);
    // Raised only once the panel has a view.
    void mouse_moved(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void start_painting();
    void paint_part(bool first);
    void stop_painting();

    Zoom_view view_;
    QColor colour_ = Qt::black;
    QImage cache_;
    std::unique_ptr<QPainter> painter_; // on cache_ while a painting in parts goes on
    std::uint64_t painting_ = 0;        // the painting under way; a new one counts on
    bool cache_valid_ = false;
    bool zooming_rect_ = false;
    QPoint Ini_Point;
    QPoint Old_Point;
    mutable bool overflowed_ = false;
};
