#include "app/videoeditor/KLEffectLayer.h"

#include "app/videoeditor/KLEffectDataSource.h"

#include "shared/annotations/KLBlur.h"

#include "platform/graphics/GraphicsContext.h"

#include <cmath>

KLEffectLayer::KLEffectLayer()
{
    mOutputObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kPlayerOutputMediaChangedNotification, [this](const platform::Notification &) { refresh(); });
}

KLEffectLayer::~KLEffectLayer() = default;

void KLEffectLayer::refresh()
{
    if (mNeedsDisplay)
        mNeedsDisplay();
}

void KLEffectLayer::resetContext()
{
    mHasContext = false;
    mScaledFrame = QImage();
    mScaledFrameKey = 0;
}

bool KLEffectLayer::canDraw(const QRectF &bounds)
{
    QImage frame;
    if (mDataSource && !mDataSource->blurObjects(mTrackIndex).isEmpty())
        frame = mDataSource->currentFrame(mTrackIndex);
    bool draw;
    if (frame.cacheKey() != mCurrentImage.cacheKey() || frame.isNull() != mCurrentImage.isNull())
        draw = true;
    else if (mDataSource && mDataSource->needsUpdateEffect())
        draw = true;
    else if (mTransformer.viewBounds() != bounds || mTransformer.projectToVCSCGTransform() != mDrawnTransform)
        draw = !mCurrentImage.isNull();
    else
        draw = false;
    mCurrentImage = frame;
    return draw;
}

const QImage &KLEffectLayer::scaledFrame()
{
    if (mScaledFrameKey != mCurrentImage.cacheKey() || mScaledFrame.isNull()) {
        mScaledFrame = KLBlur::scaledFrame(mCurrentImage);
        mScaledFrameKey = mCurrentImage.cacheKey();
    }
    return mScaledFrame;
}

void KLEffectLayer::draw(const QRectF &bounds, qreal pixelRatio)
{
    mTransformer.setViewBounds(bounds);
    mDrawnTransform = mTransformer.projectToVCSCGTransform();
    const QList<std::shared_ptr<KLBlur>> blurs = mDataSource ? mDataSource->blurObjects(mTrackIndex) : QList<std::shared_ptr<KLBlur>>();
    mContents = QImage();
    if (blurs.isEmpty()) {
        resetContext();
        return;
    }
    mDataSource->willUpdateEffect();
    mHasContext = true;
    if (!mCurrentImage.isNull() && !bounds.isEmpty()) {
        const QSize pixels(int(std::ceil(bounds.width() * pixelRatio)), int(std::ceil(bounds.height() * pixelRatio)));
        mContents = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        mContents.setDevicePixelRatio(pixelRatio);
        mContents.fill(Qt::transparent);
        const QImage &scaled = scaledFrame();
        platform::GraphicsContext context(&mContents);
        platform::GraphicsContext::Scope scope(context);
        context.concat(mDrawnTransform);
        context.clipToRect(mDataSource->cropRect());
        for (const std::shared_ptr<KLBlur> &blur : blurs)
            blur->drawBlurForScaledFrame(scaled, mCurrentImage.width());
    }
    mDataSource->didUpdateEffect();
}

void KLEffectLayer::display(const QRectF &bounds, qreal pixelRatio)
{
    if (canDraw(bounds))
        draw(bounds, pixelRatio);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (context && !mContents.isNull())
        context->drawImage(mContents, bounds);
}
