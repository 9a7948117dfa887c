#pragma once

#include "platform/foundation/Error.h"

#include <QString>

struct sqlite3;

// Copies a library database to its backup through SQLite's backup API, so the
// copy is consistent even while another connection writes.
class KLDatabaseBackup
{
public:
    // Replaces the backup, atomically, with a copy of the database when the
    // database passes SQLite's integrity check; a damaged database never
    // replaces a backup. The copy gets the database file's permissions.
    static platform::Error writeBackup(const QString &databasePath, const QString &backupPath);
    // SQLite's integrity check of the database open in connection:
    // IntegrityError when it finds damage or cannot run.
    static platform::Error checkIntegrity(sqlite3 *connection, const QString &databasePath);

private:
    static platform::Error checkIntegrity(const QString &databasePath);
    static platform::Error copyDatabase(const QString &databasePath, const QString &copyPath);
};
