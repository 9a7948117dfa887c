/*
 * Decides what follows the end of a recording: whether the movie is kept and which message
 * explains an error. It also removes a recording's document folder from the disk, but only after
 * checking that the folder lies directly in the videos folder.
 */
#include "app/devicecapture/KLDeviceRecordingEnd.h"

#include "KLDeviceCaptureLogging.h"

#include "shared/devicecapture/KLExtDeviceSession.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString informativeKeyFor(qint64 code, bool phoneMode)
{
    switch (code) {
    case kKLDeviceSessionFrameChangeErrorCode:
        return QStringLiteral("Recording_Error_Message_Orientation_Change");
    case kKLDevicePermissionErrorCode:
        return phoneMode ? QStringLiteral("Camera Permission Message iOS") : QStringLiteral("Camera Permission Message WebCam");
    case KLDeviceRecordingEnd::kDiskFullErrorCode:
        return QStringLiteral("Recording_Error_Message_Disk_Full");
    case KLDeviceRecordingEnd::kDeviceDisconnectedErrorCode:
        return QStringLiteral("Recording_Error_Message_Device_Disconnection");
    default:
        return QStringLiteral("External Device Recording Error Message");
    }
}

} // namespace

KLDeviceRecordingEnd::Outcome KLDeviceRecordingEnd::outcome(bool movieExists, std::optional<qint64> errorCode,
                                                            bool phoneMode, bool cancelled)
{
    // A cancelled recording gets the default outcome, whatever the error code says.
    if (cancelled)
        return {};
    Outcome outcome;
    // An empty error code is unequal to both constants, so a recording without an error keeps its
    // movie if the file exists. Other errors, such as a full disk, keep what was written too.
    outcome.keepMovie = movieExists && errorCode != kKLDeviceSessionRecordDidNotStartErrorCode
        && errorCode != kNoDataCapturedErrorCode;
    if (errorCode) {
        outcome.informativeKey = informativeKeyFor(*errorCode, phoneMode);
        // Only the general message takes the code as an argument; the specific ones stand without
        // it.
        if (outcome.informativeKey == QStringLiteral("External Device Recording Error Message"))
            outcome.informativeArguments = { *errorCode };
    }
    return outcome;
}

bool KLDeviceRecordingEnd::isRemovableDocumentFolder(const QString &folder, const QString &videosFolder)
{
    if (folder.isEmpty() || videosFolder.isEmpty())
        return false;
    // Canonical paths resolve links and "..", so the comparison is between real places. They are
    // empty for a path that does not exist, which is refused below.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalVideos = QFileInfo(videosFolder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || canonicalVideos.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return false;
    // Only a direct child passes: with videos in /v, /v/a is accepted, while /v itself and /v/a/b
    // are not.
    return QFileInfo(canonicalFolder).absolutePath() == canonicalVideos;
}

bool KLDeviceRecordingEnd::removeDocumentFolder(const QString &folder, const QString &videosFolder)
{
    if (!isRemovableDocumentFolder(folder, videosFolder)) {
        // An empty folder means there is nothing to remove and is not worth a warning, but the
        // result is false as well.
        if (!folder.isEmpty())
            qCWarning(lcDeviceCapture).noquote() << "not removed, it is no document folder of the library:" << folder;
        return false;
    }
    return QDir(QFileInfo(folder).canonicalFilePath()).removeRecursively();
}
