/*
 * Base of the transparent layers that draw a document in image coordinates over the editor view. A
 * redraw of the whole visible area can also be kept as a snapshot; while the zoom changes, that
 * snapshot is shown rescaled, and the real content is drawn once the zoom settles. Any change of
 * content ends the preview early. Subclasses supply drawLayer(), which runs with the view
 * transform already applied.
 */
#include "app/imageeditor/KLEditViewCALayer.h"

#include "app/imageeditor/KLEditViewLayer.h"

#include "shared/annotations/KLDrawableObject.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/WindowGeometry.h"

namespace {
// Knobs and strokes reach a little beyond the areas annotations report.
constexpr qreal kInvalidationMargin = 2.0;
} // namespace

KLEditViewCALayer::KLEditViewCALayer(QWidget *parent)
    : View(parent)
{
    // The layer lies over the editor view, which has to receive the mouse events itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    mZoomSettleTimer.setSingleShot(true);
    mZoomSettleTimer.setInterval(kZoomSettleTime);
    QObject::connect(&mZoomSettleTimer, &QTimer::timeout, this, [this] { endZoomPreview(); });
}

void KLEditViewCALayer::setTransforms(const KLEditorTransforms &transforms)
{
    // A mere move of the canvas starts no preview; a change of either zoom does.
    const bool rescaled
        = transforms.nearZoomX != mTransforms.nearZoomX || transforms.nearZoomY != mTransforms.nearZoomY;
    mTransforms = transforms;
    if (!previewsZoom() || !rescaled || mSnapshot.isNull())
        return;
    mShowingZoomPreview = true;
    // Each zoom step restarts the single-shot timer, so the settle time counts from the last step.
    mZoomSettleTimer.start();
    redrawAtNewScale();
}

void KLEditViewCALayer::redrawAtNewScale()
{
    // Calls the base class directly: the override takes an image rect and would end the preview
    // that this redraw is meant to show.
    View::setNeedsDisplayInRect(bounds());
}

void KLEditViewCALayer::endZoomPreview()
{
    mZoomSettleTimer.stop();
    // Dropped even when no preview shows, so a later zoom cannot start from an outdated picture.
    mSnapshot = QImage();
    if (!mShowingZoomPreview)
        return;
    mShowingZoomPreview = false;
    redrawAtNewScale();
}

void KLEditViewCALayer::cleanUp()
{
    mImageDocument.reset();
    mEventManager.reset();
    // Cleared before endZoomPreview(), which then stops the timer and frees the snapshot without
    // asking for another redraw.
    mShowingZoomPreview = false;
    endZoomPreview();
}

void KLEditViewCALayer::setNeedsDisplayInRect(const QRectF &imageRect)
{
    // A change of what is drawn: the picture no longer shows it.
    if (mShowingZoomPreview) {
        // This redraws the full bounds, so the rect itself needs no conversion.
        endZoomPreview();
        return;
    }
    const QRectF viewRect = mTransforms.viewTransform().mapRect(imageRect).adjusted(
        -kInvalidationMargin, -kInvalidationMargin, kInvalidationMargin, kInvalidationMargin);
    View::setNeedsDisplayInRect(viewRect.intersected(bounds()));
}

void KLEditViewCALayer::redrawWhole()
{
    if (mShowingZoomPreview)
        endZoomPreview();
    else
        redrawAtNewScale();
}

void KLEditViewCALayer::drawRect(const QRectF &dirtyRect)
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!document || !context)
        return;
    if (mShowingZoomPreview) {
        drawZoomPreview(dirtyRect);
        return;
    }
    // A snapshot is worth keeping when it holds all that is visible; a partial redraw would leave
    // it out of step with the screen.
    const QRectF visible = visibleBounds();
    if (!previewsZoom() || visible.isEmpty() || !dirtyRect.contains(visible)) {
        // What is drawn now is no longer all in the picture.
        mSnapshot = QImage();
        drawContent(*document, dirtyRect);
        return;
    }
    // The whole visible area: drawn into the picture, then shown.
    const qreal scale = platform::WindowGeometry::backingScaleFactor(*this);
    // Sized in device pixels: a visible area of 400 by 300 at scale 2 gives an image of 800 by
    // 600.
    mSnapshot = QImage((visible.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    mSnapshot.setDevicePixelRatio(scale);
    mSnapshot.fill(Qt::transparent);
    {
        // drawContent() draws into the current context, so the offscreen one is current within
        // this block and the view's own again after it.
        platform::GraphicsContext offscreen(&mSnapshot);
        const platform::GraphicsContext::Scope current(offscreen);
        // Moves the corner of the visible area to the image's origin; without it a scrolled view
        // would draw outside the snapshot.
        offscreen.translate(-visible.x(), -visible.y());
        drawContent(*document, visible);
    }
    mSnapshotBounds = visible;
    mSnapshotTransforms = mTransforms;
    context->drawImage(mSnapshot, visible);
}

void KLEditViewCALayer::drawContent(const KLImageDocument &document, const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    context->saveGraphicsState();
    // Clipped before the transform is applied, because the dirty rect is in view coordinates.
    context->clipToRect(dirtyRect);
    context->concat(platform::AffineTransform::fromQTransform(mTransforms.viewTransform()));
    drawLayer(document, mTransforms.imageTransform().mapRect(dirtyRect));
    context->restoreGraphicsState();
}

void KLEditViewCALayer::drawZoomPreview(const QRectF &dirtyRect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // From the view at the picture's transforms to the view now.
    const QTransform rescale = mSnapshotTransforms.imageTransform() * mTransforms.viewTransform();
    context->saveGraphicsState();
    context->clipToRect(dirtyRect);
    context->concat(platform::AffineTransform::fromQTransform(rescale));
    context->setInterpolationQuality(platform::InterpolationQuality::None);
    context->drawImage(mSnapshot, mSnapshotBounds);
    context->restoreGraphicsState();
}

QRectF KLEditViewCALayer::visibleBounds() const
{
    return rectFromQt(QRectF(visibleRegion().boundingRect()));
}

// False for an annotation without a layer, or with one that is not a KLEditViewLayer.
bool KLEditViewCALayer::drawsAnnotation(const KLDrawableObject &annotation) const
{
    const auto *surface = dynamic_cast<const KLEditViewLayer *>(annotation.layer().get());
    return surface && surface->viewLayer() == this;
}
