#include "platform/graphics/Image.h"

#include "platform/graphics/GraphicsContext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using platform::BlendMode;
using platform::GraphicsContext;
using platform::Image;

namespace {

// A 20 × 20 point picture in four quadrants: red at the top left, green at
// the top right, blue at the bottom left, yellow at the bottom right.
Image quadrants()
{
    QImage pixels(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&pixels);
    painter.fillRect(0, 0, 10, 10, Qt::red);
    painter.fillRect(10, 0, 10, 10, Qt::green);
    painter.fillRect(0, 10, 10, 10, Qt::blue);
    painter.fillRect(10, 10, 10, 10, Qt::yellow);
    return Image(pixels);
}

// The image drawn over a 20 × 20 ground of the colour, in a context of the
// orientation given.
QImage drawn(const Image &image, bool flipped, const QRectF &rect, const QRectF &fromRect, BlendMode mode,
             const QColor &ground = Qt::transparent)
{
    QImage pixels(20, 20, QImage::Format_ARGB32_Premultiplied);
    pixels.fill(ground);
    {
        GraphicsContext context(&pixels, flipped);
        const GraphicsContext::Scope current(context);
        image.drawInRect(rect, fromRect, mode);
    }
    return pixels;
}

} // namespace

TEST(Image, DrawsThePartAskedForUprightInEitherOrientation)
{
    // Parts count from the image's bottom-left corner, y up; an empty part is
    // the whole image.
    const struct
    {
        QRectF fromRect;
        QColor topLeft;
        QColor bottomRight;
    } cases[] = {
        { QRectF(), Qt::red, Qt::yellow },
        { QRectF(0, 0, 10, 10), Qt::blue, Qt::blue },
        { QRectF(10, 10, 10, 10), Qt::green, Qt::green },
        { QRectF(0, 0, 20, 10), Qt::blue, Qt::yellow },
        { QRectF(10, 0, 10, 20), Qt::green, Qt::yellow },
    };
    const Image image = quadrants();
    for (const auto &c : cases) {
        for (const bool flipped : { false, true }) {
            const QImage pixels = drawn(image, flipped, QRectF(0, 0, 20, 20), c.fromRect, BlendMode::Normal);
            EXPECT_EQ(pixels.pixelColor(2, 2), c.topLeft) << c.fromRect.x() << "," << c.fromRect.y() << " " << flipped;
            EXPECT_EQ(pixels.pixelColor(17, 17), c.bottomRight)
                << c.fromRect.x() << "," << c.fromRect.y() << " " << flipped;
        }
    }
    // Nothing of the image falls outside the rect it is drawn into.
    const QImage part = drawn(image, false, QRectF(5, 5, 10, 10), QRectF(0, 0, 10, 10), BlendMode::Normal);
    EXPECT_EQ(part.pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(part.pixelColor(2, 10).alpha(), 0);
    EXPECT_EQ(part.pixelColor(17, 10).alpha(), 0);
}

TEST(Image, IsCompositedWithTheBlendModeAsked)
{
    const Image image = quadrants();
    // Source-atop paints only where something was: nothing on a clear
    // ground, the image on an opaque one.
    EXPECT_EQ(drawn(image, false, QRectF(0, 0, 20, 20), {}, BlendMode::SourceAtop).pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(drawn(image, false, QRectF(0, 0, 20, 20), {}, BlendMode::SourceAtop, Qt::white).pixelColor(2, 2),
              QColor(Qt::red));
}
