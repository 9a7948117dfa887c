/*
 * Defines the logging category lcDefaults, whose messages are filtered under the name
 * pixmosa.app.defaults.
 */
#include "KLDefaultsLogging.h"

Q_LOGGING_CATEGORY(lcDefaults, "pixmosa.app.defaults")
