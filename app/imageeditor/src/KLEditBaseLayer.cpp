/*
 * Draws the document's base image from a cached snapshot instead of rendering it on every paint.
 * When the view has fewer device pixels than the image, a smaller copy is made on a background
 * queue and used once it arrives. mGeneration counts the snapshots and ties each scaled copy to
 * the one it was made from. The members are touched on the main thread only; the worker gets its
 * own image and a weak reference to the layer.
 */
#include "app/imageeditor/KLEditBaseLayer.h"

#include "shared/annotations/KLOffscreenLayer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "platform/graphics/GraphicsContext.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <cmath>

namespace {
QThreadPool &drawingQueue()
{
    static QThreadPool *queue = [] {
        auto *pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("Image drawing Queue"));
        // A single thread, so copies are finished in the order they were requested.
        pool->setMaxThreadCount(1);
        return pool;
    }();
    return *queue;
}
} // namespace

// Where the drawing queue's pictures arrive, on the main thread, for as
// long as the layer lives.
struct KLEditBaseLayer::ScaledResult
{
    KLEditBaseLayer *layer = nullptr;
};

KLEditBaseLayer::KLEditBaseLayer(QWidget *parent)
    : KLEditViewCALayer(parent), mResultSink(std::make_shared<ScaledResult>(ScaledResult { this }))
{
}

// Destroying the sink makes the weak references in queued results expire, so a late picture finds
// no layer to write to.
KLEditBaseLayer::~KLEditBaseLayer() = default;

void KLEditBaseLayer::setLayerDrawingOptimizationEnabled(bool enabled)
{
    mOptimizationEnabled = enabled;
}

void KLEditBaseLayer::cleanUp()
{
    KLEditViewCALayer::cleanUp();
    mOptimizationEnabled = false;
    mSnapshot = QImage();
    mScaled = QImage();
    mSnapshotDocument = nullptr;
    mSnapshotStale = true;
}

void KLEditBaseLayer::invalidateContent(const QRectF &imageRect)
{
    // While optimization is on, the content may change without marking the snapshot, and redraws
    // keep using the existing one.
    if (!mOptimizationEnabled)
        mSnapshotStale = true;
    KLEditViewCALayer::invalidateContent(imageRect);
}

QImage KLEditBaseLayer::renderSnapshot(const KLImageDocument &document)
{
    const QRectF canvas = platform::geom::integral(document.getCanvasRect());
    const std::shared_ptr<KLOffscreenLayer> surface = KLOffscreenLayer::create(canvas, 1.0);
    if (!surface)
        return {};
    platform::AffineTransform transform;
    // Moves the canvas origin to the corner of the surface: a canvas starting at (-10, 5) is drawn
    // from (0, 0).
    transform.translate(-canvas.x(), -canvas.y());
    surface->setTransform(transform);
    surface->lockFocus();
    document.drawBaseImageInRect(canvas, KLImageDocument::kEditorDrawing);
    surface->unlockFocus();
    return surface->image();
}

QImage KLEditBaseLayer::scaledSnapshot(const QImage &snapshot, const QSize &size)
{
    // The aspect ratio is ignored so that the result has exactly the requested size, which
    // hasScaledSnapshot compares.
    return snapshot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void KLEditBaseLayer::waitForDrawingQueue()
{
    drawingQueue().waitForDone();
    // The finished copies are still queued as events on the main thread, so waiting for the pool
    // alone would not deliver them.
    QCoreApplication::processEvents();
}

QSize KLEditBaseLayer::scaledSize(const KLImageDocument &document) const
{
    const QRectF canvas = platform::geom::integral(document.getCanvasRect());
    const double pixels = transforms().backingScale;
    // In device pixels: a 1000 by 600 canvas at zoom 0.25 with a backing scale of 2 gives 500 by
    // 300.
    return QSize(qRound(canvas.width() * transforms().nearZoomX * pixels),
                 qRound(canvas.height() * transforms().nearZoomY * pixels));
}

bool KLEditBaseLayer::hasScaledSnapshot() const
{
    const std::shared_ptr<KLImageDocument> document = imageDocument();
    // Both the snapshot and the size have to match, so a copy from before a zoom or a new
    // rendering does not count.
    return document && mScaledGeneration == mGeneration && !mScaled.isNull() && mScaled.size() == scaledSize(*document);
}

void KLEditBaseLayer::requestScaledSnapshot(const QSize &size)
{
    if (size == mRequestedSize && mScaledGeneration == mGeneration)
        return;
    mRequestedSize = size;
    const quint64 generation = mGeneration;
    // The captured image shares its pixels, so this is cheap, and replacing mSnapshot later does
    // not affect the worker.
    const QImage snapshot = mSnapshot;
    const std::weak_ptr<ScaledResult> sink = mResultSink;
    drawingQueue().start([snapshot, size, generation, sink] {
        QImage scaled = scaledSnapshot(snapshot, size);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [scaled = std::move(scaled), generation, sink] {
                const std::shared_ptr<ScaledResult> target = sink.lock();
                // The layer may be gone, or a newer snapshot may have replaced the one this copy
                // was made from.
                if (!target || target->layer->mGeneration != generation)
                    return;
                target->layer->mScaled = scaled;
                target->layer->mScaledGeneration = generation;
                // Brings control back to drawLayer, which can now use the copy.
                target->layer->redrawWhole();
            },
            Qt::QueuedConnection);
    });
}

void KLEditBaseLayer::drawLayer(const KLImageDocument &document, const QRectF &)
{
    const QRectF canvas = platform::geom::integral(document.getCanvasRect());
    if (mSnapshotDocument != &document)
        mSnapshotStale = true;
    // A missing snapshot or a changed canvas forces a new rendering even during optimization; mere
    // staleness waits until it is off.
    if (mSnapshot.isNull() || mSnapshotCanvas != canvas || (mSnapshotStale && !mOptimizationEnabled)) {
        mSnapshot = renderSnapshot(document);
        mSnapshotDocument = &document;
        mSnapshotCanvas = canvas;
        mSnapshotStale = false;
        // From here on, scaled copies of earlier snapshots no longer match, including those still
        // being made.
        ++mGeneration;
    }
    platform::GraphicsContext *context = platform::GraphicsContext::current();
    // Fewer device pixels than image pixels: a smaller copy serves.
    const double pixels = transforms().backingScale;
    // With a backing scale of 2, zoom 0.4 gives 0.8 and is reduced, while 0.5 gives exactly 1 and
    // draws the snapshot itself.
    const bool reduced = transforms().nearZoomX * pixels < 1.0 || transforms().nearZoomY * pixels < 1.0;
    if (reduced && hasScaledSnapshot()) {
        context->drawImage(mScaled, canvas);
        return;
    }
    if (reduced)
        requestScaledSnapshot(scaledSize(document));
    // Until the picture for this scale arrives, the one for the last scale
    // of the same snapshot stands in: smaller, so quicker to draw.
    const bool standIn = reduced && mScaledGeneration == mGeneration && !mScaled.isNull();
    context->drawImage(standIn ? mScaled : mSnapshot, canvas);
}
