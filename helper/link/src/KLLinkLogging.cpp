/*
 * Defines the logging category that the helper's link code reports under.
 */
#include "KLLinkLogging.h"

Q_LOGGING_CATEGORY(lcLink, "pixmosa.helper.link")
