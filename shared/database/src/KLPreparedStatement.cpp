/*
 * Wraps one sqlite3_stmt, which it owns and finalizes on destruction or before preparing another.
 * The usual path is prepare, bind, step, read the columns of the current row, then reset. An
 * object whose prepare failed holds null, and stepping it returns SQLITE_MISUSE. Null and empty
 * strings are kept apart both when binding and when reading.
 */
#include "KLPreparedStatement.h"

#include "KLDatabaseLog.h"

#include <sqlite3.h>

KLPreparedStatement::KLPreparedStatement(sqlite3 *database, const QString &sql)
{
    prepare(database, sql);
}

KLPreparedStatement::~KLPreparedStatement()
{
    finalize();
}

int KLPreparedStatement::prepare(sqlite3 *database, const QString &sql)
{
    finalize();
    if (!database) {
        logDatabaseError(SQLITE_MISUSE);
        return SQLITE_MISUSE;
    }
    const QByteArray text = sql.toUtf8();
    // The length is in bytes of UTF-8. Only the first statement in the text is compiled, as no
    // tail pointer is passed.
    const int result = sqlite3_prepare_v2(database, text.constData(), int(text.size()), &mStatement, nullptr);
    if (result != SQLITE_OK) {
        logDatabaseError(result);
        finalize();
    }
    return result;
}

void KLPreparedStatement::finalize()
{
    sqlite3_finalize(mStatement);
    mStatement = nullptr;
}

void KLPreparedStatement::bindText(int index, const QString &text)
{
    if (text.isNull()) {
        bindNull(index);
        return;
    }
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, which it needs because bytes is gone when this
    // method returns.
    sqlite3_bind_text(mStatement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void KLPreparedStatement::bindInteger(int index, qint64 value)
{
    sqlite3_bind_int64(mStatement, index, value);
}

void KLPreparedStatement::bindNull(int index)
{
    sqlite3_bind_null(mStatement, index);
}

void KLPreparedStatement::bindValue(int index, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        bindText(index, value.toString());
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        bindInteger(index, value.toLongLong());
        break;
    // Types not listed above, such as double or QByteArray, are stored as NULL.
    default:
        bindNull(index);
    }
}

void KLPreparedStatement::bindValues(const QVariantList &values)
{
    // Placeholders count from 1, whereas the column readers below count from 0.
    for (int i = 0; i < values.size(); ++i)
        bindValue(i + 1, values.at(i));
}

int KLPreparedStatement::step()
{
    return mStatement ? sqlite3_step(mStatement) : SQLITE_MISUSE;
}

void KLPreparedStatement::reset()
{
    sqlite3_reset(mStatement);
}

bool KLPreparedStatement::isColumnNull(int column) const
{
    return sqlite3_column_type(mStatement, column) == SQLITE_NULL;
}

int KLPreparedStatement::columnCount() const
{
    return sqlite3_column_count(mStatement);
}

qint64 KLPreparedStatement::columnInteger(int column) const
{
    return sqlite3_column_int64(mStatement, column);
}

QString KLPreparedStatement::columnText(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(mStatement, column));
    if (!text)
        return QString();
    // The size is asked for after the text, since fetching the text may convert the value.
    const int size = sqlite3_column_bytes(mStatement, column);
    return size == 0 ? QStringLiteral("") : QString::fromUtf8(text, size);
}

int readRows(KLPreparedStatement &select, const std::function<void(const KLPreparedStatement &)> &readRow)
{
    int result;
    while ((result = select.step()) == SQLITE_ROW)
        readRow(select);
    // Resetting ends the read and lets the statement be bound again. Column values are gone
    // afterwards, so readRow has to take what it needs.
    select.reset();
    if (result != SQLITE_DONE)
        logDatabaseError(result);
    return result;
}
