#include "SVGPixelCache.h"

#include "shared/svg/CRenderObject.h"
#include "shared/svg/CSVGStyle.h"

#include <cmath>

using platform::GraphicsContext;

namespace {

// Larger areas are drawn directly rather than held as pixels.
constexpr qint64 kMaximumCachedPixels = 2048 * 2048;
// Antialiased edges reach a pixel beyond the shapes.
constexpr int kEdgeMargin = 2;

} // namespace

bool SVGPixelCache::destinationAllows(const GraphicsContext &context)
{
    return context.drawsIntoPixels() && context.alpha() == 1.0 && !context.shadow()
        && context.blendMode() == platform::BlendMode::Normal;
}

bool SVGPixelCache::draw(GraphicsContext &context, const QTransform &imageToUser,
                         CRenderObject &recording)
{
    if (!destinationAllows(context))
        return false;
    std::unique_lock lock(mMutex, std::try_to_lock);
    if (!lock.owns_lock()) // drawn on another thread right now
        return false;
    const std::optional<QRectF> painted = recording.paintedBounds();
    if (!painted)
        return false;

    const QTransform imageToDevice = imageToUser * context.deviceTransform();
    const QRect area = imageToDevice.mapRect(*painted)
                           .toAlignedRect()
                           .adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin)
                           .intersected(context.deviceBounds());
    if (area.isEmpty())
        return true;
    if (qint64(area.width()) * area.height() > kMaximumCachedPixels)
        return false;

    const QPoint whole(int(std::floor(imageToDevice.dx())), int(std::floor(imageToDevice.dy())));
    const Key key { imageToDevice.m11(), imageToDevice.m12(), imageToDevice.m21(), imageToDevice.m22(),
                    imageToDevice.dx() - whole.x(), imageToDevice.dy() - whole.y(),
                    area.translated(-whole), CSVGStyle::revision(), context.shouldAntialias() };
    if (mKey != key) {
        render(imageToDevice, area, key.antialias, recording);
        mKey = key;
    }
    context.drawDevicePixels(mPixels, area.topLeft());
    return true;
}

void SVGPixelCache::render(const QTransform &imageToDevice, const QRect &deviceArea, bool antialias,
                           CRenderObject &recording)
{
    mPixels = QImage(deviceArea.size(), QImage::Format_ARGB32_Premultiplied);
    mPixels.fill(Qt::transparent);
    // A flipped context on an image draws in its pixels, top row first.
    GraphicsContext pixels(&mPixels, true);
    pixels.setShouldAntialias(antialias);
    pixels.concat(platform::AffineTransform::fromQTransform(
        imageToDevice * QTransform::fromTranslate(-deviceArea.x(), -deviceArea.y())));
    recording.paint(pixels);
}
