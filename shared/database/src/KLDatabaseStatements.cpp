/*
 * Holds the SQL of the row operations and compiles it into an array indexed by KLStatement. The
 * texts and the enumerators are matched by position alone, so both lists have to change together.
 * The tables must exist before prepare is called, because SQLite checks each text against the
 * schema. After finalize the entries stay in the array unprepared, and stepping one gives
 * SQLITE_MISUSE until prepare runs again.
 */
#include "KLDatabaseStatements.h"

#include <QStringList>
#include <sqlite3.h>

namespace {
QString columnUpdate(const char *column)
{
    // SQLite takes no placeholder for a column name, so it goes into the text; the callers below
    // pass literals only. For "MovieName" the result is "UPDATE Documents SET MovieName = ? WHERE
    // DocumentKey = ?", with the value bound first and the key second.
    return QStringLiteral("UPDATE Documents SET %1 = ? WHERE DocumentKey = ?").arg(QLatin1String(column));
}

// In the order of KLStatement.
QStringList statementTexts()
{
    // InsertCollection is 0 and takes the first text, InsertTag is 13 and takes the fourteenth.
    // Values are bound in the order of the question marks: UpdateSmartCollection wants name,
    // selection, key.
    return {
        QStringLiteral("INSERT INTO Collections (CollectionKey, CollectionName, CollectionType, SmartFilterSelection) "
                       "VALUES (?,?,?,?)"),
        QStringLiteral("INSERT INTO Documents (DocumentKey, DocumentName, DocumentType, DocumentIsInTrash, "
                       "DocumentCreationDate, DocumentIsAnnotated, DocumentDescription, DocumentURL, "
                       "DocumentIsTagged, DocumentMediaType, DocumentTitle, DocumentSize, DocumentDuration, MovieName, "
                       "DocumentDurationString, DocumentFormat) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        QStringLiteral("DELETE FROM Documents WHERE DocumentKey = ?"),
        QStringLiteral("DELETE FROM Collections WHERE CollectionKey = ?"),
        QStringLiteral("UPDATE Collections SET CollectionName = ? WHERE CollectionKey = ?"),
        QStringLiteral("SELECT * FROM Documents WHERE DocumentKey = ?"),
        QStringLiteral("UPDATE Documents SET DocumentIsInTrash = ? WHERE DocumentKey = ?"),
        QStringLiteral("INSERT INTO SmartRules (CollectionKey, SmartFilter, SmartFilterOption, SmartFilterValue) "
                       "VALUES (?,?,?,?)"),
        QStringLiteral("INSERT INTO CollectionDocRelation (CollectionKey, DocumentKey) VALUES (?,?)"),
        QStringLiteral("UPDATE Collections SET CollectionName = ?, SmartFilterSelection = ? WHERE CollectionKey = ?"),
        QStringLiteral("DELETE FROM SmartRules WHERE CollectionKey = ?"),
        QStringLiteral("DELETE FROM CollectionDocRelation WHERE CollectionKey = ?"),
        QStringLiteral("DELETE FROM CollectionDocRelation WHERE CollectionKey = ? AND DocumentKey = ?"),
        QStringLiteral("INSERT INTO Tags (DocumentKey, Tag) VALUES (?,?)"),
        QStringLiteral("DELETE FROM Tags WHERE DocumentKey = ?"),
        QStringLiteral("INSERT INTO Export (DocumentKey, PublishType) VALUES (?,?)"),
        QStringLiteral("DELETE FROM Export WHERE DocumentKey = ?"),
        QStringLiteral("INSERT INTO UploadURL (DocumentKey, SiteId, UploadURL) VALUES (?,?,?)"),
        QStringLiteral("DELETE FROM UploadURL WHERE DocumentKey = ?"),
        QStringLiteral("SELECT SmartFilter, SmartFilterOption, SmartFilterValue FROM SmartRules WHERE CollectionKey = ?"),
        QStringLiteral("SELECT Tag FROM Tags WHERE DocumentKey = ?"),
        QStringLiteral("SELECT PublishType FROM Export WHERE DocumentKey = ?"),
        QStringLiteral("SELECT SiteId, UploadURL FROM UploadURL WHERE DocumentKey = ?"),
        QStringLiteral("SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = ?"),
        columnUpdate("DocumentIsTagged"),
        columnUpdate("DocumentIsAnnotated"),
        columnUpdate("DocumentDescription"),
        columnUpdate("DocumentURL"),
        columnUpdate("DocumentDurationString"),
        columnUpdate("DocumentName"),
        columnUpdate("DocumentType"),
        columnUpdate("DocumentTitle"),
        columnUpdate("DocumentSize"),
        columnUpdate("DocumentMediaType"),
        columnUpdate("DocumentDuration"),
        columnUpdate("DocumentCreationDate"),
        columnUpdate("MovieName"),
    };
}
} // namespace

int KLDatabaseStatements::prepare(sqlite3 *database)
{
    // Built once and reused for every later connection.
    static const QStringList texts = statementTexts();
    // This catches a missing or surplus text in debug builds, but not two texts that changed
    // places.
    Q_ASSERT(size_t(texts.size()) == mStatements.size());
    int result = SQLITE_OK;
    for (size_t i = 0; i < mStatements.size(); ++i) {
        // A failure does not end the loop, so the statements whose tables exist are usable all the
        // same. If entries 3 and 20 fail, the result is that of entry 20. Preparing again is
        // allowed, as each entry finalizes its old statement first.
        const int prepared = mStatements[i].prepare(database, texts.at(qsizetype(i)));
        if (prepared != SQLITE_OK)
            result = prepared;
    }
    return result;
}

void KLDatabaseStatements::finalize()
{
    // Has to happen before the connection is closed, which SQLite refuses while a statement is
    // alive.
    for (KLPreparedStatement &statement : mStatements)
        statement.finalize();
}
