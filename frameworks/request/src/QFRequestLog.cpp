/*
 * Defines the logging category that the request code's warnings go through.
 */
#include "QFRequestLog.h"

Q_LOGGING_CATEGORY(lcRequest, "pixmosa.frameworks.request")
