/*
 * Owns the SQLite connection and the statements kept prepared on it, and runs SQL either as text
 * or through those statements. The connection has to be opened before prepareStatements can
 * succeed, and closing it finalizes the statements. Transactions, queries and row loops hold one
 * recursive lock, so work running inside a transaction can call back into the runner on the same
 * thread. Plain execution reports success as SQLITE_OK, whereas stepping to the end reports
 * SQLITE_DONE.
 */
#include "shared/database/KLDatabaseStatementRunner.h"

#include "KLDatabaseLog.h"
#include "KLDatabaseStatements.h"
#include "KLPreparedStatement.h"

#include <sqlite3.h>

namespace {
using RunnerLock = std::lock_guard<std::recursive_mutex>;
} // namespace

KLDatabaseStatementRunner::KLDatabaseStatementRunner() : mStatements(std::make_unique<KLDatabaseStatements>()) {}

KLDatabaseStatementRunner::~KLDatabaseStatementRunner()
{
    closeConnection();
}

int KLDatabaseStatementRunner::openConnection(const QString &path, int flags)
{
    // Closing first also finalizes the prepared statements, so prepareStatements has to be called
    // again after every open.
    closeConnection();
    sqlite3 *connection = nullptr;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &connection, flags, nullptr);
    if (result != SQLITE_OK) {
        logDatabaseError(result);
        // SQLite usually hands back a handle even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(connection);
        return result;
    }
    // The timeout belongs to the connection, so the remembered value is set again on each new one.
    sqlite3_busy_timeout(connection, int(mBusyTimeout.count()));
    mDataBaseConnection = connection;
    mIsDatabaseClosed = false;
    return result;
}

void KLDatabaseStatementRunner::closeConnection()
{
    // The order matters: sqlite3_close refuses with SQLITE_BUSY while statements are left. In that
    // case the handle and the closed flag stay as they were.
    mStatements->finalize();
    if (mDataBaseConnection && sqlite3_close(mDataBaseConnection) == SQLITE_OK) {
        mDataBaseConnection = nullptr;
        mIsDatabaseClosed = true;
    }
}

int KLDatabaseStatementRunner::prepareStatements()
{
    return mStatements->prepare(mDataBaseConnection);
}

std::chrono::milliseconds KLDatabaseStatementRunner::busyTimeout() const
{
    RunnerLock lock(mLock);
    return mBusyTimeout;
}

void KLDatabaseStatementRunner::setBusyTimeout(std::chrono::milliseconds timeout)
{
    RunnerLock lock(mLock);
    mBusyTimeout = timeout;
    if (mDataBaseConnection)
        sqlite3_busy_timeout(mDataBaseConnection, int(timeout.count()));
}

int KLDatabaseStatementRunner::execute(const QString &sql)
{
    RunnerLock lock(mLock);
    // The text may hold several statements; they run in turn up to the first failure. Rows they
    // return are dropped, as there is no callback.
    const int result = mDataBaseConnection
        ? sqlite3_exec(mDataBaseConnection, sql.toUtf8().constData(), nullptr, nullptr, nullptr)
        : SQLITE_MISUSE;
    if (result != SQLITE_OK)
        logDatabaseError(result);
    return result;
}

bool KLDatabaseStatementRunner::executeSQLQuery(const QString &sql)
{
    return execute(sql) == SQLITE_OK;
}

int KLDatabaseStatementRunner::readIntegerRow(const KLDatabaseQuery &query, QList<qint64> &values)
{
    RunnerLock lock(mLock);
    KLPreparedStatement select;
    const int prepared = select.prepare(mDataBaseConnection, query.text());
    if (prepared != SQLITE_OK)
        return prepared;
    select.bindValues(query.parameters());
    QList<qint64> row;
    // The row is cleared each time, so the last one wins, and a NULL column reads as 0. The
    // caller's list is replaced only after SQLITE_DONE: no rows make it empty, and a failure
    // midway leaves it untouched.
    const int result = readRows(select, [&row](const KLPreparedStatement &answer) {
        row.clear();
        for (int column = 0; column < answer.columnCount(); ++column)
            row.append(answer.columnInteger(column));
    });
    if (result == SQLITE_DONE)
        values = std::move(row);
    return result;
}

int KLDatabaseStatementRunner::runInTransaction(const std::function<int()> &work)
{
    RunnerLock lock(mLock);
    // The outermost transaction takes the write lock at once: one that only
    // read first could find the other program writing when it wants to
    // write, and SQLite refuses it then without waiting. Inner ones are
    // savepoints.
    const bool outermost = mDataBaseConnection && sqlite3_get_autocommit(mDataBaseConnection);
    int result = execute(outermost ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT KLTransaction"));
    if (result != SQLITE_OK)
        return result;
    // Anything but SQLITE_OK undoes the transaction, even SQLITE_DONE (101), so work that steps
    // statements must translate its result.
    result = work();
    if (result == SQLITE_OK)
        result = execute(outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE KLTransaction"));
    if (result != SQLITE_OK) {
        // A commit refused while another connection reads the file leaves the
        // transaction open, and so would releasing it again: only ROLLBACK ends it.
        if (outermost) {
            // The results of undoing are ignored so that the caller gets the first failure.
            execute(QStringLiteral("ROLLBACK"));
        } else {
            // ROLLBACK TO undoes the changes but keeps the savepoint, which RELEASE then removes.
            // Nested savepoints share one name, and SQLite picks the innermost.
            execute(QStringLiteral("ROLLBACK TO KLTransaction"));
            execute(QStringLiteral("RELEASE KLTransaction"));
        }
    }
    return result;
}

int KLDatabaseStatementRunner::stepRowsInTransaction(const std::function<int()> &steps)
{
    int result = SQLITE_DONE;
    // The work reports SQLITE_OK whatever the steps gave, so rows written before a failing step
    // are still committed. If the steps return SQLITE_CONSTRAINT and the commit succeeds, the
    // caller gets SQLITE_CONSTRAINT; if the commit fails, its result takes precedence.
    const int committed = runInTransaction([&] {
        result = steps();
        return SQLITE_OK;
    });
    return committed == SQLITE_OK ? result : committed;
}

QString KLDatabaseStatementRunner::firstText(const QString &sql, const QVariantList &values, int *result)
{
    RunnerLock lock(mLock);
    KLPreparedStatement select;
    int stepped = select.prepare(mDataBaseConnection, sql);
    if (stepped == SQLITE_OK) {
        select.bindValues(values);
        stepped = select.step();
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
            logDatabaseError(stepped);
    }
    // Finding no row counts as SQLITE_OK. A null string can mean no row, a NULL column or a
    // failure, and only this result tells the failure apart.
    if (result)
        *result = stepped == SQLITE_ROW || stepped == SQLITE_DONE ? SQLITE_OK : stepped;
    return stepped == SQLITE_ROW ? select.columnText(0) : QString();
}

KLPreparedStatement &KLDatabaseStatementRunner::statement(KLStatement statement)
{
    return (*mStatements)[statement];
}

int KLDatabaseStatementRunner::stepWithValues(KLStatement which, const QVariantList &values)
{
    // Values fill the placeholders from the first on. SQLite keeps bindings across a reset, so a
    // list that is too short would leave values of the previous call in place.
    statement(which).bindValues(values);
    return stepOnce(which);
}

int KLDatabaseStatementRunner::stepForKey(KLStatement which, const QString &key)
{
    // Suits statements whose sole placeholder is the key, such as DeleteTags. The column updates
    // take the key second.
    return stepWithValues(which, { key });
}

void KLDatabaseStatementRunner::forEachRowOfKey(
    KLStatement which, const QString &key, const std::function<void(const KLPreparedStatement &)> &readRow)
{
    RunnerLock lock(mLock);
    // The statement is shared, so readRow must not run the same one: that would move or reset the
    // loop in progress. Failures are logged by readRows and not returned.
    KLPreparedStatement &select = statement(which);
    select.bindText(1, key);
    readRows(select, readRow);
}

int KLDatabaseStatementRunner::stepOnce(KLStatement which)
{
    KLPreparedStatement &prepared = statement(which);
    const int result = prepared.step();
    // Resetting at once frees the statement for its next use. Success here is SQLITE_DONE, so a
    // statement that returns a row would be logged as an error.
    prepared.reset();
    if (result != SQLITE_DONE)
        logDatabaseError(result);
    return result;
}
