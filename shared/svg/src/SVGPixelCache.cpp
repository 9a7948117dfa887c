#include "SVGPixelCache.h"

#include "shared/svg/CRenderObject.h"
#include "shared/svg/CSVGStyle.h"

#include <cmath>
#include <limits>

using platform::GraphicsContext;

namespace {

// Larger areas are drawn directly rather than held as pixels.
constexpr qint64 kMaximumCachedPixels = 2048 * 2048;
// Antialiased edges reach a pixel beyond the shapes.
constexpr int kEdgeMargin = 2;

bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.left()) && std::isfinite(rect.top()) && std::isfinite(rect.right())
        && std::isfinite(rect.bottom());
}

// A device coordinate whose whole pixels an int holds.
bool fitsInPixels(qreal coordinate)
{
    return std::abs(coordinate) < qreal(std::numeric_limits<int>::max() / 2);
}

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
    const Placement placement { imageToUser * context.deviceTransform(), context.deviceBounds(),
                                CSVGStyle::revision(), context.shouldAntialias() };
    // Drawn for the first time: straight into the destination, so an image
    // drawn once pays nothing for pixels it never places again.
    if (!mKey && !mFirstDrawn) {
        mFirstDrawn = placement;
        return false;
    }
    const std::optional<Key> key = keyOf(placement, recording);
    if (!key)
        return false;
    if (key->area.isEmpty())
        return true;
    const QRect area = key->area.translated(wholePixels(placement.imageToDevice));
    if (mKey != key) {
        // Drawn at this placement for the first time: straight in as well.
        if (!mFirstDrawn || keyOf(*mFirstDrawn, recording) != key) {
            mFirstDrawn = placement;
            return false;
        }
        render(placement.imageToDevice, area, key->antialias, recording);
        mKey = key;
    }
    context.drawDevicePixels(mPixels, area.topLeft());
    return true;
}

QPoint SVGPixelCache::wholePixels(const QTransform &imageToDevice)
{
    return { int(std::floor(imageToDevice.dx())), int(std::floor(imageToDevice.dy())) };
}

std::optional<SVGPixelCache::Key> SVGPixelCache::keyOf(const Placement &placement, const CRenderObject &recording)
{
    const std::optional<QRectF> &painted = paintedBounds(recording);
    if (!painted)
        return std::nullopt;
    const QTransform &imageToDevice = placement.imageToDevice;
    const QRectF onDevice = imageToDevice.mapRect(*painted);
    // Bounds that overflowed (a shape or a transform past the range of
    // numbers) tell nothing of what is painted, and a placement beyond whole
    // pixels cannot be split into them.
    if (!isFinite(onDevice) || !fitsInPixels(imageToDevice.dx()) || !fitsInPixels(imageToDevice.dy()))
        return std::nullopt;
    // Cut to the device before whole pixels are taken: shapes far larger
    // than the device do not fit in them.
    const QRect &deviceBounds = placement.deviceBounds;
    const QRect area = onDevice.adjusted(-kEdgeMargin, -kEdgeMargin, kEdgeMargin, kEdgeMargin)
                           .intersected(QRectF(deviceBounds))
                           .toAlignedRect()
                           .intersected(deviceBounds);
    if (!area.isEmpty() && qint64(area.width()) * area.height() > kMaximumCachedPixels)
        return std::nullopt;
    const QPoint whole = wholePixels(imageToDevice);
    return Key { imageToDevice.m11(),
                 imageToDevice.m12(),
                 imageToDevice.m21(),
                 imageToDevice.m22(),
                 imageToDevice.dx() - whole.x(),
                 imageToDevice.dy() - whole.y(),
                 area.isEmpty() ? QRect() : area.translated(-whole),
                 placement.styleRevision,
                 placement.antialias };
}

const std::optional<QRectF> &SVGPixelCache::paintedBounds(const CRenderObject &recording)
{
    const quint64 revision = CSVGStyle::revision();
    if (mBoundsRevision != revision) {
        mPaintedBounds = recording.paintedBounds();
        mBoundsRevision = revision;
    }
    return mPaintedBounds;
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
