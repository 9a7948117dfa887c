#pragma once

#include "app/imageeditor/KLEditViewCALayer.h"

#include <QImage>

#include <memory>

// The layer view of the base image with its erasures, paint fills and clip
// and the spotlight's blur, masked to the canvas or the crop.
//
// What it shows is a snapshot: the document's base pass drawn at image
// resolution on the main thread whenever something drawn here or the
// canvas changed.
// Below 100 percent the snapshot is scaled down to the device pixels it
// covers, with smoothing, one job at a time on the "Image drawing Queue":
// the job gets copies (the snapshot, the size), never the document, and
// hands its picture back to the main thread, where a result for an older
// snapshot or scale is dropped. While layer drawing optimisation is on (a drag or
// resize of something drawn here, a zoom), the snapshot is kept.
class KLEditBaseLayer : public KLEditViewCALayer
{
public:
    explicit KLEditBaseLayer(QWidget *parent = nullptr);
    ~KLEditBaseLayer() override;

    bool isLayerDrawingOptimizationEnabled() const { return mOptimizationEnabled; }
    void setLayerDrawingOptimizationEnabled(bool enabled);
    void cleanUp() override;
    void invalidateContent(const QRectF &imageRect) override;

    // The document's base pass over its canvas, one pixel per image pixel.
    static QImage renderSnapshot(const KLImageDocument &document);
    // The snapshot at a smaller size, smoothed.
    static QImage scaledSnapshot(const QImage &snapshot, const QSize &size);
    // Waits for the drawing queue (tests and benchmarks).
    static void waitForDrawingQueue();
    // Whether the scaled picture for the current transforms has arrived.
    bool hasScaledSnapshot() const;

protected:
    void drawLayer(const KLImageDocument &document, const QRectF &imageRect) override;

private:
    struct ScaledResult;
    void requestScaledSnapshot(const QSize &size);
    QSize scaledSize(const KLImageDocument &document) const;

    bool mOptimizationEnabled = false;
    bool mSnapshotStale = true;
    const KLImageDocument *mSnapshotDocument = nullptr;
    // The canvas the snapshot covers: another canvas needs another snapshot.
    QRectF mSnapshotCanvas;
    QImage mSnapshot;
    quint64 mGeneration = 0;
    QImage mScaled;
    quint64 mScaledGeneration = 0;
    QSize mRequestedSize;
    std::shared_ptr<ScaledResult> mResultSink;
};
