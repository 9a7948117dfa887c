#pragma once

#include "QFCaptureKit/QFCaptureOutput.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <mutex>

// Told where the pointer is over the live picture, in the view's coordinates.
class KLWebCamViewDelegate
{
public:
    virtual ~KLWebCamViewDelegate() = default;
    virtual void mouseEnteredCaptureView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseExitedCaptureView(const QPointF &point) { static_cast<void>(point); }
    virtual void mouseMouseInsideCaptureView(const QPointF &point) { static_cast<void>(point); }
};

// The live picture of a device session: the latest picture the capture
// handed over (from its own thread), drawn aspect-fit on black, and the
// pointer's comings and goings told to the delegate.
class KLWebCamView : public QWidget, public QFCapturePreviewProtocol
{
public:
    explicit KLWebCamView(QWidget *parent = nullptr);

    void setDelegate(KLWebCamViewDelegate *delegate) { mDelegate = delegate; }

    // Any thread.
    void didGenerateImage(const QImage &image) override;
    bool answersIsPreviewStarted() const override { return true; }
    bool isPreviewStarted() const override;
    // The latest picture (empty before the first).
    QImage latestImage() const;
    // Forgets the picture: the view shows black again.
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    KLWebCamViewDelegate *mDelegate = nullptr;
    mutable std::mutex mMutex;
    QImage mLatest;
    bool mUpdateQueued = false;
};
