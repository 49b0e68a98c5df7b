#include "drawing/model/painter_canvas.h"

#include "drawing/model/drawing_model_support.h"

#include <gtest/gtest.h>

#include <optional>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {
int red_pixels(const QImage &image, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == QColor(255, 0, 0))
                ++n;
    return n;
}
} // namespace

// The preview's canvas puts the entities' lines and arcs on the painter's device.
TEST(QPainterCanvas, DrawsEntitiesOnThePainter)
{
    // Fonts need the application object (the tests run on the offscreen platform).
    int argc = 1;
    char name[] = "test_drawing";
    char *argv[] = {name, nullptr};
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        const ScaleMapping map(10, 0, 100);
        Line_ line({1, 1, 0}, {9, 1, 0}, 1);
        line.Draw(canvas, map, nullptr);
        // An arc of the upper half only: from 0 to 180 degrees, counter-clockwise.
        Arc_ arc(axis_z_unit, {5, 5, 0}, 3, 0, 180, 1);
        arc.Draw(canvas, map, nullptr);
        Circle_ dot(axis_z_unit, {9, 9, 0}, 0.01, 1);
        dot.Draw(canvas, map, nullptr);
    }
    EXPECT_GE(red_pixels(image, QRect(10, 89, 80, 3)), 70); // the line along y = 90
    EXPECT_GT(red_pixels(image, QRect(20, 15, 60, 36)), 20); // the upper half of the arc
    EXPECT_EQ(red_pixels(image, QRect(20, 52, 60, 30)), 0);  // nothing below its centre
    EXPECT_EQ(image.pixelColor(90, 10), QColor(255, 0, 0));  // a circle under two pixels
}
