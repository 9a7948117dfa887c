/*
 * Opens libraries of older, damaged or unusual shape through KLDatabaseBuilder and checks what is
 * in the file afterwards. A test usually fills a package from a fixture, alters it with plain SQL
 * where needed, notes the rows, opens the library, and then compares the database, its backup and
 * the answers of database(). The connection behind database() is shared by whatever library is
 * open, so a test that goes through several libraries closes it before the next one. Later tests
 * replace the resource lists the merge of predefined collections reads, and cover interrupted and
 * failing upgrades.
 */
#include "DatabaseTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include "testsupport/CaseTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace databasetests;

namespace {

class KLDatabaseUpgradeTest : public ::testing::Test
{
protected:
    // Runs before each test, so a main bundle path that ResourceBundle set in an earlier test is
    // not carried over.
    void SetUp() override { useShippedResources(); }

    // Reads the file by its path and not through database(), so it can also be used before the
    // library is opened and after it is closed.
    QList<QStringList> rows(const QString &sql) const { return queryRows(mPackage.databasePath(), sql); }
    platform::Error open() { return mBuilder.openDatabaseAndHandleDatabaseCompatibilityAtPath(mPackage.path()); }
    // Folds the rules of a collection into one string of filter/option/value parts joined by
    // commas: filter 13 with option 0 and no value gives "13/0/". Without ifnull a missing value
    // would make the whole part null, and group_concat would skip the rule. A collection without
    // rules has no parts at all and reads as "<null>".
    QList<QStringList> collections() const
    {
        return rows(QStringLiteral(
            "SELECT CollectionName, CollectionType, SmartFilterSelection, (SELECT group_concat(SmartFilter || '/' || "
            "SmartFilterOption || '/' || ifnull(SmartFilterValue, ''), ',') FROM SmartRules WHERE "
            "SmartRules.CollectionKey = Collections.CollectionKey) FROM Collections ORDER BY rowid"));
    }

    // Declared before the builder, so it is destroyed after it.
    LibraryPackage mPackage;
    KLDatabaseBuilder mBuilder;
};

// The columns every version had, so rows can be compared across an upgrade.
const QString kFirstColumns = QStringLiteral(
    "SELECT DocumentKey, DocumentName, DocumentType, DocumentIsInTrash, DocumentCreationDate, DocumentIsAnnotated, "
    "DocumentDescription, DocumentURL, DocumentIsTagged FROM Documents ORDER BY DocumentKey");

// One older library and the state it must have once it has been opened.
struct UpgradeCase
{
    // The name of the fixture's SQL file, which also serves as the printed name of the case.
    const char *fixture;
    // Every stored row of the tables the upgrade leaves alone, and the key
    // counters, which count the collections the merge added.
    QList<QStringList> otherRows;
    // In the form and the rowid order of collections(), so a collection added by the merge comes
    // after those already stored.
    QList<QStringList> collectionsAfterMerge;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as UpgradeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const UpgradeCase &upgrade, std::ostream *out)
{
    *out << upgrade.fixture;
}

class KLDatabaseUpgradePathTest : public testsupport::CaseTest<UpgradeCase, KLDatabaseUpgradeTest>
{
protected:
    // Each query puts the name of its table in front of the row, so rows of four tables can share
    // one list and still be told apart, as in { "Tags", "Document1", "Summer" }. The queries do
    // not sort, so expected rows have to be listed in the order they are stored.
    QList<QStringList> otherRows() const
    {
        QList<QStringList> all;
        for (const char *sql : { "SELECT 'Tags', * FROM Tags", "SELECT 'Export', * FROM Export",
                                 "SELECT 'Relation', * FROM CollectionDocRelation", "SELECT 'Info', * FROM DatabaseInfo" })
            all += rows(QString::fromUtf8(sql));
        return all;
    }
};

TEST_P(KLDatabaseUpgradePathTest, KeepsEveryRowAndReachesTheCurrentVersion)
{
    buildFixture(mPackage.databasePath(), QString::fromUtf8(GetParam().fixture));
    // Has to be read before the library is opened, since opening rewrites the table.
    const QList<QStringList> documentsBefore = rows(kFirstColumns);

    ASSERT_TRUE(open().isNull());

    EXPECT_EQ(rows(kFirstColumns), documentsBefore);
    EXPECT_EQ(otherRows(), GetParam().otherRows);
    EXPECT_EQ(rows("SELECT * FROM KelvanoInfo"), (QList<QStringList> { { "Kelvano 4.0", "5.0", "7.0" } }));
    // 16 is the number of columns in the Documents statement of a new database.
    EXPECT_EQ(rows("SELECT count(*) FROM pragma_table_info('Documents')"), (QList<QStringList> { { "16" } }));
    // In SQLite a trigger goes with its table when that is renamed or dropped, so a rebuilt
    // Documents table has these two only if they were made again.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'Documents' ORDER BY name"),
              (QList<QStringList> { { "delete_docs" }, { "delete_documents" } }));
    // Searches the statement texts and not just the names. Renaming a table can rewrite the
    // REFERENCES clauses of other tables, and a leftover such as "REFERENCES DocumentsOld" in Tags
    // would show up here.
    EXPECT_TRUE(rows("SELECT name FROM sqlite_master WHERE sql LIKE '%DocumentsOld%'").isEmpty());
    EXPECT_TRUE(rows("SELECT name FROM sqlite_master WHERE name = 'UploadURL'").size() == 1);
    EXPECT_EQ(collections(), GetParam().collectionsAfterMerge);
    // After a successful upgrade the backup holds the new version as well. Only a failed one
    // leaves the older state there.
    EXPECT_EQ(queryRows(mPackage.backupPath(), QStringLiteral("SELECT DatabaseVersion FROM KelvanoInfo")),
              (QList<QStringList> { { "5.0" } }));

    // An upgraded library must also take changes. In the 1.5 library Document1 has two tags, so
    // deleting it there gives the trigger rows to remove.
    QVariantMap added { { kDocName, QStringLiteral("After the upgrade") }, { kDocFormat, QStringLiteral("pixmosa") } };
    EXPECT_EQ(database().addDocumentWithInfo(added), SQLITE_DONE);
    EXPECT_EQ(database().deleteDocumentForKey(QStringLiteral("Document1")), SQLITE_DONE);
    EXPECT_TRUE(rows("SELECT * FROM Tags WHERE DocumentKey = 'Document1'").isEmpty());
}

// In the Info rows the first number is the collection counter. The 4.0 library starts at 4 and the
// merge adds one collection, hence "5"; the document counter stays as it was. "<null>" stands for
// a null column, while an empty text would read as "".
INSTANTIATE_TEST_SUITE_P(Versions, KLDatabaseUpgradePathTest,
                         ::testing::Values(
                             UpgradeCase { "library-1.5.sql",
                                           { { "Tags", "Document1", "Summer" }, { "Tags", "Document1", "Sea" }, { "Export", "Document1", "2" }, { "Relation", "Collection3", "Document1" }, { "Relation", "Collection3", "Document2" }, { "Info", "5", "3" } },
                                           // "All Images" already matches; "All Videos" has no collection to change.
                                           { { "All Images", "1", "1", "13/0/" }, { "Trash", "2", "1", "10/-1/" }, { "Holiday", "8", "<null>", "<null>" }, { "Annotated", "4", "1", "8/-1/" }, { "Screen Recordings", "4", "1", "3/4/" } } },
                             UpgradeCase { "library-4.0.sql",
                                           { { "Tags", "Document2", "Travel" }, { "Export", "Document2", "4" }, { "Relation", "Collection2", "Document2" }, { "Info", "5", "2" } },
                                           // "All Videos" gets its new rules; "Annotated" matches and is not added twice.
                                           { { "All Images", "1", "1", "13/0/" }, { "All Videos", "1", "1", "13/1/" }, { "Trash", "2", "1", "10/-1/" }, { "Annotated", "4", "1", "8/-1/" }, { "Screen Recordings", "4", "1", "3/4/" } } }));

TEST_F(KLDatabaseUpgradeTest, AnUpgradeInterruptedByAnEarlierProgramIsTakenUpFromWhereItStopped)
{
    const QString rename = QStringLiteral("PRAGMA legacy_alter_table=ON; ALTER TABLE Documents RENAME TO DocumentsOld;");
    // Unlike in a new database, the media type has a default here, so a row copied without one
    // gets 0 and not null.
    const QString create = QStringLiteral(
        "CREATE TABLE Documents (DocumentKey text PRIMARY KEY NOT NULL, DocumentName text, DocumentType INTEGER, "
        "DocumentIsInTrash INTEGER, DocumentCreationDate text, DocumentIsAnnotated INTEGER, DocumentDescription text, "
        "DocumentURL text, DocumentIsTagged INTEGER, DocumentMediaType INTEGER DEFAULT 0, DocumentTitle text, "
        "DocumentSize text, DocumentDuration INTEGER, MovieName text, DocumentDurationString text, DocumentFormat "
        "text);");
    // Copies only the columns every version had. For the 4.0 library the values of the remaining
    // columns are then found in DocumentsOld alone, so the old table still matters at this stage.
    const QString copy = QStringLiteral(
        "INSERT INTO Documents (DocumentKey, DocumentName, DocumentType, DocumentIsInTrash, DocumentCreationDate, "
        "DocumentIsAnnotated, DocumentDescription, DocumentURL, DocumentIsTagged) SELECT DocumentKey, DocumentName, "
        "DocumentType, DocumentIsInTrash, DocumentCreationDate, DocumentIsAnnotated, DocumentDescription, "
        "DocumentURL, DocumentIsTagged FROM DocumentsOld;");
    // Where an earlier program stopped in the middle of its upgrade.
    const QList<std::pair<const char *, QString>> stages {
        { "renamed", rename },
        { "new table made", rename + create },
        { "rows copied", rename + create + copy },
    };
    // Two libraries and three stages make six runs. Each stage contains the steps of the one
    // before it.
    for (const char *fixture : { "library-1.5.sql", "library-4.0.sql" }) {
        for (const auto &[stage, sql] : stages) {
            SCOPED_TRACE(std::string(fixture) + ", " + stage);
            // A package of its own for each run, so that nothing of an earlier stage, such as its
            // backup, is found by the next.
            LibraryPackage package;
            buildFixture(package.databasePath(), QString::fromUtf8(fixture));
            // Taken before the SQL moves the rows: after the rename alone there is no Documents
            // table to read.
            const QList<QStringList> documentsBefore = queryRows(package.databasePath(), kFirstColumns);
            runSql(package.databasePath(), sql);

            ASSERT_TRUE(mBuilder.openDatabaseAndHandleDatabaseCompatibilityAtPath(package.path()).isNull());

            const auto after = [&](const QString &query) { return queryRows(package.databasePath(), query); };
            EXPECT_EQ(after(kFirstColumns), documentsBefore);
            EXPECT_EQ(after(QStringLiteral("SELECT DatabaseVersion FROM KelvanoInfo")), (QList<QStringList> { { "5.0" } }));
            EXPECT_TRUE(after(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'DocumentsOld'")).isEmpty());
            EXPECT_EQ(after(QStringLiteral("SELECT count(*) FROM pragma_table_info('Documents')")),
                      (QList<QStringList> { { "16" } }));
            EXPECT_EQ(after(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = "
                                           "'Documents' ORDER BY name")),
                      (QList<QStringList> { { "delete_docs" }, { "delete_documents" } }));
            EXPECT_EQ(queryRows(package.backupPath(), QStringLiteral("SELECT DatabaseVersion FROM KelvanoInfo")),
                      (QList<QStringList> { { "5.0" } }));
            // The package is removed at the end of this turn, and the next turn opens another
            // library over the same shared connection.
            database().closeDatabase();
        }
    }
}

TEST_F(KLDatabaseUpgradeTest, ARowOnlyTheNewTableOfAnInterruptedUpgradeHoldsIsKept)
{
    buildFixture(mPackage.databasePath(), QStringLiteral("library-4.0.sql"));
    // Document1 is in both tables, Document2 only in the old one and Document9 only in the new
    // one, and all three must survive. Document2 brings its media type 1 along from the old table,
    // while the rows inserted here name no media type and get the default 0. The title "Renamed
    // meanwhile" shows which of the two rows of Document1 was taken.
    runSql(mPackage.databasePath(),
           QStringLiteral("PRAGMA legacy_alter_table=ON; ALTER TABLE Documents RENAME TO DocumentsOld; CREATE TABLE "
                          "Documents (DocumentKey text PRIMARY KEY NOT NULL, DocumentName text, DocumentType INTEGER, "
                          "DocumentIsInTrash INTEGER, DocumentCreationDate text, DocumentIsAnnotated INTEGER, "
                          "DocumentDescription text, DocumentURL text, DocumentIsTagged INTEGER, DocumentMediaType "
                          "INTEGER DEFAULT 0, DocumentTitle text, DocumentSize text, DocumentDuration INTEGER, "
                          "MovieName text, DocumentDurationString text, DocumentFormat text); INSERT INTO Documents "
                          "(DocumentKey, DocumentName, DocumentTitle) VALUES ('Document1', 'Screen', 'Renamed "
                          "meanwhile'), ('Document9', 'Later', '');"));

    ASSERT_TRUE(open().isNull());

    // The new table's row of a document is the later one.
    EXPECT_EQ(rows("SELECT DocumentKey, DocumentTitle, DocumentMediaType FROM Documents ORDER BY DocumentKey"),
              (QList<QStringList> { { "Document1", "Renamed meanwhile", "0" }, { "Document2", "", "1" }, { "Document9", "", "0" } }));
}

// Databases whose tables are not what their version row says: each is
// brought to the current schema with every row of either table, and takes
// new documents.
TEST_F(KLDatabaseUpgradeTest, ADatabaseOfAnotherShapeThanItsVersionIsUpgradedByItsTablesWithEveryRow)
{
    struct Case
    {
        const char *name;
        QString sql;
        QList<QStringList> documents; // key, name, duration string
    };
    // In the first case CREATE TABLE AS copies the rows but not the primary key, and Documents
    // itself is still in place. The name "Older name" must therefore lose to "Screen" and "Trip",
    // while Document7 is carried over with a null duration string because its insert gave none. In
    // the second case the version row still says 4.0 although one of that version's columns is
    // gone, so a copy that relied on the version alone would name a column that does not exist.
    const Case cases[] = {
        { "a copy of the old table beside it, without the format",
          QStringLiteral("CREATE TABLE DocumentsOld AS SELECT * FROM Documents; UPDATE DocumentsOld SET DocumentName = "
                         "'Older name'; INSERT INTO DocumentsOld (DocumentKey, DocumentName) VALUES ('Document7', "
                         "'Only in the old table');"),
          { { "Document1", "Screen", "" }, { "Document2", "Trip", "00:12" }, { "Document7", "Only in the old table", "<null>" } } },
        { "a column of its version missing", QStringLiteral("ALTER TABLE Documents DROP COLUMN DocumentDurationString;"), { { "Document1", "Screen", "<null>" }, { "Document2", "Trip", "<null>" } } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LibraryPackage package;
        buildFixture(package.databasePath(), QStringLiteral("library-4.0.sql"));
        runSql(package.databasePath(), c.sql);
        const auto after = [&](const QString &query) { return queryRows(package.databasePath(), query); };

        ASSERT_TRUE(mBuilder.openDatabaseAndHandleDatabaseCompatibilityAtPath(package.path()).isNull());

        EXPECT_EQ(after(QStringLiteral("SELECT DocumentKey, DocumentName, DocumentDurationString FROM Documents ORDER BY "
                                       "DocumentKey")),
                  c.documents);
        EXPECT_EQ(after(QStringLiteral("SELECT count(*) FROM pragma_table_info('Documents')")), (QList<QStringList> { { "16" } }));
        // Neither name may be left, whether as a table or in a clause of another table that refers
        // to it.
        EXPECT_TRUE(after(QStringLiteral("SELECT name FROM sqlite_master WHERE sql LIKE '%DocumentsOld%' OR sql LIKE "
                                         "'%DocumentsUpgraded%'"))
                        .isEmpty());
        QVariantMap added { { kDocName, QStringLiteral("After the upgrade") }, { kDocFormat, QStringLiteral("pixmosa") } };
        EXPECT_EQ(database().addDocumentWithInfo(added), SQLITE_DONE);
        // Document2 has a tag in this library, so there is a row that must disappear with it.
        EXPECT_EQ(database().deleteDocumentForKey(QStringLiteral("Document2")), SQLITE_DONE);
        EXPECT_TRUE(after(QStringLiteral("SELECT * FROM Tags WHERE DocumentKey = 'Document2'")).isEmpty()) << "its trigger";
        database().closeDatabase();
    }
}

TEST_F(KLDatabaseUpgradeTest, OlderDatesReadBackAsTheTimesTheyWere)
{
    buildFixture(mPackage.databasePath(), QStringLiteral("library-1.5.sql"));
    ASSERT_TRUE(open().isNull());
    // The times are local, as QDateTime takes them when no zone is given. They cover a time with
    // milliseconds, one with neither seconds nor milliseconds, and the last millisecond of a day,
    // where rounding up would move the date to March 7.
    const QList<std::pair<QString, QDateTime>> expected {
        { QStringLiteral("Document1"), QDateTime(QDate(2012, 3, 4), QTime(12, 30, 15, 250)) },
        { QStringLiteral("Document2"), QDateTime(QDate(2012, 3, 5), QTime(9, 15)) },
        { QStringLiteral("Document3"), QDateTime(QDate(2012, 3, 6), QTime(23, 59, 59, 999)) },
    };
    for (const auto &[key, date] : expected) {
        QVariantMap info;
        ASSERT_TRUE(database().readDocumentInfo(info, key));
        EXPECT_EQ(info.value(kDocCreationDate).toDateTime(), date) << key.toStdString();
    }
    QVariantMap first;
    database().readDocumentInfo(first, QStringLiteral("Document1"));
    EXPECT_EQ(first.value(kDocTags), (QStringList { QStringLiteral("Summer"), QStringLiteral("Sea") }));
    EXPECT_EQ(first.value(kDocMediaType), 0);
    // A title that is not there is left out of the map and not returned as an empty text, whereas
    // the media type is present as 0.
    EXPECT_FALSE(first.contains(kDocTitle));
}

TEST_F(KLDatabaseUpgradeTest, AFailingUpgradeChangesNothingAndLeavesABackupOfWhatWasThere)
{
    // A database whose documents have no keys, so they cannot be copied.
    buildFixture(mPackage.databasePath(), QStringLiteral("library-4.0.sql"));
    runSql(mPackage.databasePath(), QStringLiteral("ALTER TABLE Documents RENAME COLUMN DocumentKey TO Key;"));
    // This is not a database, only a mark by which the test can tell afterwards whether the file
    // was replaced.
    const QByteArray backup("the backup of yesterday");
    QFile file(mPackage.backupPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(backup);
    file.close();
    // Selects every column because DocumentKey no longer exists under that name, so the query of
    // kFirstColumns would fail here.
    const QList<QStringList> documentsBefore = rows(QStringLiteral("SELECT * FROM Documents"));
    // Compares all statement texts, so a table, trigger or renamed column left over from the
    // failed attempt would be noticed.
    const QList<QStringList> schemaBefore = rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master"));

    // Has to exist before open() is called, to catch what is logged during it.
    LogCapture log;
    const platform::Error error = open();

    EXPECT_EQ(error.domain(), kDatabaseErrorDomain);
    EXPECT_EQ(error.code(), KLDatabaseError::UpgradeError);
    // The error carries SQLite's own result code along with the code of the domain. SQLITE_ERROR
    // is the general code, which a statement naming an unknown column gives.
    EXPECT_EQ(error.userInfo().value(kSQLiteResultCodeKey), SQLITE_ERROR);
    EXPECT_FALSE(log.databaseErrors().isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM Documents")), documentsBefore);
    EXPECT_EQ(rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master")), schemaBefore);
    // The version row is unchanged too, so the library does not pass for an upgraded one.
    EXPECT_EQ(rows("SELECT * FROM KelvanoInfo"), (QList<QStringList> { { "Kelvano 3.2", "4.0", "6.0" } }));
    // The backup was made before the upgrade began.
    EXPECT_NE(fileContent(mPackage.backupPath()), backup);
    EXPECT_EQ(queryRows(mPackage.backupPath(), QStringLiteral("SELECT * FROM Documents")), documentsBefore);
}

TEST_F(KLDatabaseUpgradeTest, TheMergeRecordsItsVersionSoItRunsOnce)
{
    buildFixture(mPackage.databasePath(), QStringLiteral("library-5.0.sql"));

    ASSERT_TRUE(open().isNull());
    EXPECT_EQ(rows("SELECT * FROM KelvanoInfo"), (QList<QStringList> { { "Kelvano 4.0", "5.0", "7.0" } }));
    // The German library collection takes the name and rules of the current list.
    EXPECT_EQ(collections(),
              (QList<QStringList> { { "All Images", "1", "1", "13/0/" }, { "Trash", "2", "1", "10/-1/" }, { "Annotated", "4", "1", "8/-1/" }, { "Screen Recordings", "4", "1", "3/4/" } }));
    ASSERT_TRUE(QFile::exists(mPackage.backupPath()));

    ASSERT_TRUE(database().closeDatabase());
    // With the first backup gone, the file serves as a sign: a second merge would make it again.
    ASSERT_TRUE(QFile::remove(mPackage.backupPath()));
    ASSERT_TRUE(open().isNull());
    EXPECT_FALSE(QFile::exists(mPackage.backupPath()));
    // A merge that ran twice could also show as a collection added a second time.
    EXPECT_EQ(collections().size(), 4);
}

TEST_F(KLDatabaseUpgradeTest, TheKeysOfMergedCollectionsAreStoredWithThem)
{
    // The merge adds a collection to this library, whose counter stands at 4.
    buildFixture(mPackage.databasePath(), QStringLiteral("library-4.0.sql"));
    DatabasePeer peer;
    // Nothing is added after this opening, so the counter read next can only have been stored by
    // the opening itself and not by a later change.
    ASSERT_TRUE(peer.openAndStop(mPackage.path()));
    EXPECT_EQ(rows("SELECT CollectionKeyCount FROM DatabaseInfo"), (QList<QStringList> { { "5" } }));
    EXPECT_EQ(queryRows(mPackage.backupPath(), QStringLiteral("SELECT CollectionKeyCount FROM DatabaseInfo")),
              (QList<QStringList> { { "5" } }));

    ASSERT_TRUE(open().isNull());
    QVariantMap collection { { kCollectionNameKey, QStringLiteral("Made after the merge") }, { kCollectionTypeKey, 8 } };
    EXPECT_EQ(database().addCollectionWithInfo(collection), SQLITE_DONE);
    // The counter stands at 5, so the next key is Collection6. Had the merge left it at 4, the new
    // collection would be given Collection5, a key the merged one already holds.
    EXPECT_EQ(collection.value(kCollectionKey), QStringLiteral("Collection6"));
}

TEST_F(KLDatabaseUpgradeTest, TheIndexesAreAddedWholeEvenWhenAKillCutsTheirStep)
{
    // A library made before the indexes, large enough that building them writes pages.
    ASSERT_TRUE(mPackage.createDatabase());
    ASSERT_TRUE(database().closeDatabase());
    // The recursive query counts from 1 to 20000 and makes one document for each number, with
    // names from "Shot 1" to "Shot 20000". Every document is then put into Collection1, so both
    // indexes have 20000 entries to build.
    runSql(mPackage.databasePath(),
           QStringLiteral("DROP INDEX DocumentsByName; DROP INDEX MembersByCollection; WITH RECURSIVE n(i) AS (SELECT 1 "
                          "UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO Documents (DocumentKey, DocumentName) "
                          "SELECT 'Document' || i, 'Shot ' || i FROM n; INSERT INTO CollectionDocRelation (CollectionKey, "
                          "DocumentKey) SELECT 'Collection1', DocumentKey FROM Documents;"));
    // The name filter leaves out the index SQLite keeps for each text primary key.
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' "
                                           "ORDER BY name");
    // Each query, and the index its plan searches.
    const QList<std::pair<QString, QString>> plans {
        { QStringLiteral("SELECT DocumentKey FROM Documents WHERE DocumentName = 'Shot 7'"), QStringLiteral("DocumentsByName") },
        { QStringLiteral("SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = 'Collection1'"),
          QStringLiteral("MembersByCollection") },
        { QStringLiteral("DELETE FROM CollectionDocRelation WHERE CollectionKey = 'Collection1' AND DocumentKey = 'Document7'"),
          QStringLiteral("MembersByCollection") },
    };
    // Makes sure that the indexes found at the end were built by the opening and did not survive
    // from createDatabase().
    ASSERT_TRUE(rows(indexes).isEmpty());

    DatabasePeer peer;
    ASSERT_TRUE(peer.openKilledInIndexStep(mPackage.path()));
    // The leftover journal proves that the kill came in the middle of a write. No rows() call
    // should be put between this line and open(): SQLite rolls such a journal back when the file
    // is next read, so open() might no longer meet the interrupted state.
    ASSERT_TRUE(QFile::exists(mPackage.databasePath() + QStringLiteral("-journal")));

    ASSERT_TRUE(open().isNull());
    // Gives the single row "ok" only if the file is sound, which includes every index agreeing
    // with its table.
    EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")), (QList<QStringList> { { "ok" } }));
    // Equal counts show that no document was lost, doubled or given another's name.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*), count(DISTINCT DocumentName) FROM Documents")),
              (QList<QStringList> { { "20000", "20000" } }));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM CollectionDocRelation")), (QList<QStringList> { { "20000" } }));
    EXPECT_EQ(rows(indexes), (QList<QStringList> { { "DocumentsByName" }, { "MembersByCollection" } }));
    for (const auto &[query, index] : plans) {
        // EXPLAIN QUERY PLAN only describes the statement, so the DELETE in the list removes
        // nothing.
        const QList<QStringList> plan = rows(QStringLiteral("EXPLAIN QUERY PLAN ") + query);
        ASSERT_EQ(plan.size(), 1) << query.toStdString();
        // Looks for the text from "INDEX " on, so a plan saying "USING COVERING INDEX" is accepted
        // as well as one saying "USING INDEX". A full scan of the table names no index and fails.
        EXPECT_TRUE(plan.at(0).join(u' ').contains(QStringLiteral("INDEX ") + index)) << plan.at(0).join(u' ').toStdString();
    }
}

TEST_F(KLDatabaseUpgradeTest, ACurrentDatabaseIsOnlyPrepared)
{
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    const QList<QStringList> before = collections();
    // Building leaves the new database open, so it is closed first to make open() start from the
    // file.
    ASSERT_TRUE(database().closeDatabase());

    ASSERT_TRUE(open().isNull());
    EXPECT_EQ(collections(), before);
    // The upgrade and the merge both leave a backup, so its absence shows that neither took place.
    EXPECT_FALSE(QFile::exists(mPackage.backupPath()));
    QVariantMap info { { kDocName, QStringLiteral("Prepared") } };
    EXPECT_EQ(database().addDocumentWithInfo(info), SQLITE_DONE);
}

TEST_F(KLDatabaseUpgradeTest, AFileWithoutAVersionRowIsLeftUnprepared)
{
    // A valid SQLite file, but without the KelvanoInfo table that holds the version.
    runSql(mPackage.databasePath(), QStringLiteral("CREATE TABLE Unrelated (x);"));
    const platform::Error error = open();
    EXPECT_EQ(error.code(), KLDatabaseError::NoVersionError);
    // The error does not close the connection, so a caller that gets it still has an open database
    // to deal with.
    EXPECT_FALSE(database().isDatabaseClosed());
}

// A bundle of resources written by the test, for lists the programs do not ship.
class ResourceBundle
{
public:
    // The whole bundle path is replaced, so the list of sort columns, which the tests do not vary,
    // has to be copied in beside the two written ones. The path is set last, when all files are in
    // place.
    ResourceBundle(const QVariantList &predefined, const QVariantMap &localizedNames)
    {
        write(QStringLiteral("PredefinedCollectionsInfo.plist"), predefined);
        write(QStringLiteral("DefaultCollectionsLocalized.plist"), localizedNames);
        QFile::copy(shippedResourcesPath() + QStringLiteral("/KLDatabaseColumnNamesForSort.plist"),
                    mDir.filePath(QStringLiteral("KLDatabaseColumnNamesForSort.plist")));
        platform::Bundle::setMainBundlePath(mDir.path());
    }

private:
    void write(const QString &name, const QVariant &value)
    {
        EXPECT_TRUE(platform::PropertyList::writeFile(mDir.filePath(name), value, platform::PropertyList::Format::Xml)
                        .isNull());
    }

    // The folder is deleted together with this object, so a ResourceBundle has to stay in scope
    // for as long as the test opens or builds libraries.
    QTemporaryDir mDir;
};

// Makes a predefined collection with a single rule that gives a filter but neither option nor
// value. The merge stores the missing option as -1, so filter 13 reads back as "13/-1/".
QVariantMap entry(const QString &name, qint64 type, qint64 filter, std::optional<qint64> marker)
{
    QVariantMap result { { kCollectionNameKey, name }, { kCollectionTypeKey, type }, { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, 1 }, { kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, filter } } } } } } };
    // Without a marker the key is left out altogether, which is not the same as a marker of 0.
    if (marker)
        result.insert(kPredefinedCollectionVersion, *marker);
    return result;
}

TEST_F(KLDatabaseUpgradeTest, TheAirDropCollectionIsNeverAdded)
{
    // The excluded entry stands first, so finding "Annotated" also shows that the rest of the list
    // is still worked through.
    ResourceBundle resources(
        { entry(QStringLiteral("AirDrop_Exports"), 4, 4, 0), entry(QStringLiteral("Annotated"), 4, 8, 0) }, {});
    buildFixture(mPackage.databasePath(), QStringLiteral("library-5.0.sql"));
    ASSERT_TRUE(open().isNull());
    EXPECT_EQ(rows("SELECT CollectionName FROM Collections WHERE CollectionType = 4"),
              (QList<QStringList> { { "Annotated" } }));

    ASSERT_TRUE(database().closeDatabase());
    LibraryPackage fresh;
    // A new library takes its collections from the same list by another path than the merge, so
    // the exclusion is checked there as well.
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(fresh.path()).isNull());
    EXPECT_EQ(queryRows(fresh.databasePath(), QStringLiteral("SELECT CollectionName FROM Collections")),
              (QList<QStringList> { { "Annotated" } }));
}

TEST_F(KLDatabaseUpgradeTest, ALibraryCollectionUnderAnotherLanguagesNameIsFoundByItsTranslation)
{
    // The three names share the translation "Images", and that is where they meet: a stored "Alle
    // Bilder" counts as the listed "All Images", although the names themselves differ.
    ResourceBundle resources({ entry(QStringLiteral("All Images"), 1, 13, 1) },
                             { { QStringLiteral("All Images"), QStringLiteral("Images") },
                               { QStringLiteral("Alle Bilder"), QStringLiteral("Images") },
                               { QStringLiteral("Toutes les images"), QStringLiteral("Images") } });
    buildFixture(mPackage.databasePath(), QStringLiteral("library-5.0.sql"));
    ASSERT_TRUE(open().isNull());
    // There is one library collection and not two, so the stored one was renamed and given the
    // listed rule. Trash is not in this list and stays as it was.
    EXPECT_EQ(collections(),
              (QList<QStringList> { { "All Images", "1", "1", "13/-1/" }, { "Trash", "2", "1", "10/-1/" } }));
}

} // namespace
