/*
 * Checks the schema of a newly made database, first as the statement texts SQLite stores and then
 * by what its deletions take along. The tests write through database() and read back with plain
 * SQL through rows(), so a result does not depend on the interface's own reading methods. Keys are
 * numbered from 1 in the order things are added, which is why the tests can name Document1,
 * Document2 or Collection1 without asking for them.
 */
#include "DatabaseTestSupport.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include <gtest/gtest.h>

using namespace databasetests;

namespace {

using KLDatabaseSchemaTest = NewDatabaseTest;

// SQLite keeps each statement's text, with its first words as "CREATE TABLE"
// or "CREATE TRIGGER" and without the final semicolon.
TEST_F(KLDatabaseSchemaTest, NewDatabaseHoldsExactlyTheTablesTriggersAndIndexOfTheFormat)
{
    // The entries stand in the order of creation, because the query below sorts by rowid. The
    // texts are compared character by character, so even the missing space in
    // "KelvanoInfo(AppName" counts.
    const QList<QStringList> expected {
        { "table", "Collections",
          "CREATE TABLE Collections (CollectionKey text PRIMARY KEY NOT NULL, CollectionName text, CollectionType "
          "INTEGER, SmartFilterSelection INTEGER)" },
        { "table", "Documents",
          "CREATE TABLE Documents (DocumentKey text PRIMARY KEY NOT NULL, DocumentName text, DocumentType INTEGER, "
          "DocumentIsInTrash INTEGER, DocumentCreationDate text, DocumentIsAnnotated INTEGER, DocumentDescription "
          "text, DocumentURL text, DocumentIsTagged INTEGER, DocumentMediaType INTEGER, DocumentTitle text, "
          "DocumentSize text, DocumentDuration INTEGER, MovieName text, DocumentDurationString text, DocumentFormat "
          "text)" },
        { "table", "CollectionDocRelation",
          "CREATE TABLE CollectionDocRelation (CollectionKey text REFERENCES Collections, DocumentKey text "
          "REFERENCES Documents)" },
        { "table", "DatabaseInfo", "CREATE TABLE DatabaseInfo (CollectionKeyCount INTEGER, DocumentKeyCount INTEGER)" },
        { "table", "SmartRules",
          "CREATE TABLE SmartRules (CollectionKey text REFERENCES Collections, SmartFilter INTEGER, "
          "SmartFilterOption INTEGER, SmartFilterValue text)" },
        { "table", "Tags", "CREATE TABLE Tags (DocumentKey text REFERENCES Documents, Tag text)" },
        { "table", "Export", "CREATE TABLE Export (DocumentKey text REFERENCES Documents, PublishType INTEGER)" },
        { "table", "UploadURL",
          "CREATE TABLE UploadURL (DocumentKey text REFERENCES Documents, SiteId text, UploadURL text)" },
        { "trigger", "delete_documents",
          "CREATE TRIGGER delete_documents BEFORE DELETE ON Documents BEGIN DELETE FROM CollectionDocRelation "
          "WHERE DocumentKey = OLD.DocumentKey;END" },
        { "trigger", "delete_collections",
          "CREATE TRIGGER delete_collections BEFORE DELETE ON Collections BEGIN DELETE FROM "
          "CollectionDocRelation WHERE CollectionKey = OLD.CollectionKey;END" },
        { "trigger", "delete_smartrules",
          "CREATE TRIGGER delete_smartrules BEFORE DELETE ON Collections BEGIN DELETE FROM SmartRules WHERE "
          "CollectionKey = OLD.CollectionKey;END" },
        { "trigger", "delete_docs",
          "CREATE TRIGGER delete_docs BEFORE DELETE ON Documents BEGIN DELETE FROM Tags WHERE DocumentKey = "
          "OLD.DocumentKey;END" },
        { "table", "KelvanoInfo",
          "CREATE TABLE KelvanoInfo(AppName text, DatabaseVersion text, PredefinedCollectionVersion text)" },
        { "index", "DocumentsByName", "CREATE INDEX DocumentsByName ON Documents (DocumentName)" },
        { "index", "MembersByCollection",
          "CREATE INDEX MembersByCollection ON CollectionDocRelation (CollectionKey, DocumentKey)" },
    };
    // SQLite makes indexes of its own for the text primary keys, and their sql is null. The
    // condition keeps those out of the comparison.
    EXPECT_EQ(rows("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"), expected);
    EXPECT_EQ(rows("SELECT * FROM KelvanoInfo"), (QList<QStringList> { { "Kelvano 4.0", "5.0", "7.0" } }));
    // A new database has the table of key counters but no row in it yet.
    EXPECT_TRUE(rows("SELECT * FROM DatabaseInfo").isEmpty());
}

TEST_F(KLDatabaseSchemaTest, DeletingADocumentTakesAllItsRowsWithIt)
{
    // Both documents carry the tag "Red" and the publish type 3, so a deletion that matched on the
    // value instead of the key would also take this document's rows.
    QVariantMap kept { { kDocName, QStringLiteral("Kept") }, { kDocTags, QStringList { QStringLiteral("Red") } }, { kDocPublishType, QVariantList { 3 } } };
    QVariantMap deleted { { kDocName, QStringLiteral("Deleted") },
                          { kDocTags, QStringList { QStringLiteral("Red"), QStringLiteral("Blue") } },
                          { kDocPublishType, QVariantList { 3, 7 } },
                          { kDocUploadURL, QVariantMap { { QStringLiteral("7"), QStringLiteral("https://files.example/x") } } } };
    // 101 is SQLITE_DONE. The order of these two calls matters: the kept document becomes
    // Document1 and the other one Document2.
    ASSERT_EQ(database().addDocumentWithInfo(kept), 101);
    ASSERT_EQ(database().addDocumentWithInfo(deleted), 101);
    // This test creates no Collection9, yet the rows are stored: the REFERENCES clause does not
    // hold them back, as the last check shows.
    database().addDocumentKeys({ QStringLiteral("Document1"), QStringLiteral("Document2") }, QStringLiteral("Collection9"));

    EXPECT_EQ(database().deleteDocumentForKey(QStringLiteral("Document2")), 101);

    // The triggers of the schema clear only CollectionDocRelation and Tags. Rows in Export and
    // UploadURL have no trigger, so the deleting method has to remove them itself.
    for (const char *table : { "CollectionDocRelation", "Tags", "Export", "UploadURL" }) {
        EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM %1 WHERE DocumentKey = 'Document2'").arg(QLatin1String(table)))
                        .isEmpty())
            << table;
    }
    // Of the three tag rows, Red, Red and Blue, only the kept document's is left; likewise one of
    // the three Export rows.
    EXPECT_EQ(rows("SELECT Tag FROM Tags"), (QList<QStringList> { { "Red" } }));
    EXPECT_EQ(rows("SELECT PublishType FROM Export"), (QList<QStringList> { { "3" } }));
    EXPECT_EQ(rows("SELECT DocumentKey FROM CollectionDocRelation"), (QList<QStringList> { { "Document1" } }));
}

TEST_F(KLDatabaseSchemaTest, DeletingACollectionRemovesItsRulesAndMembersButNoDocument)
{
    QVariantMap smart { { kCollectionNameKey, QStringLiteral("Red things") }, { kCollectionTypeKey, 4 }, { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, 0 }, { kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, 6 }, { kSmartValueKey, QStringLiteral("Red") } } } } } } };
    QVariantMap document { { kDocName, QStringLiteral("Shot") } };
    ASSERT_EQ(database().addCollectionWithInfo(smart), 101);
    ASSERT_EQ(database().addDocumentWithInfo(document), 101);
    // Gives the collection a member, so that the empty relation table at the end shows a row
    // removed and not one that was never there.
    database().writeDocumentKeys({ QStringLiteral("Document1") }, QStringLiteral("Collection1"));

    EXPECT_EQ(database().deleteCollectionForKey(QStringLiteral("Collection1")), 101);

    EXPECT_TRUE(rows("SELECT * FROM SmartRules").isEmpty());
    EXPECT_TRUE(rows("SELECT * FROM CollectionDocRelation").isEmpty());
    // The triggers on Collections reach the rules and the relation only, so the member itself
    // stays.
    EXPECT_EQ(rows("SELECT DocumentKey FROM Documents"), (QList<QStringList> { { "Document1" } }));
}

} // namespace
