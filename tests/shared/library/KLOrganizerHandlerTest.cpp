// The organizer on a real package: adding and the registry, lookups of
// stored rows, renaming with hostile names, the trash with its undo, and adds
// from several threads at once, names handed out by two organizers at once.
#include "LibraryTestSupport.h"

#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentCreateAction.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseInterface.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/EventLoopWait.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace librarytests;

namespace {

// Counts the notifications of one name while it lives.
class Posted
{
public:
    // The observer captures this object's address, so a Posted has to stay where it was made.
    // Notifications posted before its construction are not counted, which is why the tests create
    // it after their set-up.
    explicit Posted(const QString &name)
    {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            name, [this](const platform::Notification &) { ++count; });
    }
    int count = 0;

private:
    // Holds the registration; as the last member it is destroyed first, before the count its
    // callback writes to.
    platform::ObserverToken mToken;
};

// A file that cannot be opened gives false, just like one without the text. The bytes are compared
// undecoded, which is enough for plain ASCII text.
bool fileContains(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// Undo works on whole groups, so the group an action opened has to be closed before undo() is
// called or canUndo() is asked. A level of 0 after settling shows that none is still open.
void closeUndoGroup(KLUndoManager &undo)
{
    settle();
    EXPECT_EQ(undo.groupingLevel(), 0);
}

} // namespace

TEST(KLOrganizerHandlerTest, AnAddGivesTheDocumentTheDatabasesKeyAndKeepsAKeyItHas)
{
    TestLibrary library;
    const auto fresh = library.addCapture(QStringLiteral("Fresh"));
    ASSERT_FALSE(fresh->documentKey().isEmpty());
    // Compares pointers: the lookup must return the very object that was added, not a second one
    // read from its row.
    EXPECT_EQ(library.organizer().documentForKey(fresh->documentKey()), fresh);
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentName FROM Documents WHERE DocumentKey = '%1'")
                               .arg(fresh->documentKey())),
              (QList<QStringList> { { "Fresh" } }));
    EXPECT_TRUE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Fresh.pixmosa/Summary.plist")));

    const QString key = library.organizer().generateDocumentKey();
    auto keyed = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), testPicture(2), kHelperScreenCapture,
                                                                       QStringLiteral("Keyed"));
    // The key is set before the add, which must then use it instead of handing out another.
    keyed->setDocumentKey(key);
    EXPECT_EQ(library.organizer().addDocument(keyed), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(keyed->documentKey(), key);
    EXPECT_EQ(library.organizer().documentAtPath(keyed->documentPath()), keyed);
    // The path is matched as it is written: one trailing slash is enough to find nothing.
    EXPECT_EQ(library.organizer().documentAtPath(keyed->documentPath() + u'/'), nullptr);
}

TEST(KLOrganizerHandlerTest, AStoredButUnloadedDocumentIsReadFromItsRowOnEveryLookup)
{
    TestLibrary library;
    // The row goes straight into the database, past the organizer, so no document object exists
    // for it. The interface writes the new key back into this map, where it is read below.
    QVariantMap row { { kDocName, QStringLiteral("Earlier") }, { kDocMediaType, qint64(0) }, { kDocType, qint64(3) } };
    ASSERT_EQ(KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(row), KLDatabaseInterface::kResultDone);
    const QString key = row.value(kDocumentKey).toString();
    // A row without a format: the document read from it must report "kelvano" instead of an empty
    // string.
    ASSERT_TRUE(library.executeSQL(QStringLiteral("UPDATE Documents SET DocumentFormat = NULL WHERE DocumentKey = '%1'").arg(key)));

    const auto first = library.organizer().documentForKey(key);
    const auto second = library.organizer().documentForKey(key);
    ASSERT_TRUE(first && second);
    // Looking up a stored row does not register the object it makes. Two lookups give two objects,
    // and a change made to one of them in memory does not show in the other.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->documentName(), QStringLiteral("Earlier"));
    EXPECT_EQ(first->documentType(), 3);
    EXPECT_EQ(first->documentFormat(), QStringLiteral("kelvano"));
    // The path is worked out from the row alone; no bundle of that name was ever made in this
    // library.
    EXPECT_EQ(first->documentPath(), library.imagesPath() + QStringLiteral("/Earlier.pixmosa"));
    EXPECT_EQ(library.organizer().documentForKey(QStringLiteral("Document999")), nullptr);
    // Unknown keys are dropped without leaving a null entry: two keys go in, one document comes
    // out. A caller cannot match results to keys by position.
    EXPECT_EQ(library.organizer().documentsForKeys({ QStringLiteral("Document999"), key }).size(), 1);
}

TEST(KLOrganizerHandlerTest, ADocumentReadFromItsRowKeepsItsSharedByListAndTheNextShareAddsToIt)
{
    TestLibrary library;
    QVariantMap row { { kDocName, QStringLiteral("Shared") }, { kDocMediaType, qint64(0) }, { kDocPublishType, QVariantList { qint64(2), qint64(7) } } };
    ASSERT_EQ(KLDatabaseInterface::sharedDatabaseInterface().addDocumentWithInfo(row), KLDatabaseInterface::kResultDone);
    const QString key = row.value(kDocumentKey).toString();
    // Ordered by rowid, so the shares come back in the order they were inserted.
    const QString exports = QStringLiteral("SELECT PublishType FROM Export WHERE DocumentKey = '%1' ORDER BY rowid").arg(key);

    const auto looked = library.organizer().documentForKey(key);
    const QString images = library.organizer().collectionsManager().defaultCollectionKey();
    ASSERT_EQ(library.organizer().documentKeysOfCollection(images), QStringList { key });
    const auto listed = library.organizer().documentAtIndex(0, images);
    // Lookup by key and lookup by position in a collection must both fill in the list of shares.
    for (const auto &document : { looked, listed }) {
        ASSERT_TRUE(document);
        EXPECT_EQ(document->documentInfo().documentSharedBy(), (QVariantList { qint64(2), qint64(7) }));
    }
    // The document is looked up afresh, so its list has to come from the database before 9 is
    // added. With an empty list, the earlier shares 2 and 7 could be lost or written twice; the
    // rows must read 2, 7, 9.
    library.organizer().documentForKey(key)->documentInfo().addToDocumentSharedBy(9, key);
    EXPECT_EQ(library.rows(exports), (QList<QStringList> { { "2" }, { "7" }, { "9" } }));
}

TEST(KLOrganizerHandlerTest, RenamingRefusesNamesThatAreTakenEmptyOrLeaveTheFolder)
{
    TestLibrary library;
    const auto other = library.addCapture(QStringLiteral("Other"));
    const auto document = library.addCapture(QStringLiteral("Shot"));
    Posted renamed(kKLDocumentNameChangeNotification);
    // A NUL in the middle: a C path function would see only "a", so the folder on disk and the
    // name in the row would differ.
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    const struct
    {
        QString name;
        int result;
    } refused[] = {
        { QStringLiteral("Other"), KLOrganizerHandler::NameExists },
        { QString(), KLOrganizerHandler::EmptyName },
        { QStringLiteral("a:b"), KLOrganizerHandler::InvalidName },
        { QStringLiteral("two\nlines"), KLOrganizerHandler::InvalidName },
        { QStringLiteral("back\rreturn"), KLOrganizerHandler::InvalidName },
        { QStringLiteral("../../outside"), KLOrganizerHandler::InvalidName },
        { QStringLiteral("sub/folder"), KLOrganizerHandler::InvalidName },
        { QStringLiteral(".."), KLOrganizerHandler::InvalidName },
        { QStringLiteral("."), KLOrganizerHandler::InvalidName },
        { nul, KLOrganizerHandler::InvalidName },
    };
    // All attempts use the same document, so each refusal must leave its name as "Shot" for the
    // next one to start from the same state.
    for (const auto &hostile : refused) {
        SCOPED_TRACE(hostile.name.toStdString());
        EXPECT_EQ(library.organizer().renameDocument(document, hostile.name), hostile.result);
        EXPECT_EQ(document->documentName(), QStringLiteral("Shot"));
    }
    // Observers hear of a rename only when it took place: ten refusals, no notification.
    EXPECT_EQ(renamed.count, 0);
    EXPECT_FALSE(QFileInfo::exists(library.packagePath() + QStringLiteral("/outside.pixmosa")));

    EXPECT_EQ(library.organizer().renameDocument(document, QStringLiteral("Sunset")), KLOrganizerHandler::Renamed);
    EXPECT_EQ(renamed.count, 1);
    // The bundle folder is moved, not copied: the new name exists and the old one is gone.
    EXPECT_TRUE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Sunset.pixmosa")));
    EXPECT_FALSE(QFileInfo::exists(library.imagesPath() + QStringLiteral("/Shot.pixmosa")));
    EXPECT_EQ(library.rows(QStringLiteral("SELECT DocumentName FROM Documents WHERE DocumentKey = '%1'")
                               .arg(document->documentKey())),
              (QList<QStringList> { { "Sunset" } }));
    // The set of names in use follows the rename, so "Shot" is free again while "Sunset" is taken.
    EXPECT_TRUE(library.organizer().names().contains(QStringLiteral("Sunset")));
    EXPECT_FALSE(library.organizer().names().contains(QStringLiteral("Shot")));
    EXPECT_EQ(other->documentName(), QStringLiteral("Other"));
}

TEST(KLOrganizerHandlerTest, ADeleteInTheLibraryMovesToTheTrashAndUndoAndRedoFollowIt)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const auto document = library.addCapture(QStringLiteral("Keep"));
    const QString key = document->documentKey();
    // Created after the capture, so that only an add posted by the undo is counted.
    Posted added(kKLDocumentAddNotification);

    organizer.deleteDocumentForKeys({ key }, library.collectionKey(QStringLiteral("All Images")));
    closeUndoGroup(organizer.undoManager());
    // The state is checked twice after each step, in the row and on the live object, because the
    // two must change together. In the row, 1 stands for a document in the trash and 0 for one in
    // the library.
    EXPECT_EQ(stateOf(library, key), QStringLiteral("1"));
    EXPECT_TRUE(document->isDocumentInTrash());

    organizer.undoManager().undo();
    EXPECT_EQ(stateOf(library, key), QStringLiteral("0"));
    EXPECT_FALSE(document->isDocumentInTrash());
    // For observers, a document that comes back from the trash by undo is an added one.
    EXPECT_EQ(added.count, 1);

    organizer.undoManager().redo();
    EXPECT_EQ(stateOf(library, key), QStringLiteral("1"));
    EXPECT_TRUE(document->isDocumentInTrash());
    // A redo must leave its own undo step behind, or the delete could be taken back only once.
    EXPECT_TRUE(organizer.undoManager().canUndo());
}

TEST(KLOrganizerHandlerTest, TheTrashDeletesRowsAndBundlesForGoodAndRestoresTheRest)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    const auto gone = library.addCapture(QStringLiteral("Gone"));
    const auto back = library.addCapture(QStringLiteral("Back"));
    const auto emptied = library.addCapture(QStringLiteral("Emptied"));
    const QString trash = library.collectionKey(QStringLiteral("Trash"));
    // Deleted from a library collection, the three only move to the trash, and their rows and
    // bundles stay.
    organizer.optionDeleteDocumentForKeys({ gone->documentKey(), back->documentKey(), emptied->documentKey() },
                                          library.collectionKey(QStringLiteral("All Images")));
    closeUndoGroup(organizer.undoManager());
    EXPECT_EQ(organizer.documentKeysOfCollection(trash).size(), 3);

    // A plain delete in the trash is for good and cannot be undone.
    organizer.deleteDocumentForKeys({ gone->documentKey() }, trash);
    closeUndoGroup(organizer.undoManager());
    // The shared pointer keeps the document object alive after its row and bundle are gone, so its
    // key and path can still be asked for here.
    EXPECT_EQ(stateOf(library, gone->documentKey()), QStringLiteral("<no row>"));
    EXPECT_FALSE(QFileInfo::exists(gone->documentPath()));
    EXPECT_FALSE(organizer.names().contains(QStringLiteral("Gone")));

    EXPECT_EQ(organizer.restoreSelectedDocumentsWithKeys({ back->documentKey() }), KLDatabaseInterface::kResultDone);
    EXPECT_FALSE(back->isDocumentInTrash());
    EXPECT_EQ(stateOf(library, back->documentKey()), QStringLiteral("0"));

    Posted deleted(kKLDocumentDeletionNotification);
    // Only "Emptied" is still in the trash: "Gone" was deleted for good and "Back" was restored.
    EXPECT_EQ(organizer.emptyTrash(), KLDatabaseInterface::kResultDone);
    EXPECT_EQ(deleted.count, 1);
    // Emptying the trash leaves no undo step, since the earlier move to the trash can no longer be
    // undone for documents whose bundles are deleted.
    EXPECT_FALSE(organizer.undoManager().canUndo());
    EXPECT_EQ(stateOf(library, emptied->documentKey()), QStringLiteral("<no row>"));
    EXPECT_FALSE(QFileInfo::exists(emptied->documentPath()));
    EXPECT_TRUE(QFileInfo::exists(back->documentPath()));
    EXPECT_EQ(organizer.documentForKey(emptied->documentKey()), nullptr);

    // An empty trash empties to success.
    EXPECT_EQ(organizer.emptyTrash(), KLDatabaseInterface::kResultDone);
    // The notification is posted once more although nothing was deleted, so observers must not
    // take it as proof that a document went away.
    EXPECT_EQ(deleted.count, 2);
}

TEST(KLOrganizerHandlerTest, AddsFromSeveralThreadsEachGetTheirOwnKeyAndResult)
{
    TestLibrary library;
    constexpr int kThreads = 4;
    QList<std::shared_ptr<KLImageDocument>> documents;
    // The documents are made here, before any thread starts, so that only the adds run at the same
    // time.
    for (int i = 0; i < kThreads; ++i)
        documents.append(KLEngine::sharedEngine().createDocumentWithCanvasRect(
            QRectF(), testPicture(i), kHelperScreenCapture, QStringLiteral("Thread %1").arg(i)));
    std::atomic<int> done { 0 };
    // Sized in advance, with one slot for each thread: no thread writes another's slot and the
    // vector never grows, so it needs no lock.
    std::vector<int> results(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
            results[size_t(i)] = library.organizer().addDocument(documents.at(i));
            // Counted after the result is stored, so once the count reaches 4 every result is
            // there.
            ++done;
        });
    }
    // The main thread keeps handling events while the adds run. Joining straight away would block
    // it, and an add that needs the main thread would then never finish.
    EXPECT_TRUE(testsupport::processEventsUntil([&done] { return done.load() == kThreads; }));
    for (std::thread &thread : threads)
        thread.join();
    QSet<QString> keys;
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(results[size_t(i)], KLDatabaseInterface::kResultDone);
        keys.insert(documents.at(i)->documentKey());
    }
    // A set drops duplicates, so four entries mean four different keys.
    EXPECT_EQ(keys.size(), kThreads);
    EXPECT_EQ(library.rows(QStringLiteral("SELECT count(*) FROM Documents")), (QList<QStringList> { { "4" } }));
}

TEST(KLOrganizerHandlerTest, TwoOrganizersOfOnePackageNamingAtOnceNeverHandOutOneNameTwice)
{
    TestLibrary library;
    // With the same prefix and name type, both organizers want the same names, which is what makes
    // them collide.
    KLUserDefaults::setObject(QStringLiteral("Shot"), QStringLiteral("PrefixFormat"));
    KLUserDefaults::setObject(qint64(0), QStringLiteral("DocumentNameType"));
    constexpr int kEach = 40;
    // The second organizer stands for the other program: names in use of its own.
    KLOrganizerHandler other;
    KLOrganizerHandler *organizers[] = { &library.organizer(), &other };
    QList<std::shared_ptr<KLDocument>> documents[2];
    // All 80 documents exist before the threads start, so handing out paths is the only work that
    // runs in parallel.
    for (auto &list : documents) {
        for (int i = 0; i < kEach; ++i)
            list.append(KLDocumentCreateAction::createDocumentOfType(kImageMediaType));
    }
    std::vector<std::thread> threads;
    for (int side = 0; side < 2; ++side) {
        threads.emplace_back([&, side] {
            // Iterating over a const list keeps it from detaching. Each thread reads only its own
            // list and uses only its own organizer; what they share is the package on disk.
            for (const std::shared_ptr<KLDocument> &document : std::as_const(documents[side]))
                organizers[side]->setDocumentPath(document);
        });
    }
    // Joined without processing events, so setDocumentPath() has to finish without any help from
    // the main thread.
    for (std::thread &thread : threads)
        thread.join();
    QSet<QString> paths;
    for (const auto &list : documents) {
        for (const std::shared_ptr<KLDocument> &document : list) {
            paths.insert(document->documentPath());
            // Nothing has been saved yet, so the folder comes from the naming itself. Claiming a
            // name on disk is what the other organizer can see, as its own names in use are kept
            // apart.
            EXPECT_TRUE(QFileInfo(document->documentPath()).isDir()) << qPrintable(document->documentPath());
        }
    }
    // 2 * 40 = 80 different paths; a name handed out twice would make the set smaller.
    EXPECT_EQ(paths.size(), 2 * kEach);
    // The defaults are shared by the whole process, so the naming set here is removed before other
    // tests name documents.
    KLUserDefaults::removeObjectForKey(QStringLiteral("PrefixFormat"));
    KLUserDefaults::removeObjectForKey(QStringLiteral("DocumentNameType"));
}

TEST(KLOrganizerHandlerTest, ClosingTheLibrarySavesItsDocumentsClosesTheDatabaseAndKeepsTheSort)
{
    TestLibrary library;
    KLOrganizerHandler &organizer = library.organizer();
    KLCaptureInfo capture;
    capture.capturedImage = testPicture();
    capture.webDocumentName = QStringLiteral("Edited");
    KLEngine::sharedEngine().createDocumentWithInfo({ capture }, kHelperScreenCapture);
    std::shared_ptr<KLDocument> document;
    // Listed once its bundle is written.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return (document = organizer.documentAtPath(library.imagesPath() + QStringLiteral("/Edited.pixmosa"))) != nullptr; }));
    // Waits for the first save to end. If it were still running, it could mark the document as
    // saved after the edit below and hide the change from the closing save.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return document->documentSaveState(); }));
    // The first save unloads it; an edited document is an open one.
    ASSERT_TRUE(KLDocumentSerializeService::sharedService()->loadDocumentSynchronously(document));
    document->setDocumentTitle(QStringLiteral("Title before closing"));
    // Marks the document as unsaved, so that closing the library has something to write.
    document->setDocumentSaveState(false);
    // The sort is changed only through the collections manager; the checks after closing show that
    // it reached the user defaults.
    organizer.collectionsManager().updateFieldInfoForTag(1);
    organizer.collectionsManager().updateOrderInfoForTag(kSortOrderAscending);

    // The checks follow without any event processing, so the document must be written and the
    // session closed by the time this returns.
    organizer.saveData();
    EXPECT_TRUE(organizer.isSessionClosed());
    EXPECT_TRUE(document->documentSaveState());
    // Looks in the file itself, since the save state alone would not show that the new title
    // reached the disk.
    EXPECT_TRUE(fileContains(document->documentPath() + QStringLiteral("/Summary.plist"), "Title before closing"));
    EXPECT_EQ(KLUserDefaults::integerForKey(kSortFieldKey), 1);
    EXPECT_EQ(KLUserDefaults::integerForKey(kSortOrderKey), kSortOrderAscending);
    // Removed so that the sort chosen here does not carry over into later tests in the same
    // process.
    KLUserDefaults::removeObjectForKey(kSortFieldKey);
    KLUserDefaults::removeObjectForKey(kSortOrderKey);
}
