/*
 * Makes a verified copy of a library database and puts it in the place of the old backup. The
 * database must first pass SQLite's integrity check; then its pages are copied into a temporary
 * file beside the backup, and a rename swaps that file in. An empty platform::Error means success
 * throughout, so each step runs only if the one before it returned none, and a failure before the
 * rename leaves the old backup as it was.
 */
#include "KLDatabaseBackup.h"

#include "KLDatabaseConnection.h"
#include "KLDatabaseLog.h"
#include "KLPreparedStatement.h"
#include "shared/database/KLDatabaseError.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sqlite3.h>

platform::Error KLDatabaseBackup::checkIntegrity(const QString &databasePath)
{
    KLDatabaseConnection connection;
    const int result = connection.open(databasePath, SQLITE_OPEN_READONLY);
    if (result != SQLITE_OK)
        return KLDatabaseError::forResult(KLDatabaseError::OpenError, databasePath, result);
    return checkIntegrity(connection.handle(), databasePath);
}

platform::Error KLDatabaseBackup::checkIntegrity(sqlite3 *connection, const QString &databasePath)
{
    // A sound database answers the single row "ok"; a damaged one answers rows that describe the
    // damage, so the first row decides.
    KLPreparedStatement check;
    int result = check.prepare(connection, QStringLiteral("PRAGMA integrity_check"));
    if (result == SQLITE_OK)
        result = check.step();
    if (result == SQLITE_ROW && check.columnText(0) == QStringLiteral("ok"))
        return {};
    // No row means the check itself could not run, and the error carries SQLite's result. A row
    // with other text is damage found by a check that worked, so there is no result code to pass
    // on.
    if (result != SQLITE_ROW)
        return KLDatabaseError::forResult(KLDatabaseError::IntegrityError, databasePath, result);
    return KLDatabaseError::make(KLDatabaseError::IntegrityError, databasePath);
}

platform::Error KLDatabaseBackup::copyDatabase(const QString &databasePath, const QString &copyPath)
{
    KLDatabaseConnection source;
    KLDatabaseConnection destination;
    int result = source.open(databasePath, SQLITE_OPEN_READONLY);
    // Opened without SQLITE_OPEN_CREATE, so the file at copyPath must already exist; writeBackup()
    // has created it as an empty temporary file.
    if (result == SQLITE_OK)
        result = destination.open(copyPath, SQLITE_OPEN_READWRITE);
    if (result == SQLITE_OK) {
        // SQLite reports a failed init on the destination connection, which is why the code is
        // read from there.
        sqlite3_backup *backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
        if (!backup)
            return KLDatabaseError::make(KLDatabaseError::BackupError, copyPath, sqlite3_errcode(destination.handle()));
        // A step that found the source locked leaves the copy unfinished, which
        // the finish does not count as a failure.
        const int stepped = sqlite3_backup_step(backup, -1);
        result = sqlite3_backup_finish(backup);
        if (result == SQLITE_OK && stepped != SQLITE_DONE)
            result = stepped;
    }
    if (result != SQLITE_OK) {
        logDatabaseError(result);
        return KLDatabaseError::forResult(KLDatabaseError::BackupError, copyPath, result);
    }
    return {};
}

platform::Error KLDatabaseBackup::writeBackup(const QString &databasePath, const QString &backupPath)
{
    if (platform::Error damaged = checkIntegrity(databasePath)) {
        qCWarning(lcDatabase) << "Not replacing the backup with a database that fails its check:" << databasePath;
        return damaged;
    }
    // The template extends the backup's own path, so the temporary file lies in the same folder
    // and the rename stays within one file system. Until auto-removal is switched off below, an
    // early return deletes the file.
    QTemporaryFile copy(backupPath + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return KLDatabaseError::make(KLDatabaseError::BackupError, backupPath);
    copy.close();
    if (platform::Error failed = copyDatabase(databasePath, copy.fileName()))
        return failed;
    QFile::setPermissions(copy.fileName(), QFileInfo(databasePath).permissions());
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(backupPath).constData()) != 0)
        return KLDatabaseError::make(KLDatabaseError::BackupError, backupPath);
    copy.setAutoRemove(false);
    return {};
}
