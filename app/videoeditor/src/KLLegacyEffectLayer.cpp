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
        context->concat(KLMovieTransformations(bounds).projectToVCSCGTransform());
        context->clipToRect(mDataSource->cropRect());
        for (const std::shared_ptr<KLBlur> &blur : mDataSource->blurObjects(mTrackIndex))
            blur->drawBlurForFrame(frame);
    }
    mDataSource->didUpdateEffect();
    context->restoreGraphicsState();
}
