/*
 * Shows the first image annotation of a track, with its rotation, flip, border and shadow.
 * updateLayer() asks the pool for the picture, imageArrived() keeps it, setTransformations() and
 * then drawProperties() fill mPlacement, and queueDrawing() makes a copy scaled to the frame,
 * which drawRect() prefers to the full picture. mDrawn tells whether the annotation is on show;
 * cleanUpLayers() clears it together with the request and the pictures. Answers that come late are
 * dropped through mAlive and the cancel flag. Mouse and key events go on to the event handler.
 */
#include "app/videoeditor/KLImageLayerView.h"

#include "shared/annotations/KLStyledImageObject.h"
#include "shared/capturedocuments/KLMovieDocument.h"
#include "shared/movie/KLMovieAnnotation.h"
#include "shared/movie/KLMovieInterface.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/movierender/KLMovieImageGenerationPool.h"
#include "shared/ui/KLInterfaceImages.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageIO.h"

#include <QEvent>

#include <cmath>

namespace {

constexpr double kImageRadiansPerDegree = 3.14159265358979323846 / 180.0;
const QString kMissingImageName = QStringLiteral("MediaFileMissing");

QColor colourOf(const std::optional<platform::Color> &colour, qreal opacity = 1.0)
{
    // No colour counts as fully transparent. The opacity multiplies the colour's own alpha: 0.8 at
    // opacity 0.5 gives 0.4.
    if (!colour)
        return Qt::transparent;
    return QColor::fromRgbF(float(colour->red), float(colour->green), float(colour->blue), float(colour->alpha * opacity));
}

} // namespace

KLImageLayerView::KLImageLayerView(std::shared_ptr<KLMovieImageGenerationPool> pool, QWidget *parent)
    : platform::View(parent), mPool(std::move(pool))
{
}

KLImageLayerView::~KLImageLayerView()
{
    cleanUpLayers();
}

KLStyledImageObject *KLImageLayerView::imageAnnotation() const
{
    // Null when the list is empty or its first entry is no styled image, so callers test the
    // result.
    return annotations().isEmpty() ? nullptr : dynamic_cast<KLStyledImageObject *>(annotations().first().get());
}

double KLImageLayerView::zoomFactor() const
{
    // The document's factor holds the screen's scale; without one the canvas
    // is shown at one point per unit.
    const std::shared_ptr<KLMovieDocument> document = mMovieDocument.lock();
    return document && document->zoomFactor() > 0 ? document->zoomFactor() : backingScaleFactor();
}

KLAnnotationObjects KLImageLayerView::imageAnnotations() const
{
    // Stays empty when the time manager or its movie is gone; updateLayer() then takes the picture
    // down.
    KLAnnotationObjects visible;
    const std::shared_ptr<KLMovieTimeManager> manager = mTimeManager.lock();
    const std::shared_ptr<KLMovieInterface> movie = manager ? manager->movie() : nullptr;
    if (!movie)
        return visible;
    for (const std::shared_ptr<KLMovieAnnotation> &object : manager->queries().annotationsAtTime(manager->fromPlayTime(movie->currentTime()))) {
        if (object->annotation() && object->annotation()->isInImageLayer())
            visible.append(object->annotation());
    }
    return visible;
}

bool KLImageLayerView::needRefresh() const
{
    // Also true when the annotation is not at the current time, so that updateLayer() gets to
    // remove it. A drawn view whose annotation is still in time is left alone, which keeps
    // playback from repeating the work.
    return !mDrawn || annotations().isEmpty() || !imageAnnotations().contains(annotations().first());
}

void KLImageLayerView::refreshIfNeeded()
{
    if (needRefresh())
        updateLayer();
}

void KLImageLayerView::updateLayer()
{
    mTransformer = KLMovieTransformations(bounds());
    KLStyledImageObject *annotation = imageAnnotation();
    if (!annotation || !imageAnnotations().contains(annotations().first())) {
        cleanUpLayers();
        return;
    }
    mDrawn = true;
    // A scaling still under way belongs to the earlier state, so its result must not arrive after
    // this.
    if (mDrawingCancelled)
        mDrawingCancelled->store(true);
    // One request serves until cleanUpLayers(). If its picture is still on the way there is
    // nothing to draw yet, and imageArrived() does the drawing later.
    if (mImageRequest) {
        if (!mImage.isNull()) {
            setTransformations(*annotation);
            drawProperties(*annotation);
            queueDrawing();
        }
        return;
    }
    // A file that is gone, unreadable or no picture shows the missing-media
    // look; the pool would never answer for it.
    if (!platform::ImageIO::readPixelSize(annotation->imagePath())) {
        // No request is kept in this case, so the next updateLayer() looks at the file again and
        // can pick up a picture that has come back.
        imageArrived(KLInterfaceImages::imageNamed(kMissingImageName).bitmap(backingScaleFactor()));
        return;
    }
    // The weak pointer expires with the view; the callback checks it before it touches this.
    const auto alive = std::weak_ptr<bool>(mAlive);
    mImageRequest = mPool->generateImageFromPath(
        annotation->imagePath(), [this, alive](const QImage &image) {
            if (alive.lock())
                imageArrived(image);
        });
}

void KLImageLayerView::imageArrived(const QImage &image)
{
    KLStyledImageObject *annotation = imageAnnotation();
    // cleanUpLayers() may have run since the request was made; mDrawn is false then and the
    // picture is ignored.
    if (!annotation || !mDrawn)
        return;
    mImage = image;
    setTransformations(*annotation);
    drawProperties(*annotation);
    queueDrawing();
}

void KLImageLayerView::setNeedsDisplayInCanvasRect(const QRectF &)
{
    // The annotation moved or changed its style: the picture follows it.
    if (KLStyledImageObject *annotation = imageAnnotation(); annotation && mDrawn && !mImage.isNull()) {
        setTransformations(*annotation);
        drawProperties(*annotation);
        // During a drag the scaled copy is not made anew for each step. drawRect() stretches the
        // one it has into the new frame meanwhile.
        if (!mOptimizing)
            queueDrawing();
    }
    setNeedsDisplay(true);
}

void KLImageLayerView::setTransformations(const KLStyledImageObject &annotation)
{
    // Scales first and moves second, since the other order would scale the location as well. With
    // size 100 by 50 and location 300, 20, the path point 1, 1 lands on 400, 70.
    platform::BezierPath path = annotation.bezierPath();
    platform::AffineTransform placing = platform::AffineTransform::scaling(annotation.size().width(), annotation.size().height());
    placing.appendTransform(platform::AffineTransform::translation(annotation.location().x(), annotation.location().y()));
    path.transformUsingAffineTransform(placing);
    const QRectF r = path.bounds();
    const double z = zoomFactor();
    const double s = backingScaleFactor();
    const platform::AffineTransform toView = mTransformer.projectToVCSCGTransform();
    // The zoom factor includes the screen's scale, so dividing by that scale gives view points:
    // 100 units at zoom 2 on a screen of scale 2 are 100 points. The frame is then rounded outward
    // to whole points.
    mPlacement.imageFrame = QRectF(r.x() * z / s + toView.tX(), r.y() * z / s + toView.tY(), r.width() * z / s, r.height() * z / s)
                                .toAlignedRect();
    mPlacement.angle = annotation.angle();
    // A negative size means a mirrored picture. The frame holds only the place, so the mirroring
    // is kept apart for drawRect().
    mPlacement.flipX = annotation.size().width() < 0;
    mPlacement.flipY = annotation.size().height() < 0;
    // Below a zoom of 1 both the scaled copy and the painting do without interpolation.
    mPlacement.smooth = z >= 1.0;
}

void KLImageLayerView::drawProperties(const KLStyledImageObject &annotation)
{
    // The frame line in view points, as the picture's frame is.
    const double z = zoomFactor() / backingScaleFactor();
    // A border needs its check set and a width above 0; otherwise the width becomes 0 and
    // drawRect() leaves the border out.
    const bool stroke = annotation.strokeCheck() && annotation.strokeWidth() > 0;
    mPlacement.borderWidth = stroke ? annotation.strokeWidth() * z : 0.0;
    mPlacement.borderColor = stroke ? colourOf(annotation.strokeColor()) : QColor(Qt::transparent);
    mPlacement.shadow = annotation.shadowCheck();
    // Reads the frame that setTransformations() has just set, so that method has to be called
    // first.
    const QSizeF size = mPlacement.imageFrame.size();
    const qreal outset = annotation.strokeWidth() * z;
    // The rectangle is centred on the origin because drawRect() moves the origin to the middle of
    // the picture. With a 100 by 60 frame and an outset of 2 it runs from -52, -32 and is 104 by
    // 64.
    mPlacement.shadowPath = mPlacement.shadow ? QRectF(-size.width() / 2 - outset, -size.height() / 2 - outset,
                                                       size.width() + 2 * outset, size.height() + 2 * outset)
                                              : QRectF();
    mPlacement.shadowOffset = mPlacement.shadow ? QSizeF(annotation.horizontalOffset(), annotation.verticalOffset()) : QSizeF();
    mPlacement.shadowColor = mPlacement.shadow ? colourOf(annotation.shadowColor(), annotation.shadowOpacity()) : QColor(Qt::transparent);
    mPlacement.shadowRadius = mPlacement.shadow ? annotation.shadowBlurRadius() : 0.0;
    mPlacement.opacity = annotation.imageOpacity();
    setNeedsDisplay(true);
}

void KLImageLayerView::queueDrawing()
{
    // The queue is made on first use and runs one operation at a time, so scalings do not overlap.
    if (!mQueue) {
        mQueue = std::make_unique<platform::OperationQueue>(QStringLiteral("Video Image drawing Queue"));
        mQueue->setMaxConcurrentOperationCount(1);
    }
    // Cancelling the queue is not enough for a drawing that has already started or has posted its
    // result; the flag covers those.
    mQueue->cancelAllOperations();
    if (mDrawingCancelled)
        mDrawingCancelled->store(true);
    // Each drawing gets a flag of its own. Setting a shared one back to false would bring
    // cancelled drawings to life again.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    mDrawingCancelled = cancelled;
    // The drawing works on copies: the view may let go of its picture meanwhile.
    const QImage image = mImage;
    const qreal ratio = backingScaleFactor();
    // The copy is made in device pixels: a frame of 100 by 60 points at ratio 2 needs 200 by 120.
    const QSize pixels((mPlacement.imageFrame.size() * ratio).toSize());
    const bool smooth = mPlacement.smooth;
    const auto alive = std::weak_ptr<bool>(mAlive);
    mQueue->addOperation([this, image, pixels, ratio, smooth, cancelled, alive] {
        if (cancelled->load() || image.isNull() || pixels.isEmpty())
            return;
        QImage drawn = image.scaled(pixels, Qt::IgnoreAspectRatio, smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
        drawn.setDevicePixelRatio(ratio);
        // The view's members are changed on the main thread only. The flag is tested again there,
        // because a newer drawing may have been queued while this result was waiting.
        platform::dispatchMain([this, drawn, cancelled, alive] {
            if (!alive.lock() || cancelled->load())
                return;
            mDrawnImage = drawn;
            ++mDrawingsArrived;
            setNeedsDisplay(true);
        });
    });
}

void KLImageLayerView::cleanUpLayers()
{
    if (mQueue)
        mQueue->cancelAllOperations();
    if (mDrawingCancelled)
        mDrawingCancelled->store(true);
    // The pool is told before the handle is reset, since the handle is what names the request.
    if (mImageRequest)
        mPool->cleanupImageGeneration(mImageRequest);
    mImageRequest.reset();
    // From here on drawRect() paints nothing and needRefresh() is true, so the next refresh starts
    // from the beginning.
    mDrawn = false;
    mImage = QImage();
    mDrawnImage = QImage();
    mPlacement = Placement();
    setNeedsDisplay(true);
}

void KLImageLayerView::drawRect(const QRectF &)
{
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    if (!context || !mDrawn || mImage.isNull())
        return;
    const Placement &p = mPlacement;
    // The origin goes to the middle of the frame, so rotation and mirroring turn the picture about
    // its centre instead of a corner.
    const QPointF centre = p.imageFrame.center();
    const QRectF local(-p.imageFrame.width() / 2, -p.imageFrame.height() / 2, p.imageFrame.width(), p.imageFrame.height());
    context->saveGraphicsState();
    context->translate(centre.x(), centre.y());
    context->concat(platform::AffineTransform::rotation(p.angle * kImageRadiansPerDegree));
    // The shadow is cast by a filled rectangle under the picture. Its own saved state keeps the
    // shadow setting from the picture and the border.
    if (p.shadow && p.shadowColor.alpha() > 0) {
        context->saveGraphicsState();
        context->setShadow({ p.shadowOffset, p.shadowRadius, p.shadowColor });
        context->setFillColor(p.shadowColor);
        context->fillRect(p.shadowPath);
        context->restoreGraphicsState();
    }
    // Flip and opacity hold for the picture alone; the border is stroked after this state is
    // restored.
    context->saveGraphicsState();
    context->scale(p.flipX ? -1 : 1, p.flipY ? -1 : 1);
    context->setAlpha(p.opacity);
    context->setInterpolationQuality(p.smooth ? platform::InterpolationQuality::High : platform::InterpolationQuality::None);
    // Until the scaled copy has arrived the full picture is drawn into the same rectangle.
    context->drawImage(mDrawnImage.isNull() ? mImage : mDrawnImage, local);
    context->restoreGraphicsState();
    if (p.borderWidth > 0) {
        context->setStrokeColor(p.borderColor);
        context->setLineWidth(p.borderWidth);
        // A stroke lies half on each side of its line. Growing the rectangle by half the width
        // puts the whole border outside the picture: a width of 4 moves the line out by 2 and
        // covers 0 to 4.
        context->strokeRect(local.adjusted(-p.borderWidth / 2, -p.borderWidth / 2, p.borderWidth / 2, p.borderWidth / 2));
    }
    context->restoreGraphicsState();
}

QPointF KLImageLayerView::convertPointToImageCoordinate(const QPointF &point) const
{
    const std::shared_ptr<KLMovieDocument> document = mMovieDocument.lock();
    // Without a loaded document the result is 0, 0, which a caller cannot tell from a real point
    // there.
    if (!KLMovieTransformations::isDocumentLoaded(document))
        return {};
    const QRectF canvas = KLMovieTransformations::canvasRect();
    return point + canvas.topLeft();
}

void KLImageLayerView::mouseDown(const platform::Event &event)
{
    if (window())
        setFocus(Qt::MouseFocusReason);
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayMouseDown(event);
}

void KLImageLayerView::mouseDragged(const platform::Event &event)
{
    // Set until mouseUp(); setNeedsDisplayInCanvasRect() leaves out the rescaling while it holds.
    mOptimizing = true;
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayMouseDragged(event);
}

void KLImageLayerView::mouseUp(const platform::Event &event)
{
    // Cleared before the handler is called, so a change the handler makes on release is scaled at
    // full quality again.
    mOptimizing = false;
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayMouseUp(event);
}

void KLImageLayerView::mouseMoved(const platform::Event &event)
{
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayMouseMoved(event);
}

void KLImageLayerView::keyDown(const platform::Event &event)
{
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayKeyDown(event);
}

void KLImageLayerView::keyUp(const platform::Event &event)
{
    if (const std::shared_ptr<KLOverlayEventHandler> handler = mEventHandler.lock())
        handler->overlayKeyUp(event);
}

bool KLImageLayerView::event(QEvent *event)
{
    // A view taken out of its parent gives up its request and pictures; refreshIfNeeded() fetches
    // them again once it is back in use.
    if (event->type() == QEvent::ParentChange && !parentWidget())
        cleanUpLayers();
    return platform::View::event(event);
}

void KLImageLayerView::resetCursorRects()
{
    if (mDelegate)
        mDelegate->resetCursorRects();
}
