/*
 * Implements an image as a shared, constant pairing of a name and a representation that reports
 * its size and draws itself into a rectangle. Drawing goes to the current graphics context, and
 * the bitmap and alpha queries reuse that path by rendering into a temporary bitmap context. An
 * image without data has an invalid size and draws nothing.
 */
#include "platform/graphics/Image.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GraphicsContext.h"

#include <QtMath>

#include <cmath>

namespace platform {

namespace {

// Pixels drawn as they are.
class BitmapRepresentation final : public Image::Representation
{
public:
    explicit BitmapRepresentation(const QImage &bitmap) : mBitmap(bitmap) {}

    QSizeF size() const override { return mBitmap.deviceIndependentSize(); }
    void drawInRect(GraphicsContext &context, const QRectF &rect) const override { context.drawImage(mBitmap, rect); }

private:
    QImage mBitmap;
};

} // namespace

struct Image::Data
{
    std::shared_ptr<const Representation> representation;
    QString name;
};

Image::Image(const QImage &bitmap, const QString &name)
{
    if (!bitmap.isNull())
        mData = std::make_shared<const Data>(Data { std::make_shared<BitmapRepresentation>(bitmap), name });
}

Image::Image(std::shared_ptr<const Representation> representation, const QString &name)
{
    if (representation)
        mData = std::make_shared<const Data>(Data { std::move(representation), name });
}

QSizeF Image::size() const
{
    return mData ? mData->representation->size() : QSizeF();
}

QString Image::name() const
{
    return mData ? mData->name : QString();
}

void Image::drawInRect(const QRectF &rect, qreal fraction) const
{
    drawInRect(rect, QRectF(), BlendMode::Normal, fraction);
}

void Image::drawInRect(const QRectF &rect, const QRectF &fromRect, BlendMode mode, qreal fraction) const
{
    GraphicsContext *context = GraphicsContext::current();
    if (!mData || !context || fraction <= 0.0)
        return;
    context->saveGraphicsState();
    // Multiplies into the alpha already set: a fraction of 0.5 under a context alpha of 0.5 gives
    // 0.25.
    context->setAlpha(context->alpha() * fraction);
    context->setBlendMode(mode);
    const QSizeF whole = size();
    // An empty part means the whole image, which also keeps zero sizes out of the divisions below.
    if (fromRect.isEmpty() || fromRect == QRectF(QPointF(), whole) || whole.isEmpty()) {
        mData->representation->drawInRect(*context, rect);
    } else {
        // The whole image scaled so that the part lands on rect, clipped to
        // it; the part's y counts from the image's bottom, which a flipped
        // context puts at the larger y.
        const qreal sx = rect.width() / fromRect.width();
        const qreal sy = rect.height() / fromRect.height();
        // For an image 100 high and a part at y 10 with height 30, this is 60 when flipped and 10
        // otherwise.
        const qreal below = context->isFlipped() ? whole.height() - fromRect.y() - fromRect.height() : fromRect.y();
        context->clipToRect(rect);
        mData->representation->drawInRect(
            *context, QRectF(rect.x() - fromRect.x() * sx, rect.y() - below * sy, whole.width() * sx, whole.height() * sy));
    }
    context->restoreGraphicsState();
}

QImage Image::bitmap(qreal scale) const
{
    const QSizeF points = size();
    // Rounds up so that a fractional edge still gets a pixel: 10.25 points at scale 2 need 21.
    const QSize pixels(qCeil(points.width() * scale), qCeil(points.height() * scale));
    auto context = isNull() ? nullptr : BitmapContext::create(pixels, BitmapFormat::PremultipliedARGB32);
    if (!context)
        return QImage();
    {
        // drawInRect finds its target through the current context, so the new one must be current
        // while it runs.
        const GraphicsContext::Scope current(*context);
        context->scale(scale, scale);
        drawInRect(QRectF(QPointF(0, 0), points));
    }
    QImage image = context->makeImage();
    image.setDevicePixelRatio(scale);
    return image;
}

qreal Image::alphaAtPoint(const QPointF &point) const
{
    const QSizeF points = size();
    // The far edges are excluded, and a null image, whose size is -1 by -1, returns here for every
    // point.
    if (point.x() < 0 || point.y() < 0 || point.x() >= points.width() || point.y() >= points.height())
        return 0.0;
    const QImage pixels = bitmap(1.0);
    // Rows count from the top.
    const int column = int(std::floor(point.x()));
    // In a bitmap 10 pixels high, y 0.5 falls in row 9, the last one.
    const int row = pixels.height() - 1 - int(std::floor(point.y()));
    // Also catches a null bitmap, whose width is 0, when no context could be created.
    if (column >= pixels.width() || row < 0)
        return 0.0;
    return pixels.pixelColor(column, row).alphaF();
}

} // namespace platform
