/*
 * Draws a magnifier near the pointer that shows an enlarged piece of a desktop picture taken
 * beforehand. Pointer moves and drags store the position and the frame to draw in, and ask for a
 * redraw of the old and new places. drawInRect() cuts the sample around the stored pointer out of
 * the picture, which setDesktopImage() has to supply first; without it only the plain frame
 * appears.
 */
#include "helper/selection/KLMagnifierBehavior.h"

#include "shared/interaction/KLToolsSessionView.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>

void KLMagnifierBehavior::setDesktopImage(QImage image, const QRectF &place)
{
    mDesktop = std::move(image);
    // The rect that the picture covers in the view's coordinates; its origin is subtracted when
    // the sample is cut out.
    mDesktopPlace = place;
}

void KLMagnifierBehavior::mouseMoved(const platform::Event &event)
{
    updateFrame(locationInSourceView(event));
}

void KLMagnifierBehavior::mouseDragged(const platform::Event &event)
{
    updateFrame(locationInSourceView(event));
}

void KLMagnifierBehavior::invalidate() const
{
    if (KLToolsSessionView *view = handlerSourceView(); view && mPlace)
        view->setNeedsDisplayInRect(mPlace->frame);
}

void KLMagnifierBehavior::updateFrame(const QPointF &pointer)
{
    KLToolsSessionView *view = handlerSourceView();
    if (!view)
        return;
    // Uses the old mPlace, so it must run before the new one is set, or the old magnifier would
    // stay on the screen.
    invalidate();
    mPointer = pointer;
    mPlace = KLCapturePlacement::magnifierPlace(pointer, kSize, view->visibleRect(), {});
    invalidate();
}

void KLMagnifierBehavior::drawInRect(const QRectF &rect)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (isPaused() || !mPlace || !context || !mPlace->frame.intersects(rect))
        return;
    using namespace KLCapturePlacement;
    const QRectF frame = mPlace->frame;
    const QRectF inner = frame.adjusted(kMagnifierInset, kMagnifierInset, -kMagnifierInset, -kMagnifierInset);
    const QSizeF sample = magnifierSampleSize(inner.size());
    context->saveGraphicsState();
    context->setFillColor(0.15, 0.15, 0.15, 1.0);
    context->fillRect(frame);
    context->setFillColor(0.8, 0.8, 0.8, 1.0);
    // This fill remains visible inside the frame when there is no desktop picture.
    context->fillRect(inner);
    if (!mDesktop.isNull()) {
        // The sample in the picture's pixels, measured upwards from its bottom.
        const qreal scale = mDesktop.devicePixelRatio();
        // Rounding down starts the sample on a whole point, so the enlarged pixels do not shift by
        // fractions as the pointer moves. A pointer x of 100.7 and a sample width of 21 give a
        // start of 90.
        const QRectF source(QPointF(std::floor(mPointer.x() - sample.width() / 2), std::floor(mPointer.y() - sample.height() / 2))
                                - mDesktopPlace.topLeft(),
                            sample);
        context->clipToRect(inner);
        // Without interpolation each enlarged pixel stays a sharp square.
        context->setInterpolationQuality(platform::InterpolationQuality::None);
        // At a device pixel ratio of 2, a sample from 90 with width 21 is read from pixel 180 with
        // width 42.
        context->drawImage(mDesktop, QRectF(inner.topLeft(), sample * kMagnification),
                           QRectF(source.topLeft() * scale, source.size() * scale));
    }
    context->restoreGraphicsState();
}
