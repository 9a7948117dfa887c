#pragma once

#include "shared/database/KLDatabaseQuery.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

struct sqlite3;
class KLDatabaseStatements;
class KLPreparedStatement;
enum class KLStatement;

// The connection of the library database with its prepared statements and
// the one recursive lock every operation takes: opening and closing it,
// running statement text and transactions, and stepping the prepared
// statements. Failed steps are logged as "Database Error--->" with the code.
// A part of KLDatabaseInterface, which callers name.
class KLDatabaseStatementRunner
{
public:
    KLDatabaseStatementRunner(const KLDatabaseStatementRunner &) = delete;
    KLDatabaseStatementRunner &operator=(const KLDatabaseStatementRunner &) = delete;

    bool isDatabaseClosed() const { return mIsDatabaseClosed.load(); }

    std::chrono::milliseconds busyTimeout() const;
    void setBusyTimeout(std::chrono::milliseconds timeout);

    // Runs statement text; false (logged) on failure.
    bool executeSQLQuery(const QString &sql);
    // Runs the query and reads the integers of the row it answers (of its
    // last row, for a query of several). SQLITE_DONE, or the failure, after
    // which values is left as it was.
    int readIntegerRow(const KLDatabaseQuery &query, QList<qint64> &values);
    // Runs work inside one transaction (nested in the caller's, if any): kept
    // when work answers SQLITE_OK, rolled back otherwise. Answers SQLITE_OK once
    // committed, else the failing result.
    int runInTransaction(const std::function<int()> &work);

protected:
    KLDatabaseStatementRunner();
    ~KLDatabaseStatementRunner();

    std::recursive_mutex &databaseLock() const { return mLock; }
    sqlite3 *connection() const { return mDataBaseConnection; }

    // The SQLite result of opening path with the sqlite3_open_v2 flags; a
    // connection open before is closed first.
    int openConnection(const QString &path, int flags);
    void closeConnection();
    // The result of preparing every statement: the last failure, or SQLITE_OK.
    int prepareStatements();
    int execute(const QString &sql);
    // Runs the steps in one transaction, which keeps the rows that went in (a
    // failed row is logged and the others follow): the steps' result, or the
    // failure that undid them all.
    int stepRowsInTransaction(const std::function<int()> &steps);
    KLPreparedStatement &statement(KLStatement statement);
    // Steps, logs a failure, resets; the step's result.
    int stepOnce(KLStatement statement);
    // The same with the values bound to the parameters in order (see
    // KLPreparedStatement::bindValue), or with the key as the one parameter.
    int stepWithValues(KLStatement statement, const QVariantList &values);
    int stepForKey(KLStatement statement, const QString &key);
    void forEachRowOfKey(
        KLStatement statement, const QString &key, const std::function<void(const KLPreparedStatement &)> &readRow);
    // The first column of the first row the query answers for the values; null
    // when none. result, when given, receives SQLITE_OK or the failure.
    QString firstText(const QString &sql, const QVariantList &values = {}, int *result = nullptr);

private:
    mutable std::recursive_mutex mLock;
    sqlite3 *mDataBaseConnection = nullptr;
    std::unique_ptr<KLDatabaseStatements> mStatements;
    std::atomic<bool> mIsDatabaseClosed { true };
    std::chrono::milliseconds mBusyTimeout { 5000 };
};
