#pragma once

#include "KLDatabaseConnection.h"

#include <QString>

// Holds a database file while it is replaced or removed: an exclusive
// transaction on a connection of its own, so that no other connection is
// inside a transaction on the file, and none can begin one, until the lock
// goes away. A connection that begins one later finds the file moved and
// fails instead of writing into the file replaced.
class KLDatabaseFileLock
{
public:
    KLDatabaseFileLock() = default;
    ~KLDatabaseFileLock();
    KLDatabaseFileLock(const KLDatabaseFileLock &) = delete;
    KLDatabaseFileLock &operator=(const KLDatabaseFileLock &) = delete;

    // SQLITE_OK when the file may be replaced: it is held now, or missing, or
    // so damaged that no connection can use it. SQLITE_BUSY or SQLITE_LOCKED
    // when another connection still held it when the busy timeout ran out;
    // another failure when it could not be checked.
    int lock(const QString &path);
    // Whether lock() holds the file: false also for a file missing or so
    // damaged that it is no database.
    bool isHeld() const { return mIsHeld; }
    // The connection that holds it, for what must run under the lock.
    sqlite3 *connection() const { return mConnection.handle(); }

private:
    KLDatabaseConnection mConnection;
    bool mIsHeld = false;
};
