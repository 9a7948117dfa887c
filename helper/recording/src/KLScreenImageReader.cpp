/*
 * Grabs the display area that the annotation callback gives at that moment, flipped vertically
 * within the display and then converted to global coordinates.
 */
#include "helper/recording/KLScreenImageReader.h"

#include "helper/recording/KLRecordingSettings.h"

KLScreenImageReader::KLScreenImageReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber)
    : KLPollingReader(setup, std::move(grabber))
{
    for (const platform::Display &display : setup.displays)
        if (display.id == displayId())
            mDisplayFrame = display.frame;
}

KLScreenImageReader::~KLScreenImageReader()
{
    // Polling must end before the mutex, callback and frame that grab reads are destroyed.
    endPolling();
}

void KLScreenImageReader::setAnnotation(AreaBounds bounds)
{
    const std::lock_guard lock(mAnnotationMutex);
    mAnnotation = std::move(bounds);
}

QRectF KLScreenImageReader::flippedArea(const QRectF &bounds, qreal displayHeight)
{
    // On a display 1080 high, y 100 and height 200 give 1080 - 100 - 200 = 780.
    return { bounds.x(), displayHeight - bounds.y() - bounds.height(), bounds.width(), bounds.height() };
}

platform::Result<QImage> KLScreenImageReader::grab(platform::ScreenGrabber &grabber)
{
    QRectF bounds;
    {
        const std::lock_guard lock(mAnnotationMutex);
        // The callback runs under the lock, so once setAnnotation has returned, the replaced one
        // is no longer running.
        if (mAnnotation)
            bounds = mAnnotation();
    }
    const QRectF inView = flippedArea(bounds, mDisplayFrame.height());
    return grabber.grabRectBelowWindow(KLRecordingSettings::globalArea(inView, mDisplayFrame), windowId());
}
