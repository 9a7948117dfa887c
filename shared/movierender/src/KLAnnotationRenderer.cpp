#include "shared/movierender/KLAnnotationRenderer.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLImageObject.h"

#include "platform/graphics/DrawnArea.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>
#include <QTransform>

#include <cmath>
#include <cstring>
#include <optional>

namespace {

// The reduced copy the document keeps beside a picture's file.
QImage annotationThumbnailOf(const KLImageObject &image)
{
    const QFileInfo file(image.imagePath());
    if (image.imagePath().isEmpty())
        return {};
    const QString reduced = file.dir().filePath(QStringLiteral("Thumbnail/") + file.fileName());
    return platform::ImageIO::read(reduced).valueOr(QImage());
}

// Makes the layer's pixels in the area transparent again.
void clearLayerPixels(QImage &layer, const QRegion &area)
{
    for (const QRect &rect : area) {
        const size_t bytes = size_t(rect.width()) * 4;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            std::memset(layer.scanLine(y) + size_t(rect.left()) * 4, 0, bytes);
    }
}

// Where the layer's top-left pixel lands on the context's device when the
// layer, placed in `rect`, maps onto the device's pixels one for one,
// upright and unscaled.
std::optional<QPoint> layerDeviceOrigin(const platform::GraphicsContext &context, const QRectF &rect, QSize size)
{
    const QTransform transform = context.deviceTransform();
    if (!context.drawsIntoPixels() || transform.m11() != 1.0 || std::abs(transform.m22()) != 1.0
        || transform.m12() != 0.0 || transform.m21() != 0.0)
        return std::nullopt;
    const QRectF device = transform.mapRect(rect);
    const QPoint origin = device.topLeft().toPoint();
    constexpr qreal kTolerance = 1e-6; // of a pixel
    if (std::abs(device.x() - origin.x()) > kTolerance || std::abs(device.y() - origin.y()) > kTolerance
        || device.size().toSize() != size)
        return std::nullopt;
    return origin;
}

} // namespace

KLAnnotationRenderer::KLAnnotationRenderer(std::shared_ptr<const KLFrozenMovie> movie, const QSize &size)
    : mMovie(std::move(movie)), mSize(size)
{
}

int KLAnnotationRenderer::layerDrawCount() const
{
    const std::lock_guard lock(mLock);
    return mLayerDrawCount;
}

void KLAnnotationRenderer::renderAnnotations(const Annotations &annotations)
{
    const std::lock_guard lock(mLock);
    const bool same = annotations.isEmpty() ? (!mAnnotations || mAnnotations->isEmpty()) : mAnnotations == annotations;
    if (!same || mForceRefresh) {
        mAnnotations = annotations;
        if (!annotations.isEmpty())
            drawAnnotations();
    }
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mAnnotations || mAnnotations->isEmpty() || mLayer.isNull())
        return;
    layLayer(*context);
}

// Where the layer lands on whole pixels, only its drawn part: the rest is
// transparent and would leave the frame as it is.
void KLAnnotationRenderer::layLayer(platform::GraphicsContext &context) const
{
    const QRectF rect(mMovie->cropRect().topLeft(), QSizeF(mSize));
    const std::optional<QPoint> origin = layerDeviceOrigin(context, rect, mLayer.size());
    if (!origin) {
        context.drawImage(mLayer, rect);
        return;
    }
    for (const QRect &part : mDrawnPixels) {
        const QImage drawn(mLayer.constScanLine(part.top()) + size_t(part.left()) * 4, part.width(), part.height(),
                           mLayer.bytesPerLine(), mLayer.format());
        context.drawDevicePixels(drawn, *origin + part.topLeft());
    }
}

void KLAnnotationRenderer::drawAnnotations()
{
    if (mLayer.isNull()) {
        mLayer = QImage(mSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        mLayer.fill(Qt::transparent);
    } else {
        clearLayerPixels(mLayer, mDrawnPixels);
    }
    ++mLayerDrawCount;
    platform::DrawnArea drawn;
    {
        platform::GraphicsContext layer(&mLayer, false, &drawn);
        drawInto(layer);
    }
    mDrawnPixels = drawn.pixels();
}

void KLAnnotationRenderer::drawInto(platform::GraphicsContext &layer)
{
    const platform::GraphicsContext::Scope current(layer);
    const QRectF crop = mMovie->cropRect();
    if (!crop.isEmpty())
        layer.translate(-crop.x(), -crop.y());
    for (const KLFrozenMovie::Annotation *annotation : *mAnnotations) {
        KLDrawableObject &drawable = *annotation->drawable;
        if (!drawable.isIndependentLayer())
            continue;
        auto *image = dynamic_cast<KLImageObject *>(&drawable);
        if (image && mShouldOptimizeImageDrawing)
            image->setImage(annotationThumbnailOf(*image));
        drawable.drawInRect(drawable.bounds());
        // Pictures are read again when next drawn, so that many of them do
        // not stay in memory through a long render.
        if (image)
            image->setImage(QImage());
    }
}
