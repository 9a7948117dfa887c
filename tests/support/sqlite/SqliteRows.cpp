/*
 * Runs one query on a connection opened for it and copies its rows into string lists.
 */
#include "testsupport/SqliteRows.h"

#include <QFile>

#include <sqlite3.h>

namespace testsupport {

QList<QStringList> sqliteRows(const QString &databasePath, const QString &sql)
{
    QList<QStringList> result;
    sqlite3 *connection = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &connection, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        // A failed open usually still hands out a connection, which has to be closed.
        sqlite3_close(connection);
        return result;
    }
    // A program of the test may be writing to the file: its lock is waited for.
    sqlite3_busy_timeout(connection, 5000);
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK) {
        // Ends after the last row or at an error, which keeps the rows read before it.
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
                row.append(text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
            }
            result.append(row);
        }
    }
    // Comes before the close, which refuses while a statement is open; does nothing on the null
    // that a failed prepare leaves.
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return result;
}

} // namespace testsupport
