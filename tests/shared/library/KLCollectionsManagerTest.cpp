// Collections on a real package: the predefined ones known by their rules,
// user and smart collections made, renamed, duplicated and deleted, lists
// fetched only when the library changed, sorted by every field of the sort
// menu in both orders, and rules with hostile text.
#include "LibraryTestSupport.h"

#include "shared/library/KLSmartCollection.h"

#include "shared/annotations/KLSpotlightObject.h"
#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// The tests and the collections manager work on this one shared instance, which is how a write
// made here can make the manager's lists out of date.
KLDatabaseInterface &database()
{
    return KLDatabaseInterface::sharedDatabaseInterface();
}

// A row of an image document; its key.
QString addRow(const QString &name, const QDateTime &created, const QString &description = {})
{
    // The map goes in without a document key; addDocumentWithInfo writes the new key into it, and
    // the return below reads it from there.
    QVariantMap row { { kDocName, name }, { kDocMediaType, qint64(0) }, { kDocCreationDate, created }, { kDocDescription, description } };
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_EQ(database().addDocumentWithInfo(row), KLDatabaseInterface::kResultDone);
    return row.value(kDocumentKey).toString();
}

// Filter and option are plain numbers. The counting test names some of them: filter 0 is the name,
// with option 0 for contains and 4 for begins with, and filter 10 is being in the trash. The trash
// rules are given no value.
QVariantMap rule(qint64 filter, qint64 option, const QString &value = {})
{
    return { { kSmartFilterKey, filter }, { kSmartOptionKey, option }, { kSmartValueKey, value } };
}

// With the default selection of 1 a document has to meet all the rules, as the case of two rules
// in the test of hostile text shows. An empty list of rules is allowed too and selects whatever is
// not in the trash.
QVariantMap smartInfo(const QList<QVariantMap> &rules, qint64 selection = 1)
{
    QVariantList list;
    for (const QVariantMap &one : rules)
        list.append(one);
    return { { kCollectionTypeKey, kSmartCollectionType },
             { kSmartRulesKey, QVariantMap { { kSmartFilterSelectionKey, selection }, { kSmartFilterListKey, list } } } };
}

// Counts a search within the parent collection (every document of it), which
// reads the parent's stored members; the number found.
qint64 countSearchWithin(KLCollectionsManager &manager, const QString &parent)
{
    QVariantMap search { { kCollectionTypeKey, kSearchCollectionType },
                         { kSmartRulesKey, QVariantMap { { kParentCollectionKey, parent }, { kSmartFilterSelectionKey, qint64(0) }, { kSmartFilterListKey, QVariantList() } } } };
    // Making a search answers kResultOk, where user and smart collections answer kResultDone. The
    // call also writes the new key into the map, and the count below needs it.
    EXPECT_EQ(manager.createCollectionWithInfo(search), KLDatabaseInterface::kResultOk);
    return manager.numberOfDocumentsFromCollectionForKey(search.value(kCollectionKey).toString());
}

} // namespace

TEST(KLCollectionsManagerTest, ThePredefinedCollectionsAreKnownByTheirRulesNotTheirNames)
{
    TestLibrary library;
    // The rename is done in SQL before the manager below loads, so a manager that looked for the
    // English name would find no video collection.
    ASSERT_TRUE(database().executeSQLQuery(
        QStringLiteral("UPDATE Collections SET CollectionName = 'Alle Videos' WHERE CollectionName = 'All Videos'")));
    // A manager of its own, loaded after the rename, and not the organizer's as in the other
    // tests.
    KLCollectionsManager manager;
    ASSERT_TRUE(manager.loadCollections());
    EXPECT_EQ(manager.defaultVideoCollectionKey(), library.collectionKey(QStringLiteral("Alle Videos")));
    EXPECT_EQ(manager.defaultCollectionKey(), library.collectionKey(QStringLiteral("All Images")));
    EXPECT_EQ(manager.trashKey(), library.collectionKey(QStringLiteral("Trash")));
    EXPECT_EQ(manager.collectionListForDisplay().first().value(kCollectionNameKey), QStringLiteral("All Images"));
}

TEST(KLCollectionsManagerTest, UserCollectionsAreMadeWithFreeDefaultNamesRenamedDuplicatedAndDeleted)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QString base = KLCollectionsManager::defaultCollectionName();
    QVariantMap first { { kCollectionTypeKey, kUserCollectionType } };
    // Copied before the first create, which writes a name and a key into its map. A copy made
    // later would carry the name and key of the first collection.
    QVariantMap second = first;
    ASSERT_EQ(manager.createCollectionWithInfo(first), KLDatabaseInterface::kResultDone);
    ASSERT_EQ(manager.createCollectionWithInfo(second), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(first.value(kCollectionNameKey), base);
    EXPECT_EQ(second.value(kCollectionNameKey).toString(), base + QStringLiteral(" 2"));
    // The base name and the one with 2 are taken, so 3 is the next free number. The call only
    // proposes a name and creates nothing.
    EXPECT_EQ(manager.generateUniqueNameForCollection(), QString(base + QStringLiteral(" 3")));

    // The single quote would end an SQL string early, and the rest would then run as a statement
    // of its own.
    const QString hostile = QStringLiteral("it's \"mine\"; DROP TABLE Collections;--");
    EXPECT_EQ(manager.renameCollectionWithInfo({ { kCollectionKey, first.value(kCollectionKey) }, { kCollectionNameKey, hostile } }),
              KLDatabaseInterface::kResultDone);
    // Finding the collection by the same text shows that both the rename and the lookup take it
    // literally.
    EXPECT_EQ(manager.collectionKeyForCollectionWithName(hostile), first.value(kCollectionKey).toString());
    // Trash could not be found any more if the DROP TABLE inside the name had run.
    EXPECT_FALSE(library.collectionKey(QStringLiteral("Trash")).isEmpty());

    const QString key = first.value(kCollectionKey).toString();
    const QString document = addRow(QStringLiteral("Member"), QDateTime::currentDateTime());
    manager.collectionForKey(key)->addDocumentForKey(document);
    // Adding writes the member to the library but leaves the list in memory alone, so this has to
    // be asked before the count below, which fetches the list.
    EXPECT_FALSE(manager.collectionForKey(key)->containsDocumentKey(document));
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(key), 1);

    // The map holds the key of the original on the way in and the key of the copy on the way out.
    QVariantMap duplicate { { kCollectionKey, key } };
    ASSERT_EQ(manager.duplicateCollectionWithInfo(duplicate), KLDatabaseInterface::kResultDone);
    const QString copy = duplicate.value(kCollectionKey).toString();
    EXPECT_NE(copy, key);
    EXPECT_EQ(manager.collectionForKey(copy)->collectionName(), hostile + QStringLiteral(" copy"));
    // The original has one member, but a duplicate starts without members.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(copy), 0);

    EXPECT_EQ(manager.deleteCollectionForKey(copy), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(manager.collectionForKey(copy), nullptr);
    // Deleting a key that is already gone is no error: it answers kResultOk instead of
    // kResultDone.
    EXPECT_EQ(manager.deleteCollectionForKey(copy), KLDatabaseInterface::kResultOk);
}

TEST(KLCollectionsManagerTest, ASmartCollectionFetchesOnlyAfterTheLibraryChangedOrTheSortChanged)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QString images = manager.defaultCollectionKey();
    addRow(QStringLiteral("One"), QDateTime::currentDateTime());
    // This first fetch leaves a list of one in memory, which the steps below rely on.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 1);

    // A row written behind the database interface's back is seen only after a change or a reset.
    ASSERT_TRUE(database().executeSQLQuery(QStringLiteral(
        "INSERT INTO Documents (DocumentKey, DocumentName, DocumentMediaType, DocumentIsInTrash) VALUES ('Hidden', 'Hidden', 0, 0)")));
    // The list is still the one fetched above, although the table now holds two images.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 1);
    manager.updateOrderInfoForTag(kSortOrderAscending);
    // Setting the sort order makes the list out of date even though no document changed, so the
    // new fetch finds One and Hidden.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 2);
    addRow(QStringLiteral("Two"), QDateTime::currentDateTime());
    // This time the sort is left alone; the write through the database interface is enough to
    // cause the fetch.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 3);
}

// "Annotated" counts a capture while it holds a drawing: a spotlight's hole
// taken back leaves the dimming behind, and the capture leaves the
// collection.
TEST(KLCollectionsManagerTest, TheAnnotatedCollectionFollowsTheDrawingsOfACapture)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QString annotated = library.collectionKey(QStringLiteral("Annotated"));
    ASSERT_FALSE(annotated.isEmpty());
    // The capture is held for the whole test, as its annotation container is used through a
    // reference.
    const auto capture = library.addCapture(QStringLiteral("Harbour"));
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(annotated), 0);

    KLDocumentAnnotationsContainer &container = *capture->annotationContainer();
    auto dimming = std::make_shared<KLSpotlightBackgroundObject>();
    dimming->setToolId(KLSpotlightBackgroundObject::kToolId);
    container.addAnnotation(dimming);
    auto hole = std::make_shared<KLSpotlightObject>();
    hole->setSize({ 20, 10 });
    container.addAnnotation(hole);
    // Nothing is saved by hand between the change and the count, so adding a drawing has to reach
    // the library by itself.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(annotated), 1);
    // The dimming is still in the container after this, so a rule that merely counted the
    // annotations would go on giving 1.
    container.removeAnnotation(hole);
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(annotated), 0);
}

TEST(KLCollectionsManagerTest, ListsFollowEverySortFieldInBothOrders)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QDateTime now = QDateTime::currentDateTime();
    // The rows go in as b, a, c, an order that none of the four cases expects, so a list left
    // unsorted fails each of them.
    const QString b = addRow(QStringLiteral("b"), now.addSecs(-30));
    const QString a = addRow(QStringLiteral("a"), now.addSecs(-10));
    const QString c = addRow(QStringLiteral("c"), now.addSecs(-20));
    // Field 0 sorts by creation date: b is 30 seconds old, c 20 and a 10, so ascending gives b, c,
    // a. Field 1 sorts by name. Order 26 gives the reverse of ascending in both.
    const struct
    {
        qint64 field;
        qint64 order;
        QStringList expected;
    } cases[] = {
        { 0, kSortOrderAscending, { b, c, a } },
        { 0, 26, { a, c, b } },
        { 1, kSortOrderAscending, { a, b, c } },
        { 1, 26, { c, b, a } },
    };
    const QString images = manager.defaultCollectionKey();
    for (const auto &sort : cases) {
        SCOPED_TRACE(testing::Message() << "field " << sort.field << " order " << sort.order);
        manager.updateFieldInfoForTag(sort.field);
        manager.updateOrderInfoForTag(sort.order);
        // The count comes first because it fetches the list; documentKeys only returns what was
        // fetched last.
        ASSERT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 3);
        EXPECT_EQ(manager.collectionForKey(images)->documentKeys(), sort.expected);
    }
    // A field the sort menu does not know sorts nothing and loses nothing.
    manager.updateFieldInfoForTag(77);
    // Only the number is checked, since an unknown field promises no order.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 3);
}

TEST(KLCollectionsManagerTest, SmartRulesWithHostileTextMatchItLiterally)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QDateTime now = QDateTime::currentDateTime();
    // The two rows are picked to tell text from pattern: read as SQL wildcards, %_ would match
    // every name that is not empty and so find both, but as text it is only in the first name.
    const QString percent = addRow(QStringLiteral("50%_off"), now, QStringLiteral("it's"));
    const QString plain = addRow(QStringLiteral("500 off"), now, QStringLiteral("plain"));
    // Pasted into a query, the quote would close the string and the OR would select every row.
    // Taken as text it matches nothing.
    const QString injected = QStringLiteral("x' OR '1'='1");
    // In the case of two rules both names contain "off", and only the rule on the description
    // leaves out the second row. If one met rule were enough, both rows would be found.
    const struct
    {
        const char *what;
        QList<QVariantMap> rules;
        QStringList expected;
    } cases[] = {
        { "percent and underscore", { rule(0, 0, QStringLiteral("%_")) }, { percent } },
        { "a quote", { rule(2, 2, QStringLiteral("it's")) }, { percent } },
        { "an injection", { rule(0, 0, injected) }, {} },
        { "begins with", { rule(0, 4, QStringLiteral("500")) }, { plain } },
        { "all of two rules", { rule(0, 1, QStringLiteral("off")), rule(2, 3, QStringLiteral("plain")) }, { percent } },
        { "not annotated", { rule(9, 0) }, {} },
        { "not in the trash", { rule(11, 0) }, { percent, plain } },
    };
    manager.updateFieldInfoForTag(1);
    manager.updateOrderInfoForTag(kSortOrderAscending);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh map for each case, because creating the collection writes its key into it.
        QVariantMap info = smartInfo(c.rules);
        ASSERT_EQ(manager.createCollectionWithInfo(info), KLDatabaseInterface::kResultDone);
        const QString key = info.value(kCollectionKey).toString();
        // Called for its fetch and not for its number; without it the list of the new collection
        // would still be empty.
        manager.numberOfDocumentsFromCollectionForKey(key);
        QStringList keys = manager.collectionForKey(key)->documentKeys();
        // Both lists are sorted by key before they are compared, so a case checks which documents
        // match and not the order they come in.
        keys.sort();
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(keys, expected);
    }
    // Both rows are still there, so none of the texts ran as a statement that deletes or adds
    // documents.
    EXPECT_EQ(library.rows(QStringLiteral("SELECT count(*) FROM Documents")), (QList<QStringList> { { "2" } }));
}

// The members are stored when a search within the collection asks for them.
TEST(KLCollectionsManagerTest, ASmartCollectionsStoredMembersFollowItsFirstFetchAndItsChanges)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QString trash = manager.trashKey();
    // Members stored by an earlier session that the rules no longer select.
    ASSERT_EQ(database().writeDocumentKey(QStringLiteral("Document77"), trash), KLDatabaseInterface::kResultDone);
    // Reads the relation table directly and anew at each call, past the lists the manager keeps in
    // memory.
    const auto stored = [&] {
        return library.rows(QStringLiteral("SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = '%1'").arg(trash));
    };
    // The count goes by the rules, so the stored Document77 does not add to it.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(trash), 0);
    // Searching within the trash brings its stored members up to date first, which removes
    // Document77.
    EXPECT_EQ(countSearchWithin(manager, trash), 0);
    EXPECT_TRUE(stored().isEmpty());

    // A search finds what came in since, even with the collection's list fetched before.
    const QString key = addRow(QStringLiteral("Thrown"), QDateTime::currentDateTime());
    // State 1 puts the document in the trash. The trash list was last fetched empty, so the search
    // below has to notice the change by itself.
    ASSERT_EQ(database().writeDocumentState(1, key), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(countSearchWithin(manager, trash), 1);
    EXPECT_EQ(stored(), (QList<QStringList> { { key } }));
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(trash), 1);
}

TEST(KLCollectionsManagerTest, AListTheDatabaseCannotAnswerStaysAsItWasAndIsFetchedAgainLater)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    const QString images = manager.defaultCollectionKey();
    const QString trash = manager.trashKey();
    const QString kept = addRow(QStringLiteral("Kept"), QDateTime::currentDateTime());
    const QString thrown = addRow(QStringLiteral("Thrown"), QDateTime::currentDateTime());
    ASSERT_EQ(database().writeDocumentState(1, thrown), KLDatabaseInterface::kResultDone);
    // These three lines fill both lists and the stored members while the database can still
    // answer; the checks after the closing need them as the state to fall back on.
    ASSERT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 1);
    ASSERT_EQ(manager.numberOfDocumentsFromCollectionForKey(trash), 1);
    ASSERT_EQ(countSearchWithin(manager, trash), 1);
    const auto storedTrash = [&] {
        return library.rows(QStringLiteral("SELECT DocumentKey FROM CollectionDocRelation WHERE CollectionKey = '%1'").arg(trash));
    };

    // The library changed, and then its database cannot answer.
    ASSERT_EQ(database().writeDocumentState(0, thrown), KLDatabaseInterface::kResultDone);
    // The document has just left the trash, so both lists are out of date. The right counts would
    // now be 2 images and none in the trash, but there is nothing to fetch them from.
    ASSERT_TRUE(database().closeDatabase());
    for (const QString &collection : { images, trash })
        EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(collection), 1) << collection.toStdString();
    EXPECT_EQ(manager.collectionForKey(images)->documentKeys(), QStringList { kept });
    // The stored members still name the document that was taken out of the trash, as nothing has
    // brought them up to date.
    EXPECT_EQ(storedTrash(), (QList<QStringList> { { thrown } }));

    ASSERT_TRUE(database().openDatabase(library.databasePath()));
    // The reopened file has to be prepared before the counts below can be fetched.
    ASSERT_EQ(database().prepareDatabaseForReadAndWrite(), KLDatabaseInterface::kResultOk);
    // A failed fetch must not count as a fetch. No document is written after the reopening, and
    // still both lists are fetched again and come to 2 and 0.
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(images), 2);
    EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(trash), 0);
    EXPECT_EQ(countSearchWithin(manager, trash), 0);
    EXPECT_TRUE(storedTrash().isEmpty());
}

// The counts taken together, for the source list, are those the lists give:
// for rules of text (hostile text among them), of the trash and of none, a
// user collection beside them, and no count for a key of no collection. The
// lists are not fetched for it; a library that cannot answer leaves the
// counts of the lists as they were.
TEST(KLCollectionsManagerTest, CountsTakenTogetherAreThoseOfTheListsWithoutFetchingThem)
{
    TestLibrary library;
    KLCollectionsManager &manager = library.organizer().collectionsManager();
    addRow(QStringLiteral("50% off"), QDateTime::currentDateTime());
    addRow(QStringLiteral("Holiday"), QDateTime::currentDateTime());
    const QString thrown = addRow(QStringLiteral("Holiday 2"), QDateTime::currentDateTime());
    ASSERT_EQ(database().writeDocumentState(1, thrown), KLDatabaseInterface::kResultDone);
    // Names for the numbers that rule() takes, limited to those used in this test.
    constexpr qint64 kNameFilter = 0, kContains = 0, kBeginsWith = 4, kInTrashFilter = 10;
    const QList<QVariantMap> rules { smartInfo({ rule(kNameFilter, kContains, QStringLiteral("%")) }),
                                     smartInfo({ rule(kNameFilter, kBeginsWith, QStringLiteral("Holi")) }),
                                     smartInfo({ rule(kInTrashFilter, 0) }),
                                     smartInfo({ rule(kNameFilter, kContains, QStringLiteral("' OR 1=1 --")) }),
                                     smartInfo({}) };
    QStringList keys;
    // The loop variable is a copy on purpose: creating the collection writes the key into it,
    // while the list of rules is const.
    for (QVariantMap info : rules) {
        ASSERT_EQ(manager.createCollectionWithInfo(info), KLDatabaseInterface::kResultDone);
        keys.append(info.value(kCollectionKey).toString());
    }
    QVariantMap user { { kCollectionTypeKey, kUserCollectionType } };
    ASSERT_EQ(manager.createCollectionWithInfo(user), KLDatabaseInterface::kResultDone);
    // The order matters, as the expected counts are matched by position: five smart collections,
    // the user collection, the trash and, last, a key that belongs to no collection.
    keys << user.value(kCollectionKey).toString() << manager.trashKey() << QStringLiteral("Collection999");

    // This has to run before the single counts further down, which fetch the lists and would hide
    // a fetch made here.
    const QHash<QString, qint64> counts = manager.documentCountsOfCollections(keys);
    // Eight keys are asked for and seven answered; the unknown key is left out and does not come
    // back with a count of 0.
    EXPECT_EQ(counts.size(), keys.size() - 1);
    EXPECT_FALSE(counts.contains(QStringLiteral("Collection999")));
    // Only the five new smart collections are looked at. Nothing has fetched them yet, so a list
    // that is not empty could only come from the call above.
    for (const QString &key : keys.first(rules.size()))
        EXPECT_TRUE(manager.collectionForKey(key)->documentKeys().isEmpty()) << "fetched " << key.toStdString();
    // In the order of the keys: "50% off" contains a percent sign; "Holiday" begins with Holi,
    // while "Holiday 2" is in the trash and not counted; one document is in the trash; the
    // injected text matches nothing; no rules give the two documents outside the trash; the user
    // collection is empty; the trash holds one.
    const QList<qint64> expected { 1, 1, 1, 0, 2, 0, 1 };
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(counts.value(keys.at(i)), expected.at(i)) << keys.at(i).toStdString();
        // Besides comparing, this fetches each list, and those lists are the counts to fall back
        // on once the database is closed.
        EXPECT_EQ(manager.numberOfDocumentsFromCollectionForKey(keys.at(i)), expected.at(i)) << keys.at(i).toStdString();
    }

    // With the document out of the trash the right counts would change, for example from 1 to 2
    // for the names that begin with Holi and from 1 to 0 for the trash. The old numbers below
    // therefore show that they come from the lists.
    ASSERT_EQ(database().writeDocumentState(0, thrown), KLDatabaseInterface::kResultDone);
    ASSERT_TRUE(database().closeDatabase());
    const QHash<QString, qint64> unanswered = manager.documentCountsOfCollections(keys);
    // Runs over the seven expected counts, so the unknown key at the end is not looked at.
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(unanswered.value(keys.at(i)), expected.at(i)) << keys.at(i).toStdString();
}
