/*
 * Defines the logging category for the messages of the export area.
 */
#include "KLExportAreaLog.h"

Q_LOGGING_CATEGORY(lcExportArea, "pixmosa.app.export")
