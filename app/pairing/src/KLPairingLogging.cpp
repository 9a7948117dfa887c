/*
 * Defines the category by whose name Qt's logging rules filter.
 */
#include "KLPairingLogging.h"

Q_LOGGING_CATEGORY(lcPairing, "pixmosa.app.pairing")
