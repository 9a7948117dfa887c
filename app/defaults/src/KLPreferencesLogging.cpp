/*
 * Defines the category lcPreferences, whose output can be filtered by name.
 */
#include "KLPreferencesLogging.h"

Q_LOGGING_CATEGORY(lcPreferences, "pixmosa.app.defaults")
