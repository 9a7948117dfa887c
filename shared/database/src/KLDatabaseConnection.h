#pragma once

#include <QString>

struct sqlite3;

// A connection of its own to a database file, beside the shared interface's,
// closed when it goes away. It waits for other connections' locks as long as
// the shared interface does.
class KLDatabaseConnection
{
public:
    KLDatabaseConnection() = default;
    ~KLDatabaseConnection();
    KLDatabaseConnection(const KLDatabaseConnection &) = delete;
    KLDatabaseConnection &operator=(const KLDatabaseConnection &) = delete;

    // The SQLite result of opening path with the sqlite3_open_v2 flags; an
    // earlier connection is closed first.
    int open(const QString &path, int flags);
    void close();
    sqlite3 *handle() const { return mConnection; }

private:
    sqlite3 *mConnection = nullptr;
};
