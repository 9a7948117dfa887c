#pragma once

#include "QFCaptureKit/QFCaptureOutput.h"

#include <QImage>
#include <QWidget>

#include <mutex>

// The recording assistant's live picture of the chosen camera: the latest
// picture its session handed over (from the session's thread), drawn
// aspect-fit on black.
class KLCameraPreviewView : public QWidget, public QFCapturePreviewProtocol
{
public:
    explicit KLCameraPreviewView(QWidget *parent = nullptr);

    // Any thread.
    void didGenerateImage(const QImage &image) override;
    bool answersIsPreviewStarted() const override { return true; }
    bool isPreviewStarted() const override;
    QImage latestImage() const;
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    mutable std::mutex mMutex;
    QImage mLatest;
    bool mUpdateQueued = false;
};
