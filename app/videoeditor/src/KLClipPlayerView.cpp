#include "app/videoeditor/KLClipPlayerView.h"

#include "app/videoeditor/KLCustomTrackView.h"

#include "platform/av/Player.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>
#include <utility>

namespace {

constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

void updateWithDescendants(QWidget *view, const QRegion &region)
{
    const QRegion inside = region & view->rect();
    if (inside.isEmpty() || !view->isVisible())
        return;
    view->update(inside);
    for (QObject *child : view->children())
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            updateWithDescendants(widget, inside.translated(-widget->pos()));
}

// The track a clip view lies in covers what its shown clip views cover.
void updateTrackCoverage(QWidget *clipView)
{
    if (auto *track = dynamic_cast<KLCustomTrackView *>(clipView->parentWidget()))
        track->updateCoverage();
}

// Qt shows what a view's mask no longer covers by drawing its parent there
// again, leaving out the parent's opaque children: the views below it, at
// every level up to the window, and theirs, draw there again themselves.
void exposeBelow(QWidget *view, QRegion uncovered)
{
    for (QWidget *above = view; above->parentWidget() && !above->isWindow(); above = above->parentWidget()) {
        uncovered.translate(above->pos());
        QWidget *parent = above->parentWidget();
        parent->update(uncovered & parent->rect());
        for (QObject *child : parent->children()) {
            if (child == above)
                break;
            if (auto *below = qobject_cast<QWidget *>(child); below && !below->isWindow())
                updateWithDescendants(below, uncovered.translated(-below->pos()));
        }
    }
}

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
            const bool held = !std::exchange(mHeld, QImage()).isNull();
            pictureChanged(held);
        });
}

// A new picture of the same place: only where it lies is drawn again, and
// of a picture copied as it is only the part that differs from the one
// before (a screen recording changes little from one picture to the next).
void KLClipPlayerView::pictureChanged(bool replacesHeld)
{
    const QImage &image = mOutput->image();
    if (mStill.isNull() && (image.size() != mCoveredPicture.size || image.hasAlphaChannel() != mCoveredPicture.alpha))
        updateCoverage();
    if (!mStill.isNull())
        return setNeedsDisplayInRect(pictureArea());
    markPictureChanged(image, replacesHeld ? std::nullopt : std::optional<QRect>(mOutput->changedRect()));
}

void KLClipPlayerView::markPictureChanged(const QImage &image, const std::optional<QRect> &changed)
{
    const QRect pixels = pixelRect(rectToQt(pictureArea()), image.size());
    if (!changed || mRotation != 0.0 || !mTransition.isNone() || backingScaleFactor() != 1.0 || pixels.isEmpty())
        return setNeedsDisplayInRect(pictureArea());
    if (!changed->isEmpty())
        setNeedsDisplayInRect(rectFromQt(QRectF(changed->translated(pixels.topLeft()))));
}

QRectF KLClipPlayerView::pictureArea() const
{
    if (mRotation != 0.0)
        return bounds();
    return mPlayerRect.normalized().translated(-mTransition.boundsOrigin);
}

// Qt draws the view only where its picture lies (its mask), and where the
// picture covers that opaquely (at its own size, unturned, untouched by a
// transition) Qt draws nothing of what lies below, in this view's track or
// in the tracks under it.
void KLClipPlayerView::updateCoverage()
{
    const QImage image = shownImage();
    mCoveredPicture = { image.size(), image.hasAlphaChannel() };
    const QRect exact = plainPixelRect(image);
    const bool opaque = !exact.isEmpty() && !image.hasAlphaChannel();
    const QRect covered = (opaque ? exact : rectToQt(pictureArea()).toAlignedRect()) & rect();
    const QRegion mask = covered.isEmpty() || covered == rect() ? QRegion() : QRegion(covered);
    const bool opaqueChanged = testAttribute(Qt::WA_OpaquePaintEvent) != (opaque && !covered.isEmpty());
    if (!opaqueChanged && mask == this->mask())
        return;
    const QRegion uncovered = (this->mask().isEmpty() ? QRegion(rect()) : this->mask()) - (mask.isEmpty() ? QRegion(rect()) : mask);
    setAttribute(Qt::WA_OpaquePaintEvent, opaque && !covered.isEmpty());
    if (mask.isEmpty())
        clearMask();
    else
        setMask(mask);
    if (!uncovered.isEmpty())
        exposeBelow(this, uncovered);
    updateTrackCoverage(this);
}

bool KLClipPlayerView::event(QEvent *event)
{
    const bool handled = platform::View::event(event);
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateTrackCoverage(this);
    return handled;
}

void KLClipPlayerView::resizeEvent(QResizeEvent *event)
{
    platform::View::resizeEvent(event);
    updateCoverage();
}

void KLClipPlayerView::moveEvent(QMoveEvent *event)
{
    platform::View::moveEvent(event);
    updateTrackCoverage(this);
}

QRect KLClipPlayerView::plainPixelRect(const QImage &image) const
{
    if (image.isNull() || mRotation != 0.0 || !mTransition.isNone() || alphaValue() != 1.0 || backingScaleFactor() != 1.0)
        return {};
    return pixelRect(rectToQt(mPlayerRect.normalized()), image.size());
}

// Where a picture decoded at a rectangle's pixel size goes, placed by whole
// pixels; empty when it is not of that size.
QRect KLClipPlayerView::pixelRect(const QRectF &deviceRect, const QSize &pictureSize)
{
    if (std::abs(deviceRect.width() - pictureSize.width()) >= 1.0 || std::abs(deviceRect.height() - pictureSize.height()) >= 1.0)
        return {};
    return QRect(deviceRect.topLeft().toPoint(), pictureSize);
}

void KLClipPlayerView::setPlayerRect(const QRectF &rect)
{
    if (rect == mPlayerRect)
        return;
    mPlayerRect = rect;
    requestPictures();
    updateCoverage();
    setNeedsDisplay(true);
}

void KLClipPlayerView::setRotation(double degrees)
{
    if (degrees == mRotation)
        return;
    mRotation = degrees;
    updateCoverage();
    setNeedsDisplay(true);
}

void KLClipPlayerView::setTransition(const KLPreviewTransition &transition)
{
    mTransition = transition;
    setAlphaValue(transition.alpha);
    updateCoverage();
    setNeedsDisplay(true);
}

void KLClipPlayerView::setStillImage(const QImage &image, const std::optional<QRect> &changed)
{
    const bool sameSize = !mStill.isNull() && !image.isNull() && image.size() == mStill.size();
    mStill = image;
    updateCoverage();
    if (sameSize && changed)
        markPictureChanged(image, changed);
    else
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

// A picture that goes pixel for pixel is copied straight into the window's
// pixels with a plain painter, the view's clip being the part to draw; a
// graphics context, with its own state and transforms, is made only for a
// picture that is turned, scaled or in a transition.
void KLClipPlayerView::paintEvent(QPaintEvent *event)
{
    const QImage image = shownImage();
    const QRect pixels = plainPixelRect(image);
    if (pixels.isEmpty())
        return platform::View::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(pixels.topLeft(), image);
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
    const QTransform toDevice = context->deviceTransform();
    const QRect pixels = toDevice.type() <= QTransform::TxScale && std::abs(toDevice.m11()) == 1.0 && std::abs(toDevice.m22()) == 1.0
        ? pixelRect(toDevice.mapRect(mPlayerRect), image.size())
        : QRect();
    // A picture at its own size is copied as it is, without smoothing.
    if (!pixels.isEmpty())
        context->drawDevicePixels(image, pixels.topLeft());
    else
        context->drawImage(image, mPlayerRect);
    context->restoreGraphicsState();
}
