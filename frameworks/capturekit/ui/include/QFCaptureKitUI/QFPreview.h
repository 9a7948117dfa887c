#pragma once

#include "QFCaptureKit/QFCaptureOutput.h"
#include "QFCaptureKitUI/QFCaptureKitUIExport.h"

#include <QImage>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>

class QFSampleBufferDisplayLayer;

// Told when the live picture first shows.
class QFPreviewDelegate
{
public:
    virtual ~QFPreviewDelegate() = default;
    // Once, at the first sample shown, on the capture output's video queue.
    virtual void didStartPreview() = 0;
};

// The live picture of a capture whose samples come compressed (a capture
// output with compressData on): each sample is decoded in the preview's
// buffer layer and the latest picture drawn aspect-fit on black.
//
// When the layer cannot take a sample (its queue is full, or a sample did
// not decode because one it depends on was lost) the preview starts
// dropping: it shows nothing until the next key frame, which is shown and
// decoding goes on from it. Samples come on the output's video queue; the
// picture is drawn on the main thread.
class QFCAPTUREKITUI_EXPORT QFPreview : public QWidget, public QFCapturePreviewProtocol
{
public:
    explicit QFPreview(QWidget *parent = nullptr);
    ~QFPreview() override;

    // Not owned; set before samples flow.
    void setDelegate(QFPreviewDelegate *delegate) { mDelegate = delegate; }
    QFPreviewDelegate *delegate() const { return mDelegate; }
    QFSampleBufferDisplayLayer *bufferLayer() const { return mLayer.get(); }

    bool answersIsPreviewStarted() const override { return true; }
    // A sample has been offered.
    bool isPreviewStarted() const override { return mPreviewStarted; }
    // A sample has been shown (the delegate was told).
    bool isPreviewRendered() const { return mPreviewRendered; }
    // Samples are dropped until the next key frame.
    bool isFrameDropped() const { return mFrameDropped; }
    void didGenerateSampleBuffer(const QFSampleBufferRef &sample) override;

    // The latest picture decoded; null before the first.
    QImage latestImage() const;
    // Waits until every sample handed over has been decoded (tests, teardown).
    void drain();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showPicture(const QImage &picture);

    QFPreviewDelegate *mDelegate = nullptr;
    std::atomic<bool> mFrameDropped = false;
    std::atomic<bool> mPreviewStarted = false;
    std::atomic<bool> mPreviewRendered = false;
    mutable std::mutex mPictureLock;
    QImage mLatest;
    bool mUpdateQueued = false;
    std::unique_ptr<QFSampleBufferDisplayLayer> mLayer;
};
