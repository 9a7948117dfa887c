#pragma once

#include "platform/foundation/Error.h"

namespace platform {

// The errors of the desktop capture layer: the screen grabber, the window
// catalog, display information, overlay support, the pointer and global keys.
inline const QString kCaptureErrorDomain = QStringLiteral("pixmosa.platform.capture");

enum CaptureErrorCode : qint64 {
    kCaptureUnavailable = 1,      // this session has no back-end for the facility (a null back-end)
    kCaptureUnsupported = 2,      // the back-end serving this session cannot do what was asked
    kCaptureFailed = 3,           // the window system or the portal failed the request
    kCaptureRefused = 4,          // the desktop refused the request (no permission)
    kCaptureCancelled = 5,        // the user cancelled the desktop's dialog
    kCaptureNoSuchWindow = 6,     // the window is gone, or never was
    kCaptureNothingToGrab = 7,    // the rectangle lies on no screen
    kCaptureKeyHeldElsewhere = 8, // another program holds the key combination
};

// An error of the domain above, logged as a warning of the category
// "pixmosa.platform.capture" under the name of the back-end that answers it.
Error captureError(CaptureErrorCode code, const QString &backend, const QString &description);

} // namespace platform
