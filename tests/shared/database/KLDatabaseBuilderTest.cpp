/*
 * Checks the builder on real files: building from bundles, opening, backing up, restoring,
 * repairing and rebuilding, also with damaged files and with another process holding the database.
 * Some documents have a bundle on disk and others exist only as database rows, so the rows that
 * survive tell whether a database was kept, restored or rebuilt. The shared interface keeps a
 * database open after a build, so the tests close it before they damage, remove or compare files.
 * Most results are read over a separate read-only connection, which sees the file at the path and
 * not what the interface holds.
 */
#include "shared/database/KLDatabaseBuilder.h"
#include "DatabaseTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/database/KLDatabaseBuilderDelegate.h"
#include "shared/database/KLDatabaseError.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include "testsupport/CaseTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace databasetests;

namespace {

// Puts the start, the counts and the finish into one list, so that a single comparison checks
// their number, values and order.
class RecordingDelegate : public KLDatabaseBuilderDelegate
{
public:
    void willStartBuildDatabase(qint64 total) override { events.append(QStringLiteral("start %1").arg(total)); }
    void didFinishBuildDatabaseItems(qint64 count) override { events.append(QString::number(count)); }
    void didFinishBuildDatabase() override { events.append(QStringLiteral("finish")); }

    QStringList events;
};

// Stands in for the organizer's load: the library loads when its collections
// and documents can be read.
bool libraryLoads()
{
    QList<QVariantMap> collections;
    database().loadCollectionsIntoArray(collections);
    QStringList keys;
    database().documentKeysForSmartRules(keys, {}, {});
    // A database the builder makes has seven predefined collections even without documents, so an
    // empty list means they could not be read.
    return !collections.isEmpty();
}

class KLDatabaseBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useShippedResources();
        mBuilder.setDelegate(&mDelegate);
        mBuilder.setLibraryLoader(libraryLoads);
    }

    QList<QStringList> rows(const QString &sql) const { return queryRows(mPackage.databasePath(), sql); }
    // Sorted by name, so that expected lists do not depend on the order of insertion.
    QList<QStringList> documentNames() const
    {
        return rows(QStringLiteral("SELECT DocumentName FROM Documents ORDER BY DocumentName"));
    }
    // A library of many documents, with its backup.
    void buildLibraryWithBackup(int documents)
    {
        // This document has a bundle and survives a rebuild. The ones written below exist only in
        // the database and its backup, so buildLibraryWithBackup(3) gives 4 documents, of which a
        // restore brings back 4 and a rebuild 1.
        mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("From a bundle"), {});
        ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
        QList<QVariantMap> infos;
        for (int i = 0; i < documents; ++i)
            infos.append({ { kDocName, QStringLiteral("Stored %1").arg(i) }, { kDocDescription, QString(100, u'x') } });
        // Written before the backup is made, so the backup holds them too. The long descriptions
        // make the file grow with the number of documents.
        database().writeDocuments(infos);
        // The shared interface still has the database open after this, so a test that touches the
        // files has to close it first.
        ASSERT_TRUE(KLDatabaseBuilder::createDatabaseBackupAtPath(mPackage.path()).isNull());
    }
    // The first 100 bytes are the header of an SQLite file; without it SQLite no longer accepts
    // the file as a database.
    void damageDatabaseHeader() const { damageFile(mPackage.databasePath(), 0, 100); }

    // Destroyed in reverse order: the builder goes before the delegate it points to, and the
    // package, which closes the shared interface and removes the folder, goes last.
    LibraryPackage mPackage;
    RecordingDelegate mDelegate;
    KLDatabaseBuilder mBuilder;
};

TEST_F(KLDatabaseBuilderTest, ANewDatabaseHoldsTheReadableSummariesOfThePackageGiven)
{
    // The library the defaults name is another one; its documents must stay out.
    LibraryPackage configured;
    configured.addBundle(QStringLiteral("Images"), QStringLiteral("Elsewhere"), {});
    // From here the defaults name the other package, so a builder that looked there instead of at
    // its argument would bring in "Elsewhere".
    KLAppInfo::updatePackageLocation(configured.path());

    const QDateTime created(QDate(2021, 6, 1), QTime(14, 0));
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("Alpha"),
                       { { kDocType, 1 }, { kDocCreationDate, created }, { kDocTags, QVariantList { QStringLiteral("Web") } }, { kDocPublishType, QVariantList { 2 } }, { kDocSize, QStringLiteral("{1440, 900}") } });
    // A name with a dot of its own must lose nothing but the bundle's extension, and the missing
    // creation date has to be filled in.
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("Beta.draft"), { { kDocTitle, QStringLiteral("Undated") } });
    mPackage.addBrokenBundle(QStringLiteral("Images"), QStringLiteral("Corrupt"));
    mPackage.addFile(QStringLiteral("Images/notes.txt"));
    mPackage.addBundle(QStringLiteral("Videos"), QStringLiteral("Trip"), { { kDocMediaType, 1 }, { kDocDuration, 12 } });
    // One millisecond earlier than now, to leave the lower bound for the filled-in date a little
    // slack.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);

    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());

    // Images has four entries and Videos one, so the total is 5 and there are five reports. The
    // count repeats 3 once and ends at 4: an entry that does not count still gives a report.
    EXPECT_EQ(mDelegate.events, (QStringList { "start 5", "1", "2", "3", "3", "4", "finish" }));
    EXPECT_EQ(documentNames(), (QList<QStringList> { { "Alpha" }, { "Beta.draft" }, { "Trip" } }));
    // The first bundle gets the first key, its list of tags sets the tagged flag, and the size is
    // stored as the text it was.
    EXPECT_EQ(rows("SELECT DocumentKey, DocumentType, DocumentIsTagged, DocumentSize FROM Documents WHERE "
                   "DocumentName = 'Alpha'"),
              (QList<QStringList> { { "Document1", "1", "1", "{1440, 900}" } }));
    // The publish types go into a table of their own, one row for the single type in the summary.
    EXPECT_EQ(rows("SELECT * FROM Export"), (QList<QStringList> { { "Document1", "2" } }));
    QVariantMap alpha;
    ASSERT_TRUE(database().readDocumentInfo(alpha, QStringLiteral("Document1")));
    EXPECT_EQ(alpha.value(kDocCreationDate).toDateTime(), created);
    QVariantMap beta;
    ASSERT_TRUE(database().readDocumentInfo(beta, QStringLiteral("Document2")));
    // A summary without a date gets the time of the build, so it must lie between the start of the
    // test and now.
    EXPECT_GE(beta.value(kDocCreationDate).toDateTime(), before);
    EXPECT_LE(beta.value(kDocCreationDate).toDateTime(), QDateTime::currentDateTimeUtc());
    // These agree with the seven collections and three stored documents; the unreadable bundle has
    // used up no number.
    EXPECT_EQ(rows("SELECT * FROM DatabaseInfo"), (QList<QStringList> { { "7", "3" } }));
    EXPECT_EQ(rows("SELECT count(*) FROM Collections"), (QList<QStringList> { { "7" } }));
}

TEST_F(KLDatabaseBuilderTest, ARebuildKeepsEveryBundleWhateverKeysTheSummariesHold)
{
    // The package is still empty here, so the bundles added below can come in through the rebuild
    // alone.
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    // Summaries with keys the counter would hand out next, a key two bundles
    // share (a copied bundle), and keys of other forms.
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("A without key"), {});
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("B"), { { kDocumentKey, QStringLiteral("Document1") } });
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("C"), { { kDocumentKey, QStringLiteral("Document7") } });
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("D without key"), {});
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("E copy of B"), { { kDocumentKey, QStringLiteral("Document1") } });
    mPackage.addBundle(QStringLiteral("Videos"), QStringLiteral("F"), { { kDocumentKey, QStringLiteral("Document007") } });
    mPackage.addBundle(QStringLiteral("Videos"), QStringLiteral("G"), { { kDocumentKey, QStringLiteral("Document2") } });

    ASSERT_TRUE(mBuilder.rebuildDatabaseAtPath(mPackage.path()).isNull());

    // B, C, F and G keep the keys they bring. The highest number among them is 7, so A gets 8, D
    // gets 9 and the copy E, whose key B already has, gets 10. A comes first by name and still
    // does not get Document1, so the keys in the summaries count before new ones are given out.
    // Document007 and Document7 are different keys.
    EXPECT_EQ(rows("SELECT DocumentName, DocumentKey FROM Documents ORDER BY DocumentName"),
              (QList<QStringList> { { "A without key", "Document8" }, { "B", "Document1" }, { "C", "Document7" }, { "D without key", "Document9" }, { "E copy of B", "Document10" }, { "F", "Document007" }, { "G", "Document2" } }));
    // The counter stands at the last number given out, so the next one is 11.
    EXPECT_EQ(rows("SELECT DocumentKeyCount FROM DatabaseInfo"), (QList<QStringList> { { "10" } }));
    // The next capture gets a key of its own.
    QVariantMap next { { kDocName, QStringLiteral("Next capture") } };
    // Success is SQLITE_DONE here, not SQLITE_OK. The new key comes back in the map that was
    // passed in.
    EXPECT_EQ(database().addDocumentWithInfo(next), SQLITE_DONE);
    EXPECT_EQ(next.value(kDocumentKey), QStringLiteral("Document11"));
}

TEST_F(KLDatabaseBuilderTest, AnEmptyPackageGetsOnlyThePredefinedCollections)
{
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    // Without entries there is no start report, so a delegate must cope with a finish that has no
    // start before it.
    EXPECT_EQ(mDelegate.events, QStringList { "finish" });
    EXPECT_TRUE(documentNames().isEmpty());
    EXPECT_EQ(rows("SELECT CollectionKey, CollectionName, CollectionType FROM Collections"),
              (QList<QStringList> { { "Collection1", "All Images", "1" }, { "Collection2", "All Videos", "1" }, { "Collection3", "Trash", "2" }, { "Collection4", "Today", "4" }, { "Collection5", "Last 7 Days", "4" }, { "Collection6", "Annotated", "4" }, { "Collection7", "Screen Recordings", "4" } }));
}

TEST_F(KLDatabaseBuilderTest, AnExistingDatabaseIsOpenedNotScanned)
{
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    // Closed so that the second build has to open the file anew.
    ASSERT_TRUE(database().closeDatabase());
    // Added behind the database's back: it would turn up as a document if the existing database
    // were scanned into again.
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("Later"), {});
    mDelegate.events.clear();

    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    // No report at all, not even a finish, when a database is just opened.
    EXPECT_TRUE(mDelegate.events.isEmpty());
    EXPECT_TRUE(documentNames().isEmpty());
    EXPECT_TRUE(libraryLoads());
}

TEST_F(KLDatabaseBuilderTest, APackageWithOnlyABackupWaitsForTheRestore)
{
    buildLibraryWithBackup(3);
    ASSERT_TRUE(database().closeDatabase());
    // The database is gone and the backup remains, as after a restore that was broken off.
    ASSERT_TRUE(QFile::remove(mPackage.databasePath()));

    EXPECT_EQ(mBuilder.buildDatabaseAtPath(mPackage.path()).code(), KLDatabaseError::BackupOnlyError);
    // The refused build must not leave a new, empty database behind, which the next opening would
    // take for the library.
    EXPECT_FALSE(QFile::exists(mPackage.databasePath()));

    EXPECT_TRUE(mBuilder.loadDataFromBackupDatabaseAtPath(mPackage.path()).isNull());
    // One document from the bundle and three stored ones; a rebuild would have given 1.
    EXPECT_EQ(rows("SELECT count(*) FROM Documents"), (QList<QStringList> { { "4" } }));
    // The restore uses the backup up, so a later one needs a new backup.
    EXPECT_FALSE(QFile::exists(mPackage.backupPath()));
}

TEST_F(KLDatabaseBuilderTest, ADamagedDatabaseIsReplacedByItsBackup)
{
    buildLibraryWithBackup(3);
    QVariantMap lost { { kDocName, QStringLiteral("After the backup") } };
    // This document is missing from the backup, so its absence later shows which of the two files
    // the rows come from.
    database().addDocumentWithInfo(lost);
    ASSERT_TRUE(database().closeDatabase());
    damageDatabaseHeader();
    // A journal left from the damaged database. If it stayed beside the restored file, SQLite
    // could take it for that file's own.
    QFile journal(mPackage.databasePath() + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, '\x01'));
    journal.close();

    // The build reports the damage and repairs nothing by itself; the restore is a separate call.
    EXPECT_FALSE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    EXPECT_FALSE(libraryLoads());
    ASSERT_TRUE(mBuilder.loadDataFromBackupDatabaseAtPath(mPackage.path()).isNull());

    // Four and not five: the document added after the backup is lost with the damaged file.
    EXPECT_EQ(rows("SELECT count(*) FROM Documents"), (QList<QStringList> { { "4" } }));
    EXPECT_FALSE(QFile::exists(journal.fileName()));
    // Writes go to the restored file, not to the one it replaced.
    QVariantMap added { { kDocName, QStringLiteral("After the restore") } };
    EXPECT_EQ(database().addDocumentWithInfo(added), SQLITE_DONE);
    // Read through a connection opened by path, so it finds the row only if the interface writes
    // to the file that is there now.
    EXPECT_EQ(rows("SELECT count(*) FROM Documents WHERE DocumentName = 'After the restore'"),
              (QList<QStringList> { { "1" } }));
}

TEST_F(KLDatabaseBuilderTest, WhenTheBackupIsDamagedTooTheDatabaseIsRebuiltFromTheBundles)
{
    buildLibraryWithBackup(3);
    ASSERT_TRUE(database().closeDatabase());
    damageDatabaseHeader();
    damageFile(mPackage.backupPath(), 0, 100);

    // The failed restore has to leave things so that a rebuild can follow at once.
    EXPECT_FALSE(mBuilder.loadDataFromBackupDatabaseAtPath(mPackage.path()).isNull());
    ASSERT_TRUE(mBuilder.rebuildDatabaseAtPath(mPackage.path()).isNull());

    EXPECT_TRUE(libraryLoads());
    // The three stored documents had no bundle and their rows are gone with both files.
    EXPECT_EQ(documentNames(), (QList<QStringList> { { "From a bundle" } }));
}

TEST_F(KLDatabaseBuilderTest, ABackupThatCannotTakeTheDatabasesPlaceLoadsNothing)
{
    buildLibraryWithBackup(3);
    ASSERT_TRUE(database().closeDatabase());
    // A folder where the database was can be neither removed nor replaced.
    ASSERT_TRUE(QFile::remove(mPackage.databasePath()));
    // The entry inside keeps the folder from being empty, and a folder that is not empty cannot be
    // removed or replaced in one step.
    ASSERT_TRUE(QDir().mkpath(mPackage.databasePath() + QStringLiteral("/kept")));
    int loads = 0;
    // Answers success on its first call, so a count of 0 shows that the loader was not asked,
    // rather than that it refused.
    mBuilder.setLibraryLoader([&loads] { return ++loads > 0; });

    EXPECT_EQ(mBuilder.loadDataFromBackupDatabaseAtPath(mPackage.path()).code(), KLDatabaseError::ReplaceError);
    EXPECT_EQ(loads, 0);
    // After the failed replacement the backup is still in its place for another attempt.
    EXPECT_TRUE(QFileInfo(mPackage.backupPath()).isFile());
}

TEST_F(KLDatabaseBuilderTest, ADamagedDatabaseNeverReplacesAGoodBackup)
{
    // 300 descriptions of 100 characters make at least 30000 characters of text, so the middle of
    // the file lies well behind the header.
    buildLibraryWithBackup(300);
    ASSERT_TRUE(database().closeDatabase());
    const QByteArray goodBackup = fileContent(mPackage.backupPath());
    damageFile(mPackage.databasePath(), QFileInfo(mPackage.databasePath()).size() / 2, 600);
    // Makes sure of the premise: the file still opens and answers its version, so the damage shows
    // only when the whole database is checked.
    ASSERT_EQ(rows("SELECT DatabaseVersion FROM KelvanoInfo"), (QList<QStringList> { { "5.0" } }));

    const platform::Error error = KLDatabaseBuilder::createDatabaseBackupAtPath(mPackage.path());

    EXPECT_EQ(error.code(), KLDatabaseError::IntegrityError);
    // Compared byte by byte, so even a backup replaced by an equivalent copy would fail.
    EXPECT_EQ(fileContent(mPackage.backupPath()), goodBackup);
}

// The other program holds the database in a transaction while the builder
// works on it: the builder answers BusyError and leaves database and backup as
// they are, and the other program's commit goes through.
struct BusyCase
{
    // Names the case in the test's name.
    const char *name;
    const char *fixture; // a database of an older version, or a new one when empty
    // With a rollback journal, BEGIN EXCLUSIVE keeps readers out as well, while BEGIN IMMEDIATE
    // still lets them read and blocks other writers.
    const char *begin;
    std::function<platform::Error(KLDatabaseBuilder &, const QString &package)> run;
    // An upgrade copies the database as it is into the backup before it begins.
    bool keepsBackup = true;
};

using KLDatabaseBuilderBusyTest = testsupport::CaseTest<BusyCase, KLDatabaseBuilderTest>;

TEST_P(KLDatabaseBuilderBusyTest, ADatabaseAnotherProgramHoldsIsBusyAndLeftAsItIs)
{
    if (*GetParam().fixture) {
        buildFixture(mPackage.databasePath(), QString::fromUtf8(GetParam().fixture));
        // A table no real library has, so that a backup overwritten by the upgrade can be told
        // from one left alone.
        runSql(mPackage.backupPath(), QStringLiteral("CREATE TABLE Yesterday (x);"));
    } else {
        buildLibraryWithBackup(3);
    }
    ASSERT_TRUE(database().closeDatabase());
    // Taken after the close and before the peer starts, as the state to which the files are
    // compared.
    const QByteArray databaseBefore = fileContent(mPackage.databasePath());
    const QByteArray backupBefore = fileContent(mPackage.backupPath());
    DatabasePeer peer;
    ASSERT_TRUE(peer.holdTransaction(mPackage.databasePath(), QString::fromUtf8(GetParam().begin)));
    // Short, so that the builder gives up soon; the peer holds its transaction until commit() and
    // no wait would succeed.
    ScopedBusyTimeout timeout(std::chrono::milliseconds(200));

    const platform::Error error = GetParam().run(mBuilder, mPackage.path());

    EXPECT_EQ(error.code(), KLDatabaseError::BusyError) << error.localizedDescription().toStdString();
    // The SQLite code behind the error travels in its user info and has to be one that means busy.
    EXPECT_TRUE(KLDatabaseError::isBusy(error.userInfo().value(kSQLiteResultCodeKey).toInt()));
    // Compared before the peer commits, because the commit changes the file.
    EXPECT_EQ(fileContent(mPackage.databasePath()), databaseBefore);
    if (GetParam().keepsBackup)
        EXPECT_EQ(fileContent(mPackage.backupPath()), backupBefore);
    else
        EXPECT_EQ(queryRows(mPackage.backupPath(), QStringLiteral("SELECT DatabaseVersion FROM KelvanoInfo")),
                  (QList<QStringList> { { "4.0" } }));
    // A read lock left on this side could keep the peer from committing, so the connection is
    // closed first.
    ASSERT_TRUE(database().closeDatabase());
    EXPECT_TRUE(peer.commit());
    // The row is found at the package's path, so the peer's commit went into the library's
    // database and not into a file that had been replaced.
    EXPECT_EQ(rows("SELECT count(*) FROM Tags WHERE Tag = 'From the other program'"), (QList<QStringList> { { "1" } }));
}

// Opening a current database works beside a transaction begun with BEGIN IMMEDIATE, so the opening
// case needs BEGIN EXCLUSIVE to be refused. The upgrade, the restore and the rebuild change or
// replace the database and are refused under BEGIN IMMEDIATE already.
INSTANTIATE_TEST_SUITE_P(Operations, KLDatabaseBuilderBusyTest,
                         ::testing::Values(
                             BusyCase { "OpenWhileItCommits", "", "BEGIN EXCLUSIVE",
                                        [](KLDatabaseBuilder &builder, const QString &package) { return builder.buildDatabaseAtPath(package); } },
                             BusyCase { "UpgradeWhileItWrites", "library-4.0.sql", "BEGIN IMMEDIATE",
                                        [](KLDatabaseBuilder &builder, const QString &package) { return builder.buildDatabaseAtPath(package); }, false },
                             BusyCase { "RestoreWhileItWrites", "", "BEGIN IMMEDIATE",
                                        [](KLDatabaseBuilder &builder, const QString &package) {
                                            return builder.loadDataFromBackupDatabaseAtPath(package);
                                        } },
                             BusyCase { "RepairWhileItCommits", "", "BEGIN EXCLUSIVE",
                                        [](KLDatabaseBuilder &builder, const QString &package) { return builder.repairDatabaseAtPath(package); } },
                             BusyCase { "RebuildWhileItWrites", "", "BEGIN IMMEDIATE",
                                        [](KLDatabaseBuilder &builder, const QString &package) { return builder.rebuildDatabaseAtPath(package); } },
                             BusyCase { "BackupWhileItCommits", "", "BEGIN EXCLUSIVE",
                                        [](KLDatabaseBuilder &, const QString &package) {
                                            return KLDatabaseBuilder::createDatabaseBackupAtPath(package);
                                        } }),
                         testsupport::CaseName());

TEST_F(KLDatabaseBuilderTest, ALibraryThatDidNotLoadWhileAnotherProgramHeldItIsOpenedAgainNotRestored)
{
    buildLibraryWithBackup(3);
    QVariantMap afterBackup { { kDocName, QStringLiteral("After the backup") } };
    // Stored after the backup was made, so it would be lost if the repair restored the backup.
    ASSERT_EQ(database().addDocumentWithInfo(afterBackup), SQLITE_DONE);
    ASSERT_TRUE(database().closeDatabase());
    DatabasePeer peer;
    // The peer commits by itself after 1.5 seconds. The open with a timeout of 100 milliseconds
    // gives up within that time, and the repair with its 20 seconds outlasts it.
    ASSERT_TRUE(peer.holdTransactionFor(mPackage.databasePath(), QStringLiteral("BEGIN EXCLUSIVE"),
                                        std::chrono::milliseconds(1500)));
    {
        // The launch's open gives up while the other program writes ...
        ScopedBusyTimeout impatient(std::chrono::milliseconds(100));
        ASSERT_EQ(mBuilder.buildDatabaseAtPath(mPackage.path()).code(), KLDatabaseError::BusyError);
        // Part of the premise: the library has to be unloaded here, as it is when a launch turns
        // to the repair.
        ASSERT_FALSE(libraryLoads());
    }
    // ... and the repair waits until it has committed.
    ScopedBusyTimeout patient(std::chrono::seconds(20));
    // The database itself is whole, so once the lock is gone opening it is all the repair needs to
    // do.
    EXPECT_TRUE(mBuilder.repairDatabaseAtPath(mPackage.path()).isNull());

    // Also confirms that the peer's commit succeeded while the repair was waiting for it.
    EXPECT_TRUE(peer.finished());
    EXPECT_TRUE(libraryLoads());
    EXPECT_EQ(rows("SELECT count(*) FROM Documents WHERE DocumentName = 'After the backup'"),
              (QList<QStringList> { { "1" } }));
    EXPECT_EQ(rows("SELECT count(*) FROM Tags WHERE Tag = 'From the other program'"), (QList<QStringList> { { "1" } }));
    // A restore would have used the backup up, so its presence is further proof that none took
    // place.
    EXPECT_TRUE(QFileInfo(mPackage.backupPath()).isFile());
    QVariantMap added { { kDocName, QStringLiteral("After the repair") } };
    EXPECT_EQ(database().addDocumentWithInfo(added), SQLITE_DONE);
}

TEST_F(KLDatabaseBuilderTest, TheRepairRestoresADamagedDatabaseAndRebuildsWhenTheBackupIsDamagedToo)
{
    // Each round makes a package of its own; its destructor closes the shared interface before the
    // next round begins.
    for (const bool backupDamaged : { false, true }) {
        SCOPED_TRACE(backupDamaged ? "backup damaged" : "backup whole");
        LibraryPackage package;
        package.addBundle(QStringLiteral("Images"), QStringLiteral("From a bundle"), {});
        ASSERT_TRUE(mBuilder.buildDatabaseAtPath(package.path()).isNull());
        QVariantMap stored { { kDocName, QStringLiteral("Stored") } };
        // Stored without a bundle, so it comes back from the backup but not from a rebuild.
        database().addDocumentWithInfo(stored);
        ASSERT_TRUE(KLDatabaseBuilder::createDatabaseBackupAtPath(package.path()).isNull());
        ASSERT_TRUE(database().closeDatabase());
        damageFile(package.databasePath(), 0, 100);
        if (backupDamaged)
            damageFile(package.backupPath(), 0, 100);

        // The same answer in both rounds, since the examination is about the database and not
        // about its backup.
        EXPECT_EQ(KLDatabaseBuilder::examineDatabaseAtPath(package.path()).code(), KLDatabaseError::IntegrityError);
        EXPECT_TRUE(mBuilder.repairDatabaseAtPath(package.path()).isNull());

        EXPECT_TRUE(libraryLoads());
        const QList<QStringList> names = queryRows(package.databasePath(), QStringLiteral("SELECT DocumentName FROM Documents ORDER BY DocumentName"));
        // With a whole backup both documents return; with a damaged one just the document that has
        // a bundle.
        const QList<QStringList> expected = backupDamaged ? QList<QStringList> { { "From a bundle" } }
                                                          : QList<QStringList> { { "From a bundle" }, { "Stored" } };
        EXPECT_EQ(names, expected);
        ASSERT_TRUE(database().closeDatabase());
    }
}

TEST_F(KLDatabaseBuilderTest, WhileAnotherProgramWritesTheDatabaseOpensAsUsual)
{
    buildLibraryWithBackup(3);
    ASSERT_TRUE(database().closeDatabase());
    DatabasePeer peer;
    // This transaction blocks writers but not readers, so an open that wrote to a current database
    // would fail here.
    ASSERT_TRUE(peer.holdTransaction(mPackage.databasePath(), QStringLiteral("BEGIN IMMEDIATE")));

    EXPECT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    EXPECT_TRUE(libraryLoads());
    // The shared interface still has the database open, so the commit succeeds only if no read
    // lock was left after the load.
    EXPECT_TRUE(peer.commit());
}

struct UmaskCase
{
    mode_t umask;
    mode_t folder;
    mode_t file;
};

// GoogleTest finds this overload by the argument's type and uses it to print the case, in octal as
// masks are usually written.
void PrintTo(const UmaskCase &umaskCase, std::ostream *out)
{
    *out << "umask " << std::oct << umaskCase.umask;
}

class KLDatabaseBuilderUmaskTest : public testsupport::CaseTest<UmaskCase, KLDatabaseBuilderTest>
{
protected:
    // The mask belongs to the whole process, so without this it would carry over into the tests
    // that run next.
    void TearDown() override { ::umask(mSavedUmask); }
    // umask() sets the new mask and returns the old one, so this initializer does both. It runs
    // after the base class is constructed, so the package folder was still made under the old
    // mask.
    mode_t mSavedUmask = ::umask(GetParam().umask);
};

mode_t modeOf(const QString &path)
{
    struct stat status
    {
    };
    // If stat() fails, the zeroed structure gives mode 0 beside the recorded failure.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    // Keeps the permission bits and drops the file type, so 0100644 becomes 0644.
    return status.st_mode & 0777;
}

TEST_P(KLDatabaseBuilderUmaskTest, FoldersAndFilesKeepTheUsersUmask)
{
    // 0750 is the result of neither mask, so the check below notices if the builder changes the
    // package folder's own permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(mPackage.path()).constData(), 0750), 0);
    buildLibraryWithBackup(1);

    EXPECT_EQ(modeOf(mPackage.path()), mode_t(0750));
    EXPECT_EQ(modeOf(KLDatabaseBuilder::databaseFolderPath(mPackage.path())), GetParam().folder);
    EXPECT_EQ(modeOf(mPackage.databasePath()), GetParam().file);
    // The backup has to be as private as the database, since it holds the same data.
    EXPECT_EQ(modeOf(mPackage.backupPath()), GetParam().file);
}

// Mask 022 takes writing from group and others: 0777 becomes 0755 for folders and 0666 becomes
// 0644 for files. Mask 077 takes everything from them, which leaves 0700 and 0600.
INSTANTIATE_TEST_SUITE_P(Umasks, KLDatabaseBuilderUmaskTest,
                         ::testing::Values(UmaskCase { 022, 0755, 0644 }, UmaskCase { 077, 0700, 0600 }));

TEST_F(KLDatabaseBuilderTest, TheDatabaseOfTheEarlierLayoutMovesIntoANewPackage)
{
    const QString earlier
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Kelvano");
    // The earlier database lies outside the package, in a folder of the generic data location, and
    // bears the name of a backup file.
    buildFixture(earlier + QStringLiteral("/") + KLAppInfo::databaseBackupFileName(), QStringLiteral("library-5.0.sql"));

    // Has to come before the build, which then finds a database in the package and opens it
    // instead of making a new one.
    KLDatabaseBuilder::copyDatabaseToPath(mPackage.path());
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    // The package has no bundles, so this document can only come from the fixture.
    EXPECT_EQ(documentNames(), (QList<QStringList> { { "Shot" } }));
}

TEST_F(KLDatabaseBuilderTest, WithoutAnEarlierDatabaseANewOneIsBuilt)
{
    mPackage.addBundle(QStringLiteral("Images"), QStringLiteral("Fresh"), {});
    KLDatabaseBuilder::copyDatabaseToPath(mPackage.path());
    // Holds as long as the generic data location has no earlier database. Nothing may be left in
    // the folder, or the build would not start a new database from the bundles.
    EXPECT_TRUE(QDir(KLDatabaseBuilder::databaseFolderPath(mPackage.path())).isEmpty());
    ASSERT_TRUE(mBuilder.buildDatabaseAtPath(mPackage.path()).isNull());
    EXPECT_EQ(documentNames(), (QList<QStringList> { { "Fresh" } }));
}

} // namespace
