/*
 * Builds the Error for a back-end's refusal and logs it as a warning under the back-end's name.
 */
#include "platform/capture/CaptureError.h"

#include "CaptureLog.h"

namespace platform {

Error captureError(CaptureErrorCode code, const QString &backend, const QString &description)
{
    qCWarning(lcCapture).noquote() << backend << "refuses:" << description;
    return Error::make(kCaptureErrorDomain, code, description);
}

} // namespace platform
