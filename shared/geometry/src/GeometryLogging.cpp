/*
 * Defines the logging category that errors such as an empty shadow path go to.
 */
#include "GeometryLogging.h"

Q_LOGGING_CATEGORY(lcGeometry, "pixmosa.shared.geometry")
