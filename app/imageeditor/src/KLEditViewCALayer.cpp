#include "app/imageeditor/KLEditViewCALayer.h"

#include "app/imageeditor/KLEditViewLayer.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/GraphicsContext.h"

namespace {
// Knobs and strokes reach a little beyond the areas annotations report.
constexpr qreal kInvalidationMargin = 2.0;
} // namespace

KLEditViewCALayer::KLEditViewCALayer(QWidget *parent)
    : View(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void KLEditViewCALayer::cleanUp()
{
    mImageDocument.reset();
    mEventManager.reset();
}

void KLEditViewCALayer::setNeedsDisplayInRect(const QRectF &imageRect)
{
    const QRectF viewRect = mTransforms.viewTransform().mapRect(imageRect).adjusted(
        -kInvalidationMargin, -kInvalidationMargin, kInvalidationMargin, kInvalidationMargin);
    View::setNeedsDisplayInRect(viewRect.intersected(bounds()));
}

void KLEditViewCALayer::drawRect(const QRectF &dirtyRect)
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!document || !context)
        return;
    context->saveGraphicsState();
    context->clipToRect(dirtyRect);
    context->concat(platform::AffineTransform::fromQTransform(mTransforms.viewTransform()));
    drawLayer(*document, mTransforms.imageTransform().mapRect(dirtyRect));
    context->restoreGraphicsState();
}

bool KLEditViewCALayer::drawsAnnotation(const KLDrawableObject &annotation) const
{
    const auto *surface = dynamic_cast<const KLEditViewLayer *>(annotation.layer().get());
    return surface && surface->viewLayer() == this;
}
