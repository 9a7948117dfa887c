/*
 * Defines the logging category under which device capture writes its messages.
 */
#include "KLDeviceCaptureLogging.h"

Q_LOGGING_CATEGORY(lcDeviceCapture, "pixmosa.app.devicecapture")
