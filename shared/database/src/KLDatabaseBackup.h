#pragma once

#include "platform/foundation/Error.h"

#include <QString>

// Copies a library database to its backup through SQLite's backup API, so the
// copy is consistent even while another connection writes.
class KLDatabaseBackup
{
public:
    // Replaces the backup, atomically, with a copy of the database when the
    // database passes SQLite's integrity check; a damaged database never
    // replaces a backup. The copy gets the database file's permissions.
    static platform::Error writeBackup(const QString &databasePath, const QString &backupPath);

private:
    static platform::Error checkIntegrity(const QString &databasePath);
    static platform::Error copyDatabase(const QString &databasePath, const QString &copyPath);
};
