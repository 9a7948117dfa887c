// The organizer's deletes by position, moves between collections, searches
// within a collection, the trash emptied with its bundles removed in the
// background, and the places it hands out for copies and recordings.
#include "LibraryTestSupport.h"

#include "shared/library/KLBundleRemover.h"

#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/database/KLDatabaseKeys.h"

#include "platform/foundation/NotificationCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace librarytests;

namespace {

// The user info of every notification of one name while it lives.
class Recorded
{
public:
    // The observer's lambda holds this object's address, so a Recorded must stay where it was made
    // and not be copied or moved.
    explicit Recorded(const QString &name)
    {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            name, [this](const platform::Notification &notification) { infos.append(notification.userInfo); });
    }
    QList<QVariantMap> infos;

private:
    // Declared after infos, so it is destroyed first and the list outlives the token.
    platform::ObserverToken mToken;
};

// Creating the collection writes its new key back into info, which is why the map is not const.
// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
QString userCollection(KLOrganizerHandler &organizer, const QString &name)
{
    QVariantMap info { { kCollectionNameKey, name }, { kCollectionTypeKey, kUserCollectionType } };
    EXPECT_EQ(organizer.collectionsManager().createCollectionWithInfo(info), KLDatabaseInterface::kResultDone);
    return info.value(kCollectionKey).toString();
}

} // namespace

TEST(KLOrganizerTrashTest, DeletesByPositionActOnTheListedDocumentsAndUndoInOneStep)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const QString images = library.collectionKey(QStringLiteral("All Images"));
    QStringList keys;
    for (const QString &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") })
        keys.append(library.addCapture(name)->documentKey());
    ASSERT_EQ(organizer.collectionsManager().numberOfDocumentsFromCollectionForKey(images), 3);
    // Position 7 lies past the three documents and is left out, so two keys come back instead of
    // an error or an empty entry.
    const QStringList listed = organizer.documentKeysAtIndices({ 0, 2, 7 }, images);
    ASSERT_EQ(listed.size(), 2);

    // The positions are given in falling order, while the keys above were read in rising order;
    // the same two documents must go either way.
    organizer.deleteDocumentAtIndices({ 2, 0 }, images);
    // settle() stands between a delete and the reading of its rows. After an undo the rows are
    // read at once.
    settle();
    for (const QString &key : listed)
        EXPECT_EQ(stateOf(library, key), QStringLiteral("1"));
    // State 1 is a document in the trash and 0 one in the library. A single undo has to bring both
    // documents back, so the delete of several positions must be one step on the undo stack.
    organizer.undoManager().undo();
    for (const QString &key : listed)
        EXPECT_EQ(stateOf(library, key), QStringLiteral("0"));

    // The result is not used. The collection is counted again after the undo, before positions are
    // used on it once more.
    organizer.collectionsManager().numberOfDocumentsFromCollectionForKey(images);
    EXPECT_EQ(organizer.optionDeleteDocumentAtIndices({ 1 }, images), KLDatabaseInterface::kResultDone);
    // Position 1 is read after the delete and must still name the document that went. Had the list
    // closed up already, it would name the former third document, whose state is 0, and the next
    // check would fail.
    const QString moved = organizer.documentKeysAtIndices({ 1 }, images).first();
    settle();
    EXPECT_EQ(stateOf(library, moved), QStringLiteral("1"));
    organizer.undoManager().undo();
    EXPECT_EQ(stateOf(library, moved), QStringLiteral("0"));

    // Positions outside the list touch nothing.
    EXPECT_EQ(organizer.deleteDocumentAtIndex(99, images), KLDatabaseInterface::kResultDone);
    // A negative position gives a null document, while the delete past the end just above still
    // reports done.
    EXPECT_EQ(organizer.documentAtIndex(-1, images), nullptr);
}

TEST(KLOrganizerTrashTest, ADocumentReadByPositionIsRegisteredAndFoundAgain)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const QString images = library.collectionKey(QStringLiteral("All Images"));
    const auto document = library.addCapture(QStringLiteral("Listed"));
    // Takes the document off the list of loaded ones only. Its row and bundle stay, or it could
    // not be read again by position below.
    organizer.deleteDocumentFromList(document);
    organizer.collectionsManager().numberOfDocumentsFromCollectionForKey(images);

    const auto read = organizer.documentAtIndex(0, images);
    ASSERT_NE(read, nullptr);
    // The test still holds the first object, so its address cannot be reused and the comparison
    // does prove that a new object was read.
    EXPECT_NE(read, document);
    // Reading by position must also register the new object, so that a lookup by key returns this
    // same one and not a further copy.
    EXPECT_EQ(organizer.documentForKey(document->documentKey()), read);
    EXPECT_EQ(organizer.indexOfDocument(read, images), 0);
    EXPECT_TRUE(organizer.areDocumentsPresentInCollection({ read }, images));
    EXPECT_EQ(organizer.indexOfDocument(read, library.collectionKey(QStringLiteral("Trash"))), KLOrganizerHandler::kNotFound);
    // A key that belongs to no document adds nothing to the result; the list has one path, not one
    // path and an empty string.
    EXPECT_EQ(organizer.documentPathsForDocumentKeys({ read->documentKey(), QStringLiteral("Document999") }),
              QStringList { read->documentPath() });
}

// The same call, addDocumentForKeys, does three things depending on its two collections: it adds
// to an album, moves to the trash when that is the target, and restores when the trash is the
// source.
TEST(KLOrganizerTrashTest, DropsOnCollectionsAddMoveToTheTrashAndBringBack)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const QString images = library.collectionKey(QStringLiteral("All Images"));
    const QString trash = library.collectionKey(QStringLiteral("Trash"));
    const QString album = userCollection(organizer, QStringLiteral("Album"));
    const auto first = library.addCapture(QStringLiteral("First"));
    const auto second = library.addCapture(QStringLiteral("Second"));
    const QStringList keys { first->documentKey(), second->documentKey() };

    EXPECT_EQ(organizer.addDocumentForKeys(keys, images, album), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(organizer.documentKeysOfCollection(album).size(), 2);

    // Onto the trash: out of the library in one undoable step.
    organizer.collectionsManager().numberOfDocumentsFromCollectionForKey(images);
    // Dropping on the trash acts as a delete, with the same settle() before the result is looked
    // at and the same single undo for both documents.
    EXPECT_EQ(organizer.addDocumentForKeys(keys, images, trash), KLDatabaseInterface::kResultDone);
    settle();
    EXPECT_TRUE(first->isDocumentInTrash());
    EXPECT_EQ(organizer.documentKeysOfCollection(trash).size(), 2);
    organizer.undoManager().undo();
    EXPECT_FALSE(first->isDocumentInTrash());
    EXPECT_EQ(organizer.documentKeysOfCollection(trash).size(), 0);

    // Out of the trash onto a collection: back in the library and in it.
    organizer.optionDeleteDocumentForKeys(keys, images);
    settle();
    const QString other = userCollection(organizer, QStringLiteral("Other"));
    // The keys are not used. The trash is fetched before documents are moved out of it.
    organizer.documentKeysOfCollection(trash);
    // Only the second of the two documents is brought back, so the last check can show that the
    // first one stays in the trash.
    EXPECT_EQ(organizer.addDocumentForKeys({ second->documentKey() }, trash, other), KLDatabaseInterface::kResultDone);
    EXPECT_FALSE(second->isDocumentInTrash());
    // The loaded document's flag and the row in the database are checked separately, as both must
    // change.
    EXPECT_EQ(stateOf(library, second->documentKey()), QStringLiteral("0"));
    EXPECT_EQ(organizer.documentKeysOfCollection(other), QStringList { second->documentKey() });
    EXPECT_EQ(organizer.documentKeysOfCollection(trash), QStringList { first->documentKey() });
}

TEST(KLOrganizerTrashTest, ADeleteInASearchActsOnItsParentAndPostsEachDocumentAndThenAll)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const QString images = library.collectionKey(QStringLiteral("All Images"));
    const auto found = library.addCapture(QStringLiteral("Needle"));
    library.addCapture(QStringLiteral("Hay"));
    // A search reads the members the parent stored at its fetch.
    organizer.documentKeysOfCollection(images);
    // The search names its parent and has a single rule for the text "Needle", which fits one of
    // the two captures.
    const QVariantMap rules { { kParentCollectionKey, images },
                              { kSmartFilterSelectionKey, qint64(0) },
                              { kSmartFilterListKey, QVariantList { QVariantMap { { kSmartFilterKey, qint64(0) }, { kSmartValueKey, QStringLiteral("Needle") } } } } };
    QVariantMap search { { kCollectionTypeKey, kSearchCollectionType }, { kSmartRulesKey, rules } };
    // A search collection answers kResultOk, where userCollection() above expects kResultDone for
    // a stored one.
    ASSERT_EQ(organizer.collectionsManager().createCollectionWithInfo(search), KLDatabaseInterface::kResultOk);
    const QString searchKey = search.value(kCollectionKey).toString();
    ASSERT_EQ(organizer.documentKeysOfCollection(searchKey), QStringList { found->documentKey() });

    // Starts recording only after the set-up, so the count below covers this delete alone.
    Recorded deleted(kKLDocumentDeletionNotification);
    organizer.deleteDocumentForKeys({ found->documentKey() }, searchKey);
    settle();
    EXPECT_EQ(stateOf(library, found->documentKey()), QStringLiteral("1"));
    // One deleted document makes two posts: one for the document and a last one for the whole
    // delete. The last carries the positions, here just 0, as the search lists one document.
    ASSERT_EQ(deleted.infos.size(), 2);
    EXPECT_EQ(deleted.infos.last().value(kKLDocumentIndexListKey).toList(), QVariantList { qint64(0) });

    organizer.undoManager().undo();
    EXPECT_EQ(stateOf(library, found->documentKey()), QStringLiteral("0"));
    EXPECT_FALSE(found->isDocumentInTrash());
}

TEST(KLOrganizerTrashTest, EmptyingRemovesRowsAtOnceAndBundlesInTheBackgroundLeavingNothingBehind)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const QString images = library.collectionKey(QStringLiteral("All Images"));
    const auto loaded = library.addCapture(QStringLiteral("Loaded"));
    const auto unloaded = library.addCapture(QStringLiteral("Unloaded"));
    const QString unloadedPath = unloaded->documentPath();
    organizer.optionDeleteDocumentForKeys({ loaded->documentKey(), unloaded->documentKey() }, images);
    // Done after the move to the trash. From here one trashed document is loaded and the other is
    // known only by its row and bundle, and emptying must handle both.
    organizer.deleteDocumentFromList(unloaded);
    settle();

    // The posts from the move to the trash are already over, since settle() ran first, and are not
    // counted.
    Recorded deleted(kKLDocumentDeletionNotification);
    EXPECT_EQ(organizer.emptyTrash(), KLDatabaseInterface::kResultDone);
    // Checked before waiting for the background work: the bundles must be gone from their own
    // places as soon as emptyTrash() returns, even if their removal is still going on.
    EXPECT_FALSE(QFileInfo::exists(loaded->documentPath()));
    EXPECT_FALSE(QFileInfo::exists(unloadedPath));
    // The name has to be given up too, or it would stay taken with no document behind it.
    EXPECT_FALSE(organizer.names().contains(QStringLiteral("Unloaded")));
    // Only the registered document is posted.
    ASSERT_EQ(deleted.infos.size(), 1);
    EXPECT_EQ(deleted.infos.first().value(kKLDocumentDeleteListKey).toList().size(), 1);
    // Only after this wait may the removal folder be expected to be empty. The check also holds
    // when the folder itself no longer exists.
    KLBundleRemover::waitForRemovals();
    EXPECT_TRUE(QDir(KLBundleRemover::removalFolder(library.packagePath())).isEmpty());

    // A removal folder a program left behind goes at the next load.
    const QString leftover = KLBundleRemover::removalFolder(library.packagePath()) + QStringLiteral("/old/x");
    ASSERT_TRUE(QDir().mkpath(leftover));
    // The handler is a temporary that is gone at the end of this line. The wait that follows is a
    // static call and needs no handler.
    KLOrganizerHandler().loadData();
    KLBundleRemover::waitForRemovals();
    EXPECT_FALSE(QFileInfo::exists(leftover));
}

TEST(KLOrganizerTrashTest, AFailedRowDeleteKeepsEveryBundleAndTheTrash)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const auto document = library.addCapture(QStringLiteral("Kept"));
    organizer.optionDeleteDocumentForKeys({ document->documentKey() }, library.collectionKey(QStringLiteral("All Images")));
    settle();
    // A trigger refuses the delete as a read-only library would.
    ASSERT_TRUE(library.executeSQL(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON Documents BEGIN SELECT RAISE(ABORT, 'read-only'); END")));

    // The rows must go before the bundles. If the bundles went first, a refused delete would leave
    // rows that point to nothing.
    EXPECT_NE(organizer.emptyTrash(), KLDatabaseInterface::kResultDone);
    // Gives a removal started by mistake the time to finish, so that the bundle's existence below
    // means something.
    KLBundleRemover::waitForRemovals();
    EXPECT_TRUE(QFileInfo::exists(document->documentPath()));
    EXPECT_EQ(stateOf(library, document->documentKey()), QStringLiteral("1"));
    // The very same object must still be registered, so a failed emptying may not drop loaded
    // documents either.
    EXPECT_EQ(organizer.documentForKey(document->documentKey()), document);
    EXPECT_EQ(organizer.documentKeysOfCollection(library.collectionKey(QStringLiteral("Trash"))).size(), 1);
}

TEST(KLOrganizerTrashTest, CopiesAndRecordingsGetPlacesInsideTheLibrary)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const auto source = library.addCapture(QStringLiteral("Shot"));

    // A copy of a bundle of a name in use gets a free one.
    const QString copy = organizer.copyDocumentToPrefLocation(source->documentPath());
    // "Shot" is in use by the source itself, so the copy takes the first free number, 2.
    EXPECT_EQ(copy, library.imagesPath() + QStringLiteral("/Shot2.pixmosa"));
    // The bundle's content has to arrive as well, not only an empty folder of the right name.
    EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Summary.plist")));

    // A bundle whose name would leave the folder stays in it.
    QTemporaryDir outside;
    // Without the extension ".pixmosa" the folder's name is "..", which joined to the images
    // folder would mean its parent.
    const QString hostile = outside.path() + QStringLiteral("/...pixmosa");
    ASSERT_TRUE(QDir().mkpath(hostile));
    const QString placed = organizer.copyDocumentToPrefLocation(hostile);
    // Two outcomes are accepted: an empty path, meaning no copy was placed, or a place directly in
    // the images folder.
    EXPECT_TRUE(placed.isEmpty() || QFileInfo(placed).absolutePath() == library.imagesPath()) << qPrintable(placed);

    // With true the path lies under Videos instead of the images folder, and the bundle's folder
    // already exists when the call returns.
    const QString recording = organizer.newDocumentPath(true);
    EXPECT_TRUE(recording.startsWith(library.packagePath() + QStringLiteral("/Videos/")));
    EXPECT_TRUE(QFileInfo(recording).isDir());
    // Only the bundle extension is cut off. The dot in "Take 1.2" stays, so the movie is "Take
    // 1.2.mov" and not "Take 1.mov".
    const QString movie = KLOrganizerHandler::createMovieDocument(QStringLiteral("/lib/Videos/Take 1.2.pixmosa"));
    EXPECT_EQ(movie, QStringLiteral("/lib/Videos/Take 1.2.pixmosa/Original/Take 1.2.mov"));
    // For a bundle that exists, the folder that will hold the movie must be there after the call.
    // The movie file itself is not checked.
    const QString made = KLOrganizerHandler::createMovieDocument(recording);
    EXPECT_TRUE(QFileInfo(QFileInfo(made).absolutePath()).isDir());
}
