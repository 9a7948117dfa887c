#pragma once

#include "helper/recording/KLPollingReader.h"

#include <QRectF>

#include <functional>
#include <mutex>

// Polls the picture of the area a shape marks on the setup's display, as
// the windows below the setup's window make it (that window and those
// above it left out).
class KLScreenImageReader : public KLPollingReader
{
public:
    // The shape's bounds without its selection, in the display's y-up
    // points, read at every tick.
    using AreaBounds = std::function<QRectF()>;

    explicit KLScreenImageReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber = {});
    ~KLScreenImageReader() override;

    void setAnnotation(AreaBounds bounds);
    // The rectangle of the display grabbed for bounds (x, y, w, h): top-left
    // origin, y' = display height - y - h.
    static QRectF flippedArea(const QRectF &bounds, qreal displayHeight);

protected:
    platform::Result<QImage> grab(platform::ScreenGrabber &grabber) override;

private:
    QRectF mDisplayFrame;
    std::mutex mAnnotationMutex;
    AreaBounds mAnnotation;
};
