/*
 * Owns one SQLite connection, closed on reopening and on destruction.
 */
#include "KLDatabaseConnection.h"

#include "shared/database/KLDatabaseInterface.h"

#include <sqlite3.h>

KLDatabaseConnection::~KLDatabaseConnection()
{
    close();
}

int KLDatabaseConnection::open(const QString &path, int flags)
{
    close();
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &mConnection, flags, nullptr);
    if (result == SQLITE_OK)
        sqlite3_busy_timeout(mConnection, int(KLDatabaseInterface::sharedDatabaseInterface().busyTimeout().count()));
    return result;
}

void KLDatabaseConnection::close()
{
    // sqlite3_open_v2 can leave a handle even when it fails, so this releases that one too; for
    // null it does nothing.
    sqlite3_close(mConnection);
    mConnection = nullptr;
}
