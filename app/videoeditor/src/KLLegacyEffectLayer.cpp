/*
 * Blurs the track's current frame straight into the graphics context on every display and keeps no
 * picture between calls.
 */
#include "app/videoeditor/KLLegacyEffectLayer.h"

#include "app/videoeditor/KLEffectDataSource.h"
#include "app/videoeditor/KLMovieTransformations.h"

#include "shared/annotations/KLBlur.h"

#include "platform/graphics/GraphicsContext.h"

void KLLegacyEffectLayer::display(const QRectF &bounds, qreal)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mDataSource)
        return;
    context->saveGraphicsState();
    mDataSource->willUpdateEffect();
    const QImage frame = mDataSource->currentFrame(mTrackIndex);
    if (!frame.isNull()) {
        // The transform comes before the clip, because the crop rectangle is given in canvas
        // coordinates.
        context->concat(KLMovieTransformations(bounds).projectToVCSCGTransform());
        context->clipToRect(mDataSource->cropRect());
        const double scale = mDataSource->frameScale();
        for (const std::shared_ptr<KLBlur> &blur : mDataSource->blurObjects(mTrackIndex)) {
            // A scale below 1 means the frame is already reduced, and the blur has to be told by
            // how much.
            if (scale < 1.0)
                blur->drawBlurForScaledFrame(frame, scale);
            else
                blur->drawBlurForFrame(frame);
        }
    }
    // Called without a frame too, so that each willUpdateEffect() has its counterpart.
    mDataSource->didUpdateEffect();
    context->restoreGraphicsState();
}
