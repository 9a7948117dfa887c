/*
 * Sends failed SQLite result codes to one logging category, without added quotes.
 */
#include "KLDatabaseLog.h"

Q_LOGGING_CATEGORY(lcDatabase, "pixmosa.shared.database")

void logDatabaseError(int resultCode, const char *marker)
{
    qCWarning(lcDatabase).noquote() << QStringLiteral("Database Error%1%2").arg(QLatin1String(marker)).arg(resultCode);
}
