#include "drawing_model/painter_canvas.h"
#include "drawing_model/text_entities.h"

#include "drawing_model/drawing_model_support.h"
#include "gui_application_support.h"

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

// Colours that white paper swallows come out darker, keeping their hue; dark colours stay.
TEST(QPainterCanvas, ColoursThatVanishOnWhiteAreDarkened)
{
    const auto brightness = [](QColor c) { return 0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue(); };
    struct Case {
        QColor in;
        bool changed;
    };
    const Case cases[] = {
        {QColor(255, 255, 0), true},    // CAD colour 2, yellow
        {QColor(192, 192, 192), true},  // CAD colour 9, light grey
        {QColor(255, 255, 255), true},  // white
        {QColor(0, 255, 255), true},    // cyan
        {QColor(255, 0, 0), false},     // red
        {QColor(0, 0, 255), false},     // blue
        {QColor(1, 1, 1), false},       // colour 7 on paper
        {QColor(128, 128, 128), false}, // colour 8, dark grey
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in.name().toStdString());
        const QColor out = readable_on_white(c.in);
        if (!c.changed) {
            EXPECT_EQ(out, c.in);
            continue;
        }
        EXPECT_LE(brightness(out), 131.0);
        EXPECT_EQ(out.hue(), c.in.hue());
    }
}

// The canvas darkens only when told it draws on white: the preview on a black background
// keeps yellow yellow.
TEST(QPainterCanvas, OnWhiteTheYellowOfALineIsDarkened)
{
    ensure_gui_application();
    for (const bool on_white : {false, true}) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            canvas.set_on_white(on_white);
            canvas.set_pen_colour(0x00ffff); // red + 256 green: yellow
            canvas.line({0, 10}, {19, 10});
        }
        EXPECT_EQ(image.pixelColor(10, 10), on_white ? readable_on_white(QColor(255, 255, 0)) : QColor(255, 255, 0));
    }
}

// A TEXT's width factor narrows its letters on the preview and on paper, along the
// baseline of an upright and of a turned text alike; the height stays. Every text was
// drawn at full width, so a description laid out at 0.7 ran past its room.
TEST(QPainterCanvas, TextsAreDrawnAtTheirWidthFactor)
{
    int argc = 1;
    char name[] = "test_drawing";
    char *argv[] = {name, nullptr};
    std::optional<QGuiApplication> app;
    if (!QCoreApplication::instance())
        app.emplace(argc, argv);
    // The ink's extent across and down of a text drawn at factor f, turned by `angle`.
    const auto extent = [](double f, int angle) {
        QImage image(400, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            const ScaleMapping map(1, 0, 400);
            Text_ text(axis_z_unit, {200, 200, 0}, {0, 0, 0}, QStringLiteral("MMMMMM"), 20, f, 0, 0, angle);
            text.Draw(canvas, map, nullptr);
        }
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box.size();
    };
    const QSize full = extent(1.0, 0), narrow = extent(0.7, 0);
    ASSERT_GT(full.width(), 50);
    EXPECT_NEAR(double(narrow.width()) / full.width(), 0.7, 0.05);
    EXPECT_EQ(narrow.height(), full.height());
    const QSize up = extent(1.0, 90), narrow_up = extent(0.7, 90);
    EXPECT_NEAR(double(narrow_up.height()) / up.height(), 0.7, 0.05);
    EXPECT_EQ(narrow_up.width(), up.width());
}
