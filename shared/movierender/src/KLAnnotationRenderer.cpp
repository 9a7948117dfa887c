#include "shared/movierender/KLAnnotationRenderer.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/annotations/KLImageObject.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QDir>
#include <QFileInfo>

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
    context->drawImage(mLayer, QRectF(mMovie->cropRect().topLeft(), QSizeF(mSize)));
}

void KLAnnotationRenderer::drawAnnotations()
{
    if (mLayer.isNull())
        mLayer = QImage(mSize.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    mLayer.fill(Qt::transparent);
    ++mLayerDrawCount;
    platform::GraphicsContext layer(&mLayer);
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
