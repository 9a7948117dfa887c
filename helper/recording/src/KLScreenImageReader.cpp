#include "helper/recording/KLScreenImageReader.h"

#include "helper/recording/KLRecordingSettings.h"

#include "platform/capture/DisplayInfo.h"

KLScreenImageReader::KLScreenImageReader(const RecordingSetup &setup, std::unique_ptr<platform::ScreenGrabber> grabber)
    : KLPollingReader(setup, std::move(grabber))
{
    const platform::Result<QList<platform::Display>> displays = platform::DisplayInfo::shared().displays();
    for (const platform::Display &display : displays.valueOr({}))
        if (display.id == displayId())
            mDisplayFrame = display.frame;
}

KLScreenImageReader::~KLScreenImageReader()
{
    endPolling();
}

void KLScreenImageReader::setAnnotation(AreaBounds bounds)
{
    const std::lock_guard lock(mAnnotationMutex);
    mAnnotation = std::move(bounds);
}

QRectF KLScreenImageReader::flippedArea(const QRectF &bounds, qreal displayHeight)
{
    return { bounds.x(), displayHeight - bounds.y() - bounds.height(), bounds.width(), bounds.height() };
}

platform::Result<QImage> KLScreenImageReader::grab(platform::ScreenGrabber &grabber)
{
    QRectF bounds;
    {
        const std::lock_guard lock(mAnnotationMutex);
        if (mAnnotation)
            bounds = mAnnotation();
    }
    const QRectF inView = flippedArea(bounds, mDisplayFrame.height());
    return grabber.grabRectBelowWindow(KLRecordingSettings::globalArea(inView, mDisplayFrame), windowId());
}
