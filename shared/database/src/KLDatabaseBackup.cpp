#include "KLDatabaseBackup.h"

#include "KLDatabaseLog.h"
#include "KLPreparedStatement.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace {
struct ConnectionCloser
{
    void operator()(sqlite3 *connection) const { sqlite3_close(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;

// A connection of its own, which waits for the other connections' locks as the
// shared interface does.
int openConnection(const QString &path, int flags, Connection &connection)
{
    sqlite3 *handle = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    connection.reset(handle);
    if (result == SQLITE_OK) {
        sqlite3_busy_timeout(
            handle, int(KLDatabaseInterface::sharedDatabaseInterface().busyTimeout().count()));
    }
    return result;
}
} // namespace

platform::Error KLDatabaseBackup::checkIntegrity(const QString &databasePath)
{
    Connection connection;
    int result = openConnection(databasePath, SQLITE_OPEN_READONLY, connection);
    if (result != SQLITE_OK)
        return KLDatabaseError::make(KLDatabaseError::OpenError, databasePath, result);
    KLPreparedStatement check(connection.get(), QStringLiteral("PRAGMA integrity_check"));
    result = check.step();
    if (result == SQLITE_ROW && check.columnText(0) == QStringLiteral("ok"))
        return {};
    return KLDatabaseError::make(KLDatabaseError::IntegrityError, databasePath, result == SQLITE_ROW ? 0 : result);
}

platform::Error KLDatabaseBackup::copyDatabase(const QString &databasePath, const QString &copyPath)
{
    Connection source;
    Connection destination;
    int result = openConnection(databasePath, SQLITE_OPEN_READONLY, source);
    if (result == SQLITE_OK)
        result = openConnection(copyPath, SQLITE_OPEN_READWRITE, destination);
    if (result == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(destination.get(), "main", source.get(), "main");
        if (!backup)
            return KLDatabaseError::make(KLDatabaseError::BackupError, copyPath, sqlite3_errcode(destination.get()));
        sqlite3_backup_step(backup, -1);
        result = sqlite3_backup_finish(backup);
    }
    if (result != SQLITE_OK) {
        logDatabaseError(result);
        return KLDatabaseError::make(KLDatabaseError::BackupError, copyPath, result);
    }
    return {};
}

platform::Error KLDatabaseBackup::writeBackup(const QString &databasePath, const QString &backupPath)
{
    if (platform::Error damaged = checkIntegrity(databasePath)) {
        qCWarning(lcDatabase) << "Not replacing the backup with a database that fails its check:" << databasePath;
        return damaged;
    }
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
