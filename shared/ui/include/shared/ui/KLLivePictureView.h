#pragma once

#include "QFCaptureKit/QFCaptureOutput.h"

#include <QImage>
#include <QWidget>

#include <mutex>

// The live picture of a camera's session: the latest picture the session
// handed over (from its own thread), drawn aspect-fit on black. A picture
// that comes while the last one still waits to be drawn takes its place, so
// a busy interface skips pictures and is never flooded.
class KLLivePictureView : public QWidget, public QFCapturePreviewProtocol
{
public:
    explicit KLLivePictureView(QWidget *parent = nullptr);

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

private:
    mutable std::mutex mMutex;
    QImage mLatest;
    bool mUpdateQueued = false;
};
