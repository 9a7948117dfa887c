#pragma once

#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One SQLite statement, finalized when the object goes away. Parameters are
// numbered from 1; they stay bound across reset() until bound again. Methods on
// a statement that is not prepared do nothing, and step() answers SQLITE_MISUSE.
class KLPreparedStatement
{
public:
    KLPreparedStatement() = default;
    // Prepares at once; see prepare().
    KLPreparedStatement(sqlite3 *database, const QString &sql);
    ~KLPreparedStatement();
    KLPreparedStatement(const KLPreparedStatement &) = delete;
    KLPreparedStatement &operator=(const KLPreparedStatement &) = delete;

    // The SQLite result of preparing sql, which replaces an earlier statement;
    // failures are logged.
    int prepare(sqlite3 *database, const QString &sql);
    void finalize();
    bool isPrepared() const { return mStatement != nullptr; }

    // A null string binds NULL.
    void bindText(int index, const QString &text);
    void bindInteger(int index, qint64 value);
    void bindNull(int index);
    // Strings as text, integers and booleans as integers, an invalid value as NULL.
    void bindValue(int index, const QVariant &value);
    // The values, as bindValue() binds them, to the parameters in order.
    void bindValues(const QVariantList &values);

    int step();
    void reset();

    // The columns of the rows the statement answers.
    int columnCount() const;
    bool isColumnNull(int column) const;
    qint64 columnInteger(int column) const;
    // A null string for NULL.
    QString columnText(int column) const;

private:
    sqlite3_stmt *mStatement = nullptr;
};

// Hands each row the statement answers to readRow, then resets it; a failed
// step is logged. SQLITE_DONE once every row was read, else the failing result.
int readRows(KLPreparedStatement &select, const std::function<void(const KLPreparedStatement &)> &readRow);
