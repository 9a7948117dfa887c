#include "app/videoeditor/KLClipPlayerView.h"

#include "platform/av/Player.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <cmath>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

} // namespace

KLClipPlayerView::KLClipPlayerView(QWidget *parent) : platform::View(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

KLClipPlayerView::~KLClipPlayerView() = default;

// A player made anew after an edit needs a moment for its first picture:
// until it comes the view keeps the last one, rather than going black.
void KLClipPlayerView::setPlayer(std::unique_ptr<platform::Player> player)
{
    mHeld = player ? playerImage() : QImage();
    if (mPlayer)
        mPlayer->removeVideoOutput();
    mOutput.reset();
    mPlayer = std::move(player);
    requestPictures();
}

void KLClipPlayerView::requestPictures()
{
    if (!mPlayer)
        return;
    const qreal scale = backingScaleFactor();
    const QSize pixels(std::max(1, int(std::lround(std::abs(mPlayerRect.width()) * scale))),
                       std::max(1, int(std::lround(std::abs(mPlayerRect.height()) * scale))));
    const bool fresh = !mOutput;
    mOutput = mPlayer->videoOutput(pixels);
    if (fresh)
        mOutput->setPictureHandler([this] {
            mHeld = QImage();
            setNeedsDisplay(true);
        });
}

void KLClipPlayerView::setPlayerRect(const QRectF &rect)
{
    if (rect == mPlayerRect)
        return;
    mPlayerRect = rect;
    requestPictures();
    setNeedsDisplay(true);
}

void KLClipPlayerView::setRotation(double degrees)
{
    if (degrees == mRotation)
        return;
    mRotation = degrees;
    setNeedsDisplay(true);
}

void KLClipPlayerView::setTransition(const KLPreviewTransition &transition)
{
    mTransition = transition;
    setAlphaValue(transition.alpha);
    setNeedsDisplay(true);
}

void KLClipPlayerView::setStillImage(const QImage &image)
{
    mStill = image;
    setNeedsDisplay(true);
}

QImage KLClipPlayerView::playerImage() const
{
    const QImage image = mOutput ? mOutput->image() : QImage();
    return image.isNull() ? mHeld : image;
}

QImage KLClipPlayerView::shownImage() const
{
    return mStill.isNull() ? playerImage() : mStill;
}

void KLClipPlayerView::drawRect(const QRectF &)
{
    const QImage image = shownImage();
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (image.isNull() || !context)
        return;
    context->saveGraphicsState();
    if (mTransition.visibleRect) {
        platform::BezierPath visible = platform::BezierPath::withRect(*mTransition.visibleRect);
        visible.setWindingRule(platform::WindingRule::EvenOdd);
        context->clipToPath(visible);
    }
    context->translate(-mTransition.boundsOrigin.x(), -mTransition.boundsOrigin.y());
    if (mRotation != 0.0) {
        const QPointF centre = mPlayerRect.center();
        context->translate(centre.x(), centre.y());
        context->concat(platform::AffineTransform::rotation(mRotation * kRadiansPerDegree));
        context->translate(-centre.x(), -centre.y());
    }
    context->drawImage(image, mPlayerRect);
    context->restoreGraphicsState();
}
