/*
 * Defines the logging category under which the export code writes its messages.
 */
#include "KLExportLog.h"

Q_LOGGING_CATEGORY(lcExport, "pixmosa.shared.export")
