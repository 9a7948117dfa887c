/*
 * Runs the SQLite layer of a document library through the object that database() returns, then
 * checks what it left behind by reading the tables with plain SQL. The tests lean on three pieces
 * of state: key counters held in memory, their stored copy in DatabaseInfo, and the change counter
 * read through persistentId(). Opening a database has to be followed by
 * prepareDatabaseForReadAndWrite() before keys are drawn, because the counters then match that
 * file. Later tests bring in threads, a second program and further SQLite connections, to pin how
 * calls behave when keys collide or locks are held.
 */
#include "shared/database/KLDatabaseInterface.h"
#include "DatabaseTestSupport.h"
#include "shared/database/KLDatabaseKeys.h"

#include "testsupport/CaseTest.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

using namespace databasetests;

namespace {

// Adds a shorthand for storing a document to the fixture with a new database. The helper is
// static, as database() is, so it needs no fixture instance.
class KLDatabaseInterfaceTest : public NewDatabaseTest
{
protected:
    // Takes the map by value because addDocumentWithInfo writes the key into it. The caller's map
    // stays as it was, and the key comes back as the result, which may differ from a key passed
    // in.
    static QString addDocument(QVariantMap info)
    {
        EXPECT_EQ(database().addDocumentWithInfo(info), SQLITE_DONE);
        return info.value(kDocumentKey).toString();
    }
};

TEST_F(KLDatabaseInterfaceTest, AbsentFactsAreStoredWithTheirDefaultsAndTheNewKeyIsHandedBack)
{
    QVariantMap info { { kDocName, QStringLiteral("Shot") } };
    ASSERT_EQ(database().addDocumentWithInfo(info), SQLITE_DONE);
    EXPECT_EQ(info.value(kDocumentKey), QStringLiteral("Document1"));
    // Absent facts do not share one default: the document counts as annotated (1), the duration is
    // -1, the creation date is NULL, and the other texts apart from the format are empty strings.
    EXPECT_EQ(rows("SELECT DocumentType, DocumentIsInTrash, DocumentCreationDate, DocumentIsAnnotated, "
                   "DocumentDescription, DocumentURL, DocumentIsTagged, DocumentTitle, DocumentSize, "
                   "DocumentDuration, MovieName, DocumentDurationString, DocumentFormat FROM Documents"),
              (QList<QStringList> { { "0", "0", "<null>", "1", "", "", "0", "", "", "-1", "", "", "kelvano" } }));
    // Adding the document also raised the stored DocumentKeyCount to 1, so a later session goes on
    // from there.
    EXPECT_EQ(rows("SELECT * FROM DatabaseInfo"), (QList<QStringList> { { "0", "1" } }));
}

TEST_F(KLDatabaseInterfaceTest, ADocumentReadsBackAsItWasWritten)
{
    const QDateTime created(QDate(2024, 2, 29), QTime(12, 34, 56, 789));
    // Covers the facts a document can carry in one map. The quotes, semicolons, percent sign and
    // non-Latin text must come back unchanged, which holds only while values reach SQLite as data
    // and not as part of the statement.
    const QVariantMap written { { kDocName, QStringLiteral("Trip") }, { kDocType, 4 }, { kDocumentStateKey, 1 }, { kDocCreationDate, created }, { kDocumentIsAnnotatedKey, false }, { kDocDescription, QStringLiteral("Notes; DROP TABLE Documents; --") }, { kDocURL, QStringLiteral("https://example.com/?q='x'") }, { kDocMediaType, 1 }, { kDocTitle, QStringLiteral("Ферма 旅行") }, { kDocSize, QStringLiteral("{1920, 1080}") }, { kDocDuration, 12 }, { kMovieName, QStringLiteral("Trip.mov") }, { kDocumentDurationStringKey, QStringLiteral("00:12") }, { kDocFormat, QStringLiteral("pixmosa") }, { kDocTags, QStringList { QStringLiteral("Travel"), QStringLiteral("100%_sure") } }, { kDocPublishType, QVariantList { 4, 11 } }, { kDocUploadURL, QVariantMap { { QStringLiteral("4"), QStringLiteral("https://video.example/trip") } } } };
    const QString key = addDocument(written);

    QVariantMap read;
    ASSERT_TRUE(database().readDocumentInfo(read, key));
    QVariantMap expected = written;
    expected.insert(kDocumentKey, key);
    // QDateTime compares by the moment it stands for, so the check gives the same answer in
    // whatever time zone the test runs.
    expected.insert(kDocCreationDate, created.toUTC());
    // The flag is a number in the table, so false is read back as 0.
    expected.insert(kDocumentIsAnnotatedKey, 0);
    EXPECT_EQ(read, expected);
}

TEST_F(KLDatabaseInterfaceTest, AMissingDocumentReadsAsNoneWithoutALog)
{
    // Set up before the read, so that an error logged during it would be caught. A document that
    // is not there is an ordinary answer: the call returns false and leaves the map empty.
    LogCapture log;
    QVariantMap info;
    EXPECT_FALSE(database().readDocumentInfo(info, QStringLiteral("Document404")));
    EXPECT_TRUE(info.isEmpty());
    EXPECT_TRUE(log.databaseErrors().isEmpty());
}

TEST_F(KLDatabaseInterfaceTest, TagsAreReadOnlyForDocumentsMarkedTagged)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("Untagged") } });
    // writeTags adds rows to Tags but leaves DocumentIsTagged at 0, and readDocumentInfo goes by
    // that flag. The row therefore exists without showing up in the document.
    database().writeTags({ QStringLiteral("Stray") }, key);

    QVariantMap info;
    ASSERT_TRUE(database().readDocumentInfo(info, key));
    EXPECT_FALSE(info.contains(kDocTags));

    // Unlike writeTags, this call sets the flag as well and replaces the rows already there, so
    // "Stray" is gone from the list read next.
    EXPECT_EQ(database().updateDocumentTags({ QStringLiteral("Red"), QStringLiteral("Blue") }, key), SQLITE_DONE);
    ASSERT_TRUE(database().readDocumentInfo(info, key));
    EXPECT_EQ(info.value(kDocTags), (QStringList { QStringLiteral("Red"), QStringLiteral("Blue") }));

    // An empty list removes the tags and clears the flag, which keeps the flag and the rows in
    // step.
    EXPECT_EQ(database().updateDocumentTags({}, key), SQLITE_DONE);
    EXPECT_TRUE(rows("SELECT * FROM Tags").isEmpty());
    EXPECT_EQ(rows("SELECT DocumentIsTagged FROM Documents"), (QList<QStringList> { { "0" } }));
    EXPECT_EQ(database().readAllTags(), QStringList());
}

TEST_F(KLDatabaseInterfaceTest, ShareRecordsAddUpUntilReplaced)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("Shared") } });
    // writeExports only appends and does not look for duplicates: writing type 2 twice leaves two
    // rows.
    database().writeExports({ 2 }, key);
    database().writeExports({ 2 }, key);
    EXPECT_EQ(rows("SELECT PublishType FROM Export"), (QList<QStringList> { { "2" }, { "2" } }));

    // The update drops the earlier records first, so the result is 5 and 9 and not 2, 2, 5, 9.
    database().updateDocumentPublishType({ 5, 9 }, key);
    QVariantList publishTypes;
    database().readExportsIntoArray(publishTypes, key);
    EXPECT_EQ(publishTypes, (QVariantList { 5, 9 }));
}

TEST_F(KLDatabaseInterfaceTest, UploadAddressesWithoutSiteOrAddressAreNotRead)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("Uploaded") } });
    // Of the three entries, one has an empty address and one an empty site. Only the entry for
    // site "1" has both, so it alone is read back.
    database().updateDocumentUploadURL({ { QStringLiteral("1"), QStringLiteral("https://a.example") },
                                         { QStringLiteral("2"), QStringLiteral("") },
                                         { QStringLiteral(""), QStringLiteral("https://b.example") } },
                                       key);
    QVariantMap urls;
    database().readUploadURLsIntoDictionary(urls, key);
    EXPECT_EQ(urls, (QVariantMap { { QStringLiteral("1"), QStringLiteral("https://a.example") } }));
}

TEST_F(KLDatabaseInterfaceTest, UnlistedNamesAreThoseNoRowCarriesInTheOrderGiven)
{
    // The second name holds quotes, a backslash and Chinese characters, to show that names are
    // matched as they are, with no escaping left in or taken out.
    for (const QString &name : { QStringLiteral("Shot"), QStringLiteral("Say \"cheese\" \\ 旅行"), QStringLiteral("shot 2") })
        addDocument({ { kDocName, name } });
    // This row has no name. A name of NULL needs care in SQL, where NOT IN over a set that holds
    // NULL is never true and would make each name asked about seem listed.
    runSql(mPackage.databasePath(), QStringLiteral("INSERT INTO Documents (DocumentKey) VALUES ('Unnamed')"));

    // Matching is exact: "SHOT" is not "Shot", and the start of a longer name is no match. The
    // empty string counts as unlisted too, because the unnamed row does not carry it.
    EXPECT_EQ(database().unlistedDocumentNames({ QStringLiteral("Trip"), QStringLiteral("Shot"), QStringLiteral("Say \"cheese\" \\ 旅行"),
                                                 QStringLiteral("SHOT"), QStringLiteral("shot 2"), QStringLiteral(""),
                                                 QStringLiteral("Say \"cheese\"") }),
              (QStringList { QStringLiteral("Trip"), QStringLiteral("SHOT"), QStringLiteral(""), QStringLiteral("Say \"cheese\"") }));
    EXPECT_TRUE(database().unlistedDocumentNames({}).isEmpty());
}

TEST_F(KLDatabaseInterfaceTest, AKeyInUseAddsNothingToTheDocumentThatHasIt)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("First") }, { kDocPublishType, QVariantList { 1 } } });
    // Share records and tags are tied to a document by its key alone. If they were kept after the
    // row itself was refused, type 8 and the tag "Clash" would end up on the first document.
    QVariantMap clash { { kDocumentKey, key }, { kDocName, QStringLiteral("Second") }, { kDocPublishType, QVariantList { 8 } }, { kDocTags, QStringList { QStringLiteral("Clash") } } };

    EXPECT_EQ(database().writeDocument(clash), SQLITE_CONSTRAINT);
    EXPECT_EQ(rows("SELECT PublishType FROM Export"), (QList<QStringList> { { "1" } }));
    EXPECT_TRUE(rows("SELECT * FROM Tags").isEmpty());
}

TEST_F(KLDatabaseInterfaceTest, CollectionRulesReadBackWithoutAbsentOptionsAndValues)
{
    // Three shapes of rule: a filter alone, one with option and value, and one whose option is 0
    // and whose value is empty. The last tells a real 0 from an absent option.
    const QVariantList rules { QVariantMap { { kSmartFilterKey, 10 } },
                               QVariantMap { { kSmartFilterKey, 0 }, { kSmartOptionKey, 4 }, { kSmartValueKey, QStringLiteral("It's") } },
                               QVariantMap { { kSmartFilterKey, 1 }, { kSmartOptionKey, 0 }, { kSmartValueKey, QStringLiteral("") } } };
    QList<QVariantMap> collections {
        { { kCollectionNameKey, QStringLiteral("Bob's rules") }, { kCollectionTypeKey, 4 }, { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, 2 }, { kSmartFilterListKey, rules } } } },
        { { kCollectionNameKey, QStringLiteral("Plain") }, { kCollectionTypeKey, 8 } },
    };
    database().writeCollections(collections);
    // writeCollections puts each new key into the caller's map, which is why the list is not
    // const.
    EXPECT_EQ(collections.at(0).value(kCollectionKey), QStringLiteral("Collection1"));
    // An absent option is stored as -1 and an absent value as NULL, while an empty value is stored
    // as an empty string.
    EXPECT_EQ(rows("SELECT SmartFilter, SmartFilterOption, SmartFilterValue FROM SmartRules"),
              (QList<QStringList> { { "10", "-1", "<null>" }, { "0", "4", "It's" }, { "1", "0", "" } }));

    QList<QVariantMap> loaded;
    database().loadCollectionsIntoArray(loaded);
    // Reading is not a full mirror of writing. The -1 and the NULL turn back into missing entries,
    // but so does the empty value of the third rule; its option 0 stays.
    const QVariantList expectedRules { QVariantMap { { kSmartFilterKey, 10 } },
                                       QVariantMap { { kSmartFilterKey, 0 }, { kSmartOptionKey, 4 }, { kSmartValueKey, QStringLiteral("It's") } },
                                       QVariantMap { { kSmartFilterKey, 1 }, { kSmartOptionKey, 0 } } };
    const QList<QVariantMap> expected {
        { { kCollectionKey, QStringLiteral("Collection1") }, { kCollectionNameKey, QStringLiteral("Bob's rules") }, { kCollectionTypeKey, 4 }, { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, 2 }, { kSmartFilterListKey, expectedRules } } } },
        { { kCollectionKey, QStringLiteral("Collection2") }, { kCollectionNameKey, QStringLiteral("Plain") }, { kCollectionTypeKey, 8 } },
    };
    EXPECT_EQ(loaded, expected);
    // The lookup needs both name and type to match. The right name with type 8 yields a null
    // string.
    EXPECT_EQ(database().collectionKeyForCollectionWithName(QStringLiteral("Bob's rules"), 4), QStringLiteral("Collection1"));
    EXPECT_TRUE(database().collectionKeyForCollectionWithName(QStringLiteral("Bob's rules"), 8).isNull());
}

TEST_F(KLDatabaseInterfaceTest, ASmartCollectionUpdateReplacesNameSelectionAndRules)
{
    QVariantMap info { { kCollectionNameKey, QStringLiteral("Old") }, { kCollectionTypeKey, 4 }, { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, 0 }, { kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, 8 } } } } } } };
    database().addCollectionWithInfo(info);
    // Carries no collection type: the update is given just the name, the selection and the rules.
    const QVariantMap changed { { kCollectionNameKey, QStringLiteral("New") },
                                { kSmartRulesKey,
                                  QVariantMap { { kSmartFilterSelectionKey, 1 },
                                                { kSmartFilterListKey,
                                                  QVariantList { QVariantMap { { kSmartFilterKey, 13 }, { kSmartOptionKey, 1 } },
                                                                 QVariantMap { { kSmartFilterKey, 9 } } } } } } };

    EXPECT_EQ(database().updateSmartCollectionWithInfo(changed, QStringLiteral("Collection1")), SQLITE_DONE);
    EXPECT_EQ(rows("SELECT CollectionName, SmartFilterSelection FROM Collections"), (QList<QStringList> { { "New", "1" } }));
    // The earlier rule with filter 8 is gone and the new ones keep their order. The second has no
    // option, hence the -1.
    EXPECT_EQ(rows("SELECT SmartFilter, SmartFilterOption FROM SmartRules"),
              (QList<QStringList> { { "13", "1" }, { "9", "-1" } }));
}

// One operation together with the answer to whether it must raise the change counter.
struct CounterCase
{
    const char *name;
    // Gets the key of a document that is already stored; operations that need no document ignore
    // it.
    std::function<void(KLDatabaseInterface &, const QString &key)> run;
    bool raises;
};

using KLDatabaseChangeCounterTest = testsupport::CaseTest<CounterCase, KLDatabaseInterfaceTest>;

// Pins the exact step of the counter. A call that touches several tables or several documents
// still counts as one change, so a rise by two fails just as a missing one does.
TEST_P(KLDatabaseChangeCounterTest, RisesForChangesThatSmartCollectionsSee)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("Counted") } });
    // Read after the document is added, because adding it raises the counter too.
    const qint32 before = database().persistentId();
    GetParam().run(database(), key);
    EXPECT_EQ(database().persistentId(), before + (GetParam().raises ? 1 : 0));
}

// The counter follows the call and not its effect: deleting an empty list raises it, and trashing
// the same key twice in one call raises it once. Replacing members, bulk writes and renaming a
// collection leave it alone, so code that watches persistentId() does not notice those.
INSTANTIATE_TEST_SUITE_P(Operations, KLDatabaseChangeCounterTest,
                         ::testing::Values(
                             CounterCase { "add document",
                                           [](KLDatabaseInterface &db, const QString &) {
                                               // A named map is needed, as addDocumentWithInfo
                                               // writes the new key back into its argument.
                                               QVariantMap more { { kDocName, QStringLiteral("More") } };
                                               db.addDocumentWithInfo(more);
                                           },
                                           true },
                             CounterCase { "delete no documents", [](KLDatabaseInterface &db, const QString &) { db.deleteDocuments({}); },
                                           true },
                             CounterCase { "trash several",
                                           [](KLDatabaseInterface &db, const QString &key) { db.writeDocumentState(1, QStringList { key, key }); },
                                           true },
                             CounterCase { "add members",
                                           [](KLDatabaseInterface &db, const QString &key) { db.addDocumentKeys({ key }, QStringLiteral("Collection1")); },
                                           true },
                             CounterCase { "tags",
                                           [](KLDatabaseInterface &db, const QString &key) { db.updateDocumentTags({ QStringLiteral("A") }, key); },
                                           true },
                             CounterCase { "share records",
                                           [](KLDatabaseInterface &db, const QString &key) { db.updateDocumentPublishType({ 1 }, key); }, true },
                             CounterCase { "upload addresses",
                                           [](KLDatabaseInterface &db, const QString &key) {
                                               db.updateDocumentUploadURL({ { QStringLiteral("1"), QStringLiteral("u") } }, key);
                                           },
                                           true },
                             CounterCase { "annotation state",
                                           [](KLDatabaseInterface &db, const QString &key) { db.updateDocumentAnnotationState(false, key); }, true },
                             CounterCase { "creation date",
                                           [](KLDatabaseInterface &db, const QString &key) {
                                               db.updateDocumentCreationDate(QDateTime::currentDateTimeUtc(), key);
                                           },
                                           true },
                             CounterCase { "replace members",
                                           [](KLDatabaseInterface &db, const QString &key) { db.writeDocumentKeys({ key }, QStringLiteral("Collection1")); },
                                           false },
                             CounterCase { "bulk write",
                                           [](KLDatabaseInterface &db, const QString &) {
                                               // Adds a document just as the first case does, but
                                               // through the bulk call, which leaves the counter to
                                               // its caller.
                                               QList<QVariantMap> infos { { { kDocName, QStringLiteral("Bulk") } } };
                                               db.writeDocuments(infos);
                                           },
                                           false },
                             CounterCase { "collection name",
                                           [](KLDatabaseInterface &db, const QString &) {
                                               db.updateCollectionName(QStringLiteral("N"), QStringLiteral("Collection1"));
                                           },
                                           false },
                             CounterCase { "read", [](KLDatabaseInterface &db, const QString &key) {
                                              QVariantMap read;
                                              db.readDocumentInfo(read, key);
                                          },
                                           false }),
                         testsupport::CaseName());

TEST_F(KLDatabaseInterfaceTest, DeletingNoDocumentsSucceeds)
{
    // Nothing to do is reported as SQLITE_DONE, the same code as real work, so callers need no
    // special case for an empty selection.
    EXPECT_EQ(database().deleteDocuments({}), SQLITE_DONE);
    EXPECT_EQ(database().writeDocumentState(1, QStringList()), SQLITE_DONE);
}

// Eight threads use the one shared interface at once, each adding 25 documents and titling them.
// Duplicate keys would shrink the set below 200, and lost increments would leave the counter
// short.
TEST_F(KLDatabaseInterfaceTest, ConcurrentCallersCountEveryChangeAndShareNoKey)
{
    constexpr int kThreads = 8;
    constexpr int kDocumentsPerThread = 25;
    const qint32 before = database().persistentId();
    std::vector<std::thread> threads;
    // Given its full size up front, so that each thread appends to its own inner list and none
    // resizes the outer one.
    QList<QStringList> keysByThread(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &keysByThread] {
            for (int i = 0; i < kDocumentsPerThread; ++i) {
                QVariantMap info { { kDocName, QStringLiteral("T%1-%2").arg(t).arg(i) } };
                if (database().addDocumentWithInfo(info) == SQLITE_DONE)
                    keysByThread[t].append(info.value(kDocumentKey).toString());
                // A second counted change for each document, which is where the factor 2 in the
                // counter check comes from: 2 * 8 * 25 = 400.
                database().updateDocumentTitle(QStringLiteral("Title"), info.value(kDocumentKey).toString());
            }
        });
    }
    // The lists and the counter are read only after the threads have ended.
    for (std::thread &thread : threads)
        thread.join();

    QSet<QString> keys;
    for (const QStringList &list : keysByThread)
        keys.unite(QSet<QString>(list.cbegin(), list.cend()));
    EXPECT_EQ(keys.size(), kThreads * kDocumentsPerThread);
    EXPECT_EQ(database().persistentId(), before + 2 * kThreads * kDocumentsPerThread);
    EXPECT_EQ(rows("SELECT count(*) FROM Documents WHERE DocumentTitle = 'Title'"),
              (QList<QStringList> { { QString::number(kThreads * kDocumentsPerThread) } }));
}

TEST_F(KLDatabaseInterfaceTest, TwoProgramsOnOneLibraryNeverHandOutOneDocumentKeyTwice)
{
    // Both programs have the library open, with the same counters in memory,
    // before either adds a document.
    constexpr int kDocuments = 150;
    // Two writers on one file keep meeting each other's locks. A generous timeout lets them wait
    // their turn, so that a busy error does not stand in for the key clash being tested.
    const ScopedBusyTimeout patient(std::chrono::seconds(20));
    DatabasePeer peer;
    // The peer opens the library before our loop draws its first key, so both sides start from the
    // same stored count.
    ASSERT_TRUE(peer.openToAddDocuments(mPackage.path(), kDocuments));
    peer.addDocuments();
    QStringList ours;
    for (int i = 0; i < kDocuments; ++i)
        ours.append(addDocument({ { kDocName, QStringLiteral("Ours %1").arg(i) } }));
    const QStringList theirs = peer.keys();
    ASSERT_EQ(theirs.size(), kDocuments);

    QSet<QString> keys(ours.cbegin(), ours.cend());
    keys.unite(QSet<QString>(theirs.cbegin(), theirs.cend()));
    EXPECT_EQ(keys.size(), 2 * kDocuments);
    // 150 documents from each side make 300 rows. Equal counts for distinct keys and for rows show
    // that no key was used twice.
    EXPECT_EQ(rows("SELECT count(DISTINCT DocumentKey), count(*) FROM Documents"),
              (QList<QStringList> { { QString::number(2 * kDocuments), QString::number(2 * kDocuments) } }));
    // The stored counter must take in both programs' keys. Had either side written back just its
    // own count, it would end below 300.
    EXPECT_EQ(rows("SELECT DocumentKeyCount FROM DatabaseInfo"),
              (QList<QStringList> { { QString::number(2 * kDocuments) } }));
}

TEST_F(KLDatabaseInterfaceTest, TheStoredMembersOfACollectionBecomeTheListWritten)
{
    QStringList keys;
    for (int i = 0; i < 5; ++i)
        keys.append(addDocument({ { kDocName, QStringLiteral("Member %1").arg(i) } }));
    const QString collection = QStringLiteral("Collection1");
    // Sorted by key, so the check is about which members are stored and not about the order they
    // were written in; asRows sorts the expected list to match.
    const auto members = [&] {
        return rows(QStringLiteral("SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = '%1' ORDER BY DocumentKey")
                        .arg(collection));
    };
    const auto asRows = [](QStringList list) {
        list.sort();
        QList<QStringList> result;
        for (const QString &key : list)
            result.append({ key });
        return result;
    };
    // Each list follows on the one before. Going from 0, 1, 2 to 1, 2, 3 has to drop one member,
    // keep two and add one; then come a full exchange, an empty list and a start from nothing.
    const QList<QStringList> lists { { keys[0], keys[1], keys[2] }, { keys[1], keys[2], keys[3] }, { keys[4] }, {}, { keys[0], keys[4] } };
    for (const QStringList &list : lists) {
        database().writeDocumentKeys(list, collection);
        EXPECT_EQ(members(), asRows(list));
    }
}

TEST_F(KLDatabaseInterfaceTest, AKeyHandedOutHereThatTheOtherProgramStoredFirstGivesWayToANewOne)
{
    // Keys handed out before the other program adds its rows, stored after.
    constexpr int kDocuments = 20;
    const ScopedBusyTimeout patient(std::chrono::seconds(20));
    DatabasePeer peer;
    ASSERT_TRUE(peer.openToAddDocuments(mPackage.path(), kDocuments));
    QStringList handedOut;
    // Drawing a key does not store a document. In this new database the keys are Document1 to
    // Document3, and the peer, counting from the same start, uses them for its own rows.
    for (int i = 0; i < 3; ++i)
        handedOut.append(database().generateDocumentKey());
    peer.addDocuments();
    const QStringList theirs = peer.keys();
    ASSERT_EQ(theirs.size(), kDocuments);
    ASSERT_TRUE(theirs.contains(handedOut.first())) << "both programs counted from the same counter";

    QStringList ours;
    // Each of these keys is taken by now. As this program handed them out itself,
    // addDocumentWithInfo may swap them for new ones, and addDocument returns the key that was
    // really stored.
    for (const QString &key : handedOut)
        ours.append(addDocument({ { kDocumentKey, key }, { kDocName, QStringLiteral("Ours") } }));
    EXPECT_EQ(QSet<QString>(ours.cbegin(), ours.cend()).intersect(QSet<QString>(theirs.cbegin(), theirs.cend())), QSet<QString>());
    EXPECT_EQ(rows("SELECT count(*) FROM Documents WHERE DocumentName = 'Ours'"), (QList<QStringList> { { "3" } }));
    // 20 documents from the peer and 3 from here give 23, so the replacement keys carried on from
    // the peer's count.
    EXPECT_EQ(rows("SELECT DocumentKeyCount FROM DatabaseInfo"), (QList<QStringList> { { QString::number(kDocuments + 3) } }));
    // A key that is not this program's own is not replaced.
    QVariantMap taken { { kDocumentKey, theirs.last() }, { kDocName, QStringLiteral("Taken") } };
    // The peer's last key was not drawn here, so the clash is reported and the key in the map
    // stays as the caller set it.
    EXPECT_EQ(database().addDocumentWithInfo(taken), SQLITE_CONSTRAINT);
    EXPECT_EQ(taken.value(kDocumentKey).toString(), theirs.last());
}

TEST_F(KLDatabaseInterfaceTest, CloseReallyClosesAndAReopenRestoresTheKeyCounters)
{
    addDocument({ { kDocName, QStringLiteral("One") } });
    QVariantMap collection { { kCollectionNameKey, QStringLiteral("Mine") }, { kCollectionTypeKey, 8 } };
    database().addCollectionWithInfo(collection);

    ASSERT_TRUE(database().closeDatabase());
    EXPECT_TRUE(database().isDatabaseClosed());
    // Checks only that a write after closing does not report success; the exact error code is left
    // open.
    EXPECT_NE(database().updateDocumentTitle(QStringLiteral("Late"), QStringLiteral("Document1")), SQLITE_DONE);

    // Clears the counters in memory, so that the "2" in Document2 and Collection2 below can come
    // only from the counts stored in the file.
    database().keyGenerator().setDocumentKeyCount(0);
    database().keyGenerator().setCollectionKeyCount(0);
    ASSERT_TRUE(database().openDatabase(mPackage.databasePath()));
    // Has to come after opening: without the restored counts the next document would be given
    // Document1 again, which is in use.
    database().prepareDatabaseForReadAndWrite();
    EXPECT_FALSE(database().isDatabaseClosed());
    EXPECT_EQ(addDocument({ { kDocName, QStringLiteral("Two") } }), QStringLiteral("Document2"));
    EXPECT_EQ(database().keyGenerator().generateCollectionKey(), QStringLiteral("Collection2"));
}

// Another connection in the middle of a read transaction: it keeps its shared
// lock, so no commit can finish until it ends.
class ReadingConnection
{
public:
    // A plain BEGIN takes no lock yet. It is the SELECT that acquires the shared lock, and the
    // open transaction then holds on to it.
    explicit ReadingConnection(const QString &path)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &mConnection), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(mConnection, "BEGIN; SELECT count(*) FROM Documents;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    // Lets go of the lock even when a failed assertion leaves the test early.
    ~ReadingConnection() { end(); }
    // May be called more than once: the pointer is cleared, so the destructor does nothing after
    // an explicit call.
    void end()
    {
        if (!mConnection)
            return;
        sqlite3_exec(mConnection, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(mConnection);
        mConnection = nullptr;
    }

private:
    // Owned by this object, and null once the connection has been closed.
    sqlite3 *mConnection = nullptr;
};

TEST_F(KLDatabaseInterfaceTest, EachDatabaseHandsOutTheKeysOfItsOwnCounters)
{
    addDocument({ { kDocName, QStringLiteral("First library 1") } });
    addDocument({ { kDocName, QStringLiteral("First library 2") } });
    QVariantMap collection { { kCollectionNameKey, QStringLiteral("Mine") }, { kCollectionTypeKey, 8 } };
    database().addCollectionWithInfo(collection);

    // Creating the second library also makes it the one that database() works on, so the next
    // document goes there and not into mPackage.
    LibraryPackage second;
    ASSERT_TRUE(second.createDatabase());
    // The numbering starts again at 1, although the first library has already reached Document2
    // and Collection1.
    EXPECT_EQ(addDocument({ { kDocName, QStringLiteral("Second library 1") } }), QStringLiteral("Document1"));
    EXPECT_EQ(database().keyGenerator().generateCollectionKey(), QStringLiteral("Collection1"));

    ASSERT_TRUE(database().openDatabase(mPackage.databasePath()));
    // Preparing reports SQLITE_OK, whereas the writing calls report SQLITE_DONE; the two must not
    // be mixed up when checking results.
    ASSERT_EQ(database().prepareDatabaseForReadAndWrite(), SQLITE_OK);
    // Back in the first library, its own count of 2 applies again and gives Document3.
    EXPECT_EQ(addDocument({ { kDocName, QStringLiteral("First library 3") } }), QStringLiteral("Document3"));

    ASSERT_TRUE(database().openDatabase(second.databasePath()));
    ASSERT_EQ(database().prepareDatabaseForReadAndWrite(), SQLITE_OK);
    EXPECT_EQ(addDocument({ { kDocName, QStringLiteral("Second library 2") } }), QStringLiteral("Document2"));
}

TEST_F(KLDatabaseInterfaceTest, ABulkWriteNamesTheRowsItCouldNotEnter)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("There before") } });
    QList<QVariantMap> infos { { { kDocName, QStringLiteral("New") } },
                               { { kDocumentKey, key }, { kDocName, QStringLiteral("Same key") } },
                               { { kDocName, QStringLiteral("Newer") } } };
    // The result holds the positions of the entries that were not stored. Entry 1 clashes with the
    // existing key, while entries 0 and 2 go in all the same.
    EXPECT_EQ(database().writeDocuments(infos), (QList<qsizetype> { 1 }));
    EXPECT_EQ(rows("SELECT DocumentName FROM Documents ORDER BY rowid"),
              (QList<QStringList> { { "There before" }, { "New" }, { "Newer" } }));

    // A commit refused takes every row with it.
    ScopedBusyTimeout timeout(std::chrono::milliseconds(100));
    ReadingConnection reader(mPackage.databasePath());
    QList<QVariantMap> refused { { { kDocName, QStringLiteral("Refused 1") } }, { { kDocName, QStringLiteral("Refused 2") } } };
    // The rows themselves can be written while the reader holds its shared lock; it is the commit
    // that fails. Both positions are therefore reported, though neither row was at fault.
    EXPECT_EQ(database().writeDocuments(refused), (QList<qsizetype> { 0, 1 }));
    reader.end();
    // Still the three rows from before, so nothing of the refused batch was kept.
    EXPECT_EQ(rows("SELECT count(*) FROM Documents"), (QList<QStringList> { { "3" } }));
}

TEST_F(KLDatabaseInterfaceTest, ALockedFileFailsAfterTheBusyTimeoutInsteadOfWaitingForEver)
{
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(mPackage.databasePath().toUtf8().constData(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once and not at the first write, so the file is blocked from
    // here until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Keeps the wait short, as both calls below have to run into the timeout.
    ScopedBusyTimeout timeout(std::chrono::milliseconds(100));

    QVariantMap info { { kDocName, QStringLiteral("Blocked") } };
    EXPECT_EQ(database().addDocumentWithInfo(info), SQLITE_BUSY);
    // This call reports a plain bool, so a locked file shows up as false and not as SQLITE_BUSY.
    EXPECT_FALSE(database().executeSQLQuery(QStringLiteral("DELETE FROM Tags;")));

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Starts from a new map, so the retry takes over nothing that the failed call may have put
    // into the first one. Its success shows that the interface recovers once the lock is gone.
    QVariantMap retried { { kDocName, QStringLiteral("Blocked") } };
    EXPECT_EQ(database().addDocumentWithInfo(retried), SQLITE_DONE);
}

// The counterpart of the test before: the lock is released after 200 ms, and the write must
// succeed by waiting. The busy timeout is left as it is here, so it has to be longer than that.
TEST_F(KLDatabaseInterfaceTest, AWriterWaitsForALockThatIsReleasedInTime)
{
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(mPackage.databasePath().toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });

    QVariantMap info { { kDocName, QStringLiteral("Waited") } };
    EXPECT_EQ(database().addDocumentWithInfo(info), SQLITE_DONE);
    // Joined before the connection is closed, because the thread still uses it for its COMMIT.
    release.join();
    sqlite3_close(other);
}

TEST_F(KLDatabaseInterfaceTest, ACommitRefusedWhileAnotherConnectionReadsIsAFailureThatLeavesNoTransactionOpen)
{
    const QString key = addDocument({ { kDocName, QStringLiteral("Kept") } });
    {
        // The inner block limits the reader's life: its lock ends with the block, so the checks
        // and the last update run on a free file.
        ScopedBusyTimeout timeout(std::chrono::milliseconds(100));
        ReadingConnection reader(mPackage.databasePath());

        // The reader lets the changes be made but blocks the commit, so the call has to report the
        // commit's result and undo its work. Three calls in a row show that each one cleans up,
        // since a transaction left open would get in the way of the next BEGIN.
        EXPECT_EQ(database().deleteDocuments({ key }), SQLITE_BUSY);
        EXPECT_EQ(database().writeDocumentState(1, QStringList { key }), SQLITE_BUSY);
        EXPECT_EQ(database().updateDocumentTags({ QStringLiteral("Red") }, key), SQLITE_BUSY);
    }
    // The document is still there, out of the trash and untagged: none of the three refused
    // changes left a part of itself behind.
    EXPECT_EQ(rows("SELECT DocumentKey, DocumentIsInTrash, DocumentIsTagged FROM Documents"),
              (QList<QStringList> { { key, "0", "0" } }));
    EXPECT_TRUE(rows("SELECT * FROM Tags").isEmpty());
    // Later changes are committed on their own, not held in a transaction left behind.
    EXPECT_EQ(database().updateDocumentTitle(QStringLiteral("After"), key), SQLITE_DONE);
    EXPECT_EQ(rows("SELECT DocumentTitle FROM Documents"), (QList<QStringList> { { "After" } }));
}

TEST_F(KLDatabaseInterfaceTest, RefusedWorkWhileAnotherConnectionReadsLeavesNoTransactionOpen)
{
    ReadingConnection reader(mPackage.databasePath());
    // The function's return code decides the outcome. Anything that stands for failure, here
    // SQLITE_ERROR, undoes the insert and is passed on to the caller. Undoing needs no exclusive
    // lock, so it works while the reader is still active.
    EXPECT_EQ(database().runInTransaction([] {
        database().executeSQLQuery(QStringLiteral("INSERT INTO Tags VALUES ('Document1', 'Undone');"));
        return SQLITE_ERROR;
    }),
              SQLITE_ERROR);
    reader.end();

    // The file is free for other writers again.
    runSql(mPackage.databasePath(), QStringLiteral("INSERT INTO Tags VALUES ('Document9', 'Other');"));
    // 'Undone' is missing, so the insert was rolled back and not merely held up until the reader
    // ended.
    EXPECT_EQ(rows("SELECT Tag FROM Tags"), (QList<QStringList> { { "Other" } }));
}

} // namespace

namespace {

// Uses no fixture, because the file has to be spoilt before the database is created in it.
TEST(KLDatabaseCreationTest, AFileWhoseSchemaCannotBeWrittenIsNoNewDatabase)
{
    useShippedResources();
    LibraryPackage package;
    // Takes the name of a table that the library needs for itself, but with other columns, so
    // setting up the schema has to fail.
    runSql(package.databasePath(), QStringLiteral("CREATE TABLE Collections (Unrelated text);"));
    LogCapture log;
    EXPECT_FALSE(package.createDatabase());
    // After the failure the shared interface must not stay open on the half-made file, or later
    // calls would work on a database without its tables.
    EXPECT_TRUE(KLDatabaseInterface::sharedDatabaseInterface().isDatabaseClosed());
    EXPECT_FALSE(log.databaseErrors().isEmpty());
}

} // namespace
