/*
 * Defines the logging category that the helper's library code reports under.
 */
#include "KLLibraryLogging.h"

Q_LOGGING_CATEGORY(lcLibrary, "pixmosa.helper.library")
