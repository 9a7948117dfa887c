/*
 * Tests hits by drawing: the content is painted in black on a white grey-scale bitmap of the
 * tested rectangle, and a pixel darker than white means that something is there. Classes supply
 * the drawing through drawContentForHitBitmap and can use drawHitOutline for a path.
 */
#include "shared/annotations/KLPaintedHitTest.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"

#include <memory>

namespace {

// A grey bitmap of the rectangle, white, with the rectangle's origin at the
// bitmap's; null when it cannot be made.
std::unique_ptr<platform::BitmapContext> hitBitmap(const QRectF &rect)
{
    // At least one pixel each way, so an empty rectangle can still be tested. Fractions are cut
    // off: 12.8 becomes 12.
    const QSize pixels(int(std::max(1.0, rect.width())), int(std::max(1.0, rect.height())));
    std::unique_ptr<platform::BitmapContext> bitmap
        = platform::BitmapContext::create(pixels, platform::BitmapFormat::Gray8);
    if (!bitmap)
        return nullptr;
    // Without antialiasing, a shape's soft edge cannot darken a neighbouring pixel and count as a
    // hit.
    bitmap->setShouldAntialias(false);
    bitmap->setFillColor(1.0, 1.0, 1.0);
    bitmap->fillRect(QRectF(0, 0, pixels.width(), pixels.height()));
    // Moved only after the white fill, which is given in the bitmap's own coordinates.
    bitmap->translate(-rect.x(), -rect.y());
    return bitmap;
}

bool paintsAnything(const platform::BitmapContext &bitmap)
{
    for (int row = 0; row < bitmap.height(); ++row) {
        const uchar *pixel = bitmap.data() + row * bitmap.bytesPerRow();
        for (int column = 0; column < bitmap.width(); ++column) {
            if (pixel[column] < 255)
                return true;
        }
    }
    return false;
}

} // namespace

KLPaintedHitTest::~KLPaintedHitTest() = default;

std::optional<QImage> KLPaintedHitTest::pathBitmapInRect(const QRectF &rect) const
{
    const std::unique_ptr<platform::BitmapContext> bitmap = hitBitmap(rect);
    if (!bitmap)
        return std::nullopt;
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        drawContentForHitBitmap();
    }
    return bitmap->makeImage();
}

// Answers false when the bitmap cannot be made. The inner block ends the drawing scope before the
// pixels are read.
bool KLPaintedHitTest::paintsAnythingIn(const QRectF &rect) const
{
    const std::unique_ptr<platform::BitmapContext> bitmap = hitBitmap(rect);
    if (!bitmap)
        return false;
    {
        const platform::GraphicsContext::Scope scope(*bitmap);
        drawContentForHitBitmap();
    }
    return paintsAnything(*bitmap);
}

// A filled path is stroked too, so the hit area reaches half the line width beyond its edge: 3
// units for a width of 6. The path is taken by value, so the caller's line width stays as it was.
void KLPaintedHitTest::drawHitOutline(platform::BezierPath path, bool filled, qreal lineWidth)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    context->setFillColor(0.0, 0.0, 0.0);
    context->setStrokeColor(0.0, 0.0, 0.0);
    if (filled)
        context->fillPath(path);
    path.setLineWidth(lineWidth);
    context->strokePath(path);
}
