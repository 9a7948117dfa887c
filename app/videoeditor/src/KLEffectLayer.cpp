/*
 * Paints the blurred areas of one track over the video and keeps them as small pictures between
 * displays. display() asks canDraw() whether anything has changed, lets draw() rebuild the parts
 * if so, and then paints the parts it holds. canDraw() must run before draw(), because it stores
 * the frame that draw() blurs.
 */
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
    // Without blur objects the frame stays null. When the last blur goes, null differs from the
    // held frame, so draw() runs once more and empties the parts.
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
    // Asking uses up the change: a second call with the same frame no longer sees it, so a true
    // answer has to be followed by draw().
    mCurrentImage = frame;
    return draw;
}

bool KLEffectLayer::followsFrames() const
{
    // Parts still held count too, so the pass that clears them is not skipped.
    return !mContents.isEmpty() || (mDataSource && !mDataSource->blurObjects(mTrackIndex).isEmpty());
}

const QImage &KLEffectLayer::scaledFrame()
{
    if (mScaledFrameKey != mCurrentImage.cacheKey() || mScaledFrame.isNull()) {
        // A frame scale below 1 means the frame comes already reduced and is used as it is. The
        // data source is set here, since draw() gets this far only with blurs from it.
        mScaledFrame = mDataSource->frameScale() < 1.0 ? mCurrentImage : KLBlur::scaledFrame(mCurrentImage);
        mScaledFrameKey = mCurrentImage.cacheKey();
    }
    return mScaledFrame;
}

void KLEffectLayer::draw(const QRectF &bounds, qreal pixelRatio)
{
    mTransformer.setViewBounds(bounds);
    mDrawnTransform = mTransformer.projectToVCSCGTransform();
    const QList<std::shared_ptr<KLBlur>> blurs = mDataSource ? mDataSource->blurObjects(mTrackIndex) : QList<std::shared_ptr<KLBlur>>();
    mContents.clear();
    ++mDrawCount;
    if (blurs.isEmpty()) {
        resetContext();
        return;
    }
    mDataSource->willUpdateEffect();
    mHasContext = true;
    if (!mCurrentImage.isNull()) {
        const QImage &scaled = scaledFrame();
        const double frameScale = mDataSource->frameScale();
        // Scaled width over full width: a 1920 wide frame reduced to 480 gives 0.25.
        const double scale = frameScale < 1.0 ? frameScale : double(scaled.width()) / mCurrentImage.width();
        const QRectF crop = mDataSource->cropRect();
        for (const std::shared_ptr<KLBlur> &blur : blurs)
            drawPart(*blur, scaled, scale, crop, bounds, pixelRatio);
    }
    mDataSource->didUpdateEffect();
}

// Each blur draws into a picture of its own area of the view: the view's
// picture is the blurred parts, nothing between them.
void KLEffectLayer::drawPart(KLBlur &blur, const QImage &scaled, double scale, const QRectF &crop, const QRectF &bounds,
                             qreal pixelRatio)
{
    const QRectF onCanvas = blur.snapshot().rect.normalized() & crop;
    const QRectF inView = mDrawnTransform.mapRect(onCanvas) & bounds;
    // Rounds outward to whole pixels. At ratio 2, x 10.3 and width 5 span 20.6 to 30.6, which
    // becomes 20 to 31; the area is then 10 to 15.5 points.
    const QRect pixels = QRectF(inView.topLeft() * pixelRatio, inView.size() * pixelRatio).toAlignedRect();
    if (pixels.isEmpty())
        return;
    const QRectF area(QPointF(pixels.topLeft()) / pixelRatio, QSizeF(pixels.size()) / pixelRatio);
    QImage part(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    part.setDevicePixelRatio(pixelRatio);
    part.fill(Qt::transparent);
    {
        platform::GraphicsContext context(&part);
        platform::GraphicsContext::Scope scope(context);
        context.translate(-area.x(), -area.y());
        context.concat(mDrawnTransform);
        context.clipToRect(crop);
        blur.drawBlurForScaledFrame(scaled, scale);
    }
    mContents.append({ part, area });
}

void KLEffectLayer::display(const QRectF &bounds, qreal pixelRatio)
{
    if (canDraw(bounds))
        draw(bounds, pixelRatio);
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context)
        return;
    for (const Part &part : mContents)
        context->drawImage(part.image, part.rect);
}
