/*
 * Stands in when no camera back-end can be used, so callers need no null check: listing and
 * opening both return the same kind of error, built from the stored reason.
 */
#include "platform/camera/NullCameras.h"

#include <QLoggingCategory>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcNullCameras, "pixmosa.platform.camera")
}

NullCameras::NullCameras(QString reason) : mReason(std::move(reason))
{
    // Logged in the constructor, so repeated refusals add no further lines.
    qCInfo(lcNullCameras).noquote() << "No cameras:" << mReason;
}

QString NullCameras::name() const
{
    return QStringLiteral("null");
}

Result<QList<CameraInfo>> NullCameras::cameras()
{
    return unavailable();
}

void NullCameras::watch(QObject *, std::function<void()>)
{
    // No camera ever comes or goes here.
}

Result<std::unique_ptr<CameraStream>> NullCameras::open(const CameraStreamSettings &, CameraStream::FrameHandler,
                                                        CameraStream::EndHandler)
{
    return unavailable();
}

Error NullCameras::unavailable() const
{
    return Error::make(kCameraErrorDomain, kCameraUnavailable, QStringLiteral("No cameras: %1").arg(mReason));
}

} // namespace platform
