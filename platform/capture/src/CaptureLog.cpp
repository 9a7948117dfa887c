/*
 * Defines the logging category that the capture layer's messages go through.
 */
#include "CaptureLog.h"

namespace platform {

Q_LOGGING_CATEGORY(lcCapture, "pixmosa.platform.capture")

} // namespace platform
