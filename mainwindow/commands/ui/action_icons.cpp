/*
 * Wraps the vector pictures of draw_action_icon in a QIcon that stores no bitmaps. Qt asks the
 * engine for a size and mode, and each request ends in pixmap(), which paints afresh.
 */
#include "mainwindow/commands/ui/action_icons.h"

#include "mainwindow/commands/ui/icon_drawing.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

// Draws the picture anew for every size and greys it for the disabled state.
class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(ActionIcon icon) : icon_(icon) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        QPixmap pm(size);
        // A new QPixmap holds undefined pixels, so it must be cleared before painting.
        pm.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is read by the style or returned.
            QPainter p(&pm);
            p.scale(size.width() / 24.0, size.height() / 24.0);
            draw_action_icon(p, icon_);
        }
        if (mode == QIcon::Disabled && qApp) {
            QStyleOption option;
            return QApplication::style()->generatedIconPixmap(QIcon::Disabled, pm, &option);
        }
        return pm;
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // A 24 x 24 request at scale 2 paints 48 x 48 pixels, and the ratio set next makes them
        // cover 24 x 24 again.
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    QIconEngine *clone() const override { return new PaintedIconEngine(icon_); }

private:
    ActionIcon icon_;
};

} // namespace

QIcon action_icon(ActionIcon icon)
{
    if (icon == ActionIcon::None)
        return {};
    // The QIcon takes ownership of the engine.
    return QIcon(new PaintedIconEngine(icon));
}
