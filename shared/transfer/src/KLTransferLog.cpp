/*
 * Defines the logging category that the transfer code's warnings go to.
 */
#include "KLTransferLog.h"

Q_LOGGING_CATEGORY(lcTransfer, "pixmosa.shared.transfer")
