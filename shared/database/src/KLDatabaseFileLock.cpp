#include "KLDatabaseFileLock.h"

#include "KLDatabaseLog.h"

#include <QFileInfo>
#include <sqlite3.h>

KLDatabaseFileLock::~KLDatabaseFileLock()
{
    if (mIsHeld)
        sqlite3_exec(mConnection.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int KLDatabaseFileLock::lock(const QString &path)
{
    if (!QFileInfo::exists(path))
        return SQLITE_OK;
    int result = mConnection.open(path, SQLITE_OPEN_READWRITE);
    if (result == SQLITE_OK)
        result = sqlite3_exec(mConnection.handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    mIsHeld = result == SQLITE_OK;
    // No connection can begin a transaction on a file whose first page is not
    // a database's, so nobody is writing it.
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)
        return SQLITE_OK;
    if (result != SQLITE_OK)
        logDatabaseError(result);
    return result;
}
