#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

// Writes a failed SQLite result to the log as "Database Error" followed by the
// marker and the code: "Database Error--->5". One operation logs with "---".
void logDatabaseError(int resultCode, const char *marker = "--->");
