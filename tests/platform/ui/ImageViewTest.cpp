/*
 * Renders an image view into an off-screen picture and reads the pixels back. Coloured test images
 * go in through setImage(), the view paints itself into a transparent canvas, and either the
 * bounding box of the painted pixels or single sampled colours are compared with what is expected.
 * Nothing is shown on screen, so the sizes set by resize() alone decide the layout.
 */
#include "platform/ui/ImageView.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::Image;
using platform::ImageView;

namespace {

// A picture of the size in points: red on its left half, blue on its right.
Image halves(const QSize &size)
{
    // The pixels start uninitialised, so the two fills must cover the whole picture. An odd width
    // gives the spare column to blue: 5 columns become 2 red and 3 blue.
    QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixels);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return Image(pixels);
}

QImage shown(ImageView &view)
{
    // Only DrawChildren is passed, not DrawWindowBackground, so whatever the view leaves unpainted
    // stays transparent and paintedArea() can tell it by its alpha.
    QImage pixels(view.size(), QImage::Format_ARGB32_Premultiplied);
    pixels.fill(Qt::transparent);
    view.render(&pixels, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixels;
}

// The columns and rows (Qt's, y down) that the view painted.
QRect paintedArea(const QImage &pixels)
{
    // A null rect united with a pixel becomes that pixel, so the result is null only when nothing
    // was painted.
    QRect area;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixelColor(x, y).alpha() > 128)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(ImageView, ShowsItsImageAtItsOwnSizeOrScaledDownToFitCentred)
{
    const struct
    {
        QSize view;
        QSize image;
        QRect painted;
    } cases[] = {
        { { 40, 30 }, { 20, 10 }, { 10, 10, 20, 10 } }, // its own size, centred
        { { 20, 40 }, { 40, 20 }, { 0, 15, 20, 10 } },  // too wide: scaled down, proportions kept
        { { 40, 20 }, { 20, 40 }, { 15, 0, 10, 20 } },  // too high
    };
    for (const auto &c : cases) {
        ImageView view;
        view.resize(c.view);
        view.setImage(halves(c.image));
        const QRect painted = paintedArea(shown(view));
        EXPECT_EQ(painted, c.painted) << c.view.width() << "x" << c.view.height() << ": " << painted.x() << ","
                                      << painted.y() << " " << painted.width() << "x" << painted.height();
    }
    ImageView empty;
    empty.resize(20, 20);
    EXPECT_TRUE(paintedArea(shown(empty)).isNull());
}

TEST(ImageView, TurnsItsDrawingAboutItsCentre)
{
    ImageView view;
    view.resize(20, 20);
    view.setImage(halves({ 20, 20 }));
    EXPECT_EQ(shown(view).pixelColor(3, 10), QColor(Qt::red));
    view.setFrameCenterRotation(180);
    EXPECT_EQ(view.frameCenterRotation(), 180);
    const QImage turned = shown(view);
    EXPECT_EQ(turned.pixelColor(3, 10), QColor(Qt::blue));
    EXPECT_EQ(turned.pixelColor(16, 10), QColor(Qt::red));
}
