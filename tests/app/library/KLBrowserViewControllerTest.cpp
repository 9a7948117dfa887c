/*
 * Runs the browser controller against a real library in a test folder, from loading a collection
 * through selection, search, sorting, renaming, drag and drop, deletion, copying and thumbnails.
 * The controller reads documents through the library's organizer, shows them through its list
 * model and reports its selection to the shared engine, and the tests compare these views of the
 * same state. Much of the work finishes later through the event loop, so a test settles or waits
 * before it looks at the outcome. The engine, notification centre, active document and thumbnail
 * cache belong to the process and outlive a single test.
 */
#include "app/library/KLBrowserViewController.h"

#include "app/library/KLThumbnailListModel.h"

#include "shared/capturedocuments/KLDocumentActiveAction.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"
#include "shared/database/KLDatabaseKeys.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/library/KLThumbnailManager.h"

#include "app/mainwindow/KLMainWindowKeys.h"

#include "platform/foundation/NotificationCenter.h"

#include "LibraryTestSupport.h"
#include "testsupport/EventLoopWait.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using librarytests::settle;

// Gives each test a library with three captures, sorted by name, and a browser that already shows
// them. keys follows the order of creation, which is also the order by name, so keys[0] is Alpha,
// keys[1] Beta and keys[2] Gamma.
class KLBrowserViewControllerTest : public testing::Test
{
protected:
    KLBrowserViewControllerTest()
    {
        for (const char *name : { "Alpha", "Beta", "Gamma" })
            keys.append(library.addCapture(QString::fromLatin1(name))->documentKey());
        allImages = library.organizer().collectionsManager().defaultCollectionKey();
        // By name, ascending: Alpha, Beta, Gamma.
        library.organizer().collectionsManager().updateFieldInfoForTag(1);
        library.organizer().collectionsManager().updateOrderInfoForTag(kSortOrderAscending);
        // Loaded after the captures and the sort order are in place, so the first row, which gets
        // selected, is Alpha.
        browser.loadInputCollection(allImages);
    }

    // Reads the names through the model's display role in row order, so a comparison with a list
    // checks the sorting as well as the content.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < browser.model().rowCount(); ++row)
            names.append(browser.model().index(row).data().toString());
        return names;
    }

    // Creating the collection puts its new key into the map that is passed in, so the map must be
    // changeable and the key is read from it afterwards. Without such an entry the result is an
    // empty string.
    QString makeUserCollection(const QString &name)
    {
        QVariantMap info { { kCollectionNameKey, name }, { kCollectionTypeKey, kUserCollectionType } };
        library.organizer().collectionsManager().createCollectionWithInfo(info);
        return info.value(kCollectionKey).toString();
    }

    librarytests::TestLibrary library;
    QStringList keys;
    QString allImages;
    // Built last and destroyed first, because it works on the organizer that the library owns.
    KLBrowserViewController browser { library.organizer() };
};

TEST_F(KLBrowserViewControllerTest, ActivationSelectsTheFirstDocumentAndTellsTheEngine)
{
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta", "Gamma" }));
    // No test code has selected anything yet: loading the collection chose the first row and
    // passed it on to the engine.
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[0] });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { keys[0] });
    EXPECT_EQ(KLEngine::sharedEngine().activeCollectionKey(), allImages);
    EXPECT_EQ(browser.countLineText(), QStringLiteral("1 of 3 selected"));

    browser.selectAllItems();
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), keys);
    EXPECT_FALSE(browser.isCommandEnabled(KLBrowserCommand::SelectAll));
    browser.selectDocuments({ keys[1] });
    // Inverting starts from Beta alone, so Alpha and Gamma must come out, in the order in which
    // they are shown.
    browser.invertSelectionItems();
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList({ keys[0], keys[2] }));
}

TEST_F(KLBrowserViewControllerTest, EachCollectionRemembersItsSelectedDocument)
{
    const QString empty = makeUserCollection(QStringLiteral("Empty"));
    browser.selectDocuments({ keys[1] });
    // Leaving All Images is what makes it remember Beta. The empty collection has no first
    // document to fall back on, so its selection stays empty.
    browser.loadInputCollection(empty);
    EXPECT_TRUE(browser.selectedDocumentKeys().isEmpty());
    EXPECT_EQ(browser.countLineText(), QStringLiteral("No items"));
    browser.loadInputCollection(allImages);
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[1] });

    browser.saveDataToUserDefaults();
    // A second browser starts without the first one's memory, so it can know about Beta just
    // through what was saved to the user defaults. It is created after the save for that reason.
    KLBrowserViewController again(library.organizer());
    again.loadInputCollection(allImages);
    EXPECT_EQ(again.selectedDocumentKeys(), QStringList { keys[1] });
}

// The main window loads the collection it shows again when it returns to
// the organizer: the user's selection stays where it was, and the commands
// that follow act on it.
TEST_F(KLBrowserViewControllerTest, ShowingTheSameCollectionAgainKeepsItsSelection)
{
    const QString empty = makeUserCollection(QStringLiteral("Empty"));
    browser.selectDocuments({ keys[0] });
    browser.loadInputCollection(empty); // All Images remembers Alpha
    browser.loadInputCollection(allImages);
    // All Images has not been left since it was loaded, so what it remembers is still Alpha. A
    // reload that restored the remembered document would jump from Gamma back to Alpha.
    browser.selectDocuments({ keys[2] });

    browser.loadInputCollection(allImages);
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[2] });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { keys[2] });

    // The deletion is not told which document to take and acts on the selection. If the reload had
    // put Alpha back behind the scenes, Alpha would land in the trash, which the last two checks
    // would reveal.
    browser.deleteItems(false);
    settle();
    EXPECT_TRUE(library.organizer().documentForKey(keys[2])->isDocumentInTrash());
    EXPECT_FALSE(library.organizer().documentForKey(keys[0])->isDocumentInTrash());
}

// A capture that arrives selects its (active) document and shows it; a
// cancelled capture makes the refresh that follows it change nothing. The
// names are those the capture services post.
TEST_F(KLBrowserViewControllerTest, ACancelledCaptureSkipsTheNextRefreshOnly)
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const QString cancelled = QStringLiteral("kCaptureCancelled");
    const QString refresh = QStringLiteral("RefreshBrowser");
    // Making a document active does not move the browser's selection by itself; the assertion
    // below confirms this, so a later change must come from the refresh.
    KLDocumentActiveAction::setActiveDocument(library.organizer().documentForKey(keys[2]));
    ASSERT_EQ(browser.selectedDocumentKeys(), QStringList { keys[0] });

    // The cancellation is used up by the first refresh after it: that one leaves Alpha selected,
    // and the second moves the selection to Gamma, the active document.
    center.post(cancelled, nullptr);
    center.post(refresh, nullptr);
    settle();
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[0] });
    center.post(refresh, nullptr);
    settle();
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[2] });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { keys[2] });
    // The active document is kept for the whole process, so it is cleared before this library and
    // its documents go away.
    KLDocumentActiveAction::setActiveDocument(nullptr);
}

// The main window names the documents to select (a new capture); the
// browser selects those it shows and tells its listeners the selection.
TEST_F(KLBrowserViewControllerTest, ASelectionNoticeSelectsTheListedDocumentsItShows)
{
    // The spy has to listen before the notice is posted, or the signal checked below would be
    // missed.
    QSignalSpy told(&browser, &KLBrowserViewController::selectionChanged);
    // The notice carries the documents themselves, each wrapped in a QVariant, and not their keys.
    // The type in the variant has to be the one the receiver unpacks.
    const auto postSelection = [](const QVariantList &documents) {
        platform::NotificationCenter::defaultCenter().post(kKLDocumentSelectionNotification, nullptr,
                                                           { { kKLDocumentSelectionListKey, documents } });
    };

    postSelection({ QVariant::fromValue(library.organizer().documentForKey(keys[2])) });
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[2] });
    EXPECT_EQ(KLEngine::sharedEngine().selectedDocuments(), QStringList { keys[2] });
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last().first().toStringList(), QStringList { keys[2] });

    // A document the browser does not show leaves the user's selection.
    const QString pair = makeUserCollection(QStringLiteral("Pair"));
    // The new collection gets Alpha and Beta but not Gamma, so a notice that names Gamma finds
    // nothing to select there, and Beta must stay selected.
    library.organizer().addDocumentForKeys({ keys[0], keys[1] }, allImages, pair);
    browser.loadInputCollection(pair);
    browser.selectDocuments({ keys[1] });
    postSelection({ QVariant::fromValue(library.organizer().documentForKey(keys[2])) });
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[1] });
}

TEST_F(KLBrowserViewControllerTest, SearchEditsOneTemporaryCollectionAndReturnsWhenEmptied)
{
    // All three names contain an "a", so the first search hides nothing; what changes is that the
    // browser now shows a collection of the search type.
    browser.searchDocument(QStringLiteral("a"));
    const QString search = browser.datasourceCollectionKey();
    EXPECT_TRUE(browser.isSearching());
    EXPECT_EQ(library.organizer().collectionTypeForKey(search), kSearchCollectionType);
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta", "Gamma" }));
    browser.searchDocument(QStringLiteral("amm"));
    // The same key after new text means that the search collection was changed in place. A new one
    // for each keystroke would leave a trail of collections in the library.
    EXPECT_EQ(browser.datasourceCollectionKey(), search);
    EXPECT_EQ(shownNames(), QStringList { "Gamma" });
    // Text that would change the query if it were spliced in finds nothing.
    browser.searchDocument(QStringLiteral("%' OR 1=1 --"));
    EXPECT_TRUE(shownNames().isEmpty());
    // Empty text ends the search and brings back the collection it was started from, with all of
    // its documents.
    browser.searchDocument(QString());
    EXPECT_FALSE(browser.isSearching());
    EXPECT_EQ(browser.datasourceCollectionKey(), allImages);
    EXPECT_EQ(shownNames().size(), 3);
}

TEST_F(KLBrowserViewControllerTest, SortChangesTheOrderOfEveryBrowser)
{
    // This browser shares just the organizer with the first and is never told to sort. If it
    // follows, the order was changed in the shared collection data and reached it from there.
    KLBrowserViewController other(library.organizer());
    other.loadInputCollection(allImages);
    // Tag 26 turns the order around here and leaves the field alone, so the names run from Gamma
    // down to Alpha.
    browser.sortByOrder(26);
    settle();
    EXPECT_EQ(shownNames(), QStringList({ "Gamma", "Beta", "Alpha" }));
    EXPECT_EQ(other.model().documentKeys(), QStringList({ keys[2], keys[1], keys[0] }));
}

TEST_F(KLBrowserViewControllerTest, RenameRefusesHostileNamesAndKeepsTheBundleInPlace)
{
    const QModelIndex first = browser.model().index(0);
    // The path is taken before any renaming, because the document's own path changes once a rename
    // succeeds.
    const QString bundle = library.organizer().documentForKey(keys[0])->documentPath();
    QStringList refused;
    // Counts the refusals, so that the test can tell that each of the six names was reported to
    // the user interface as well as turned down by the model.
    QObject::connect(&browser, &KLBrowserViewController::renameRefused,
                     [&refused](const QString &key, int) { refused.append(key); });
    // The names cover paths that lead out of the folder or into another one, an empty name, a name
    // already taken by another document, and a line break. The bundle is checked after each, so a
    // failure names the text that moved it.
    for (const QString &hostile : { QStringLiteral("../Escaped"), QStringLiteral("a/b"), QStringLiteral(".."),
                                    QString(), QStringLiteral("Beta"), QStringLiteral("line\nbreak") }) {
        EXPECT_FALSE(browser.model().setData(first, hostile, Qt::EditRole)) << hostile.toStdString();
        EXPECT_TRUE(QFileInfo::exists(bundle)) << hostile.toStdString();
    }
    EXPECT_EQ(refused.size(), 6);
    EXPECT_FALSE(QFileInfo::exists(library.packagePath() + QStringLiteral("/Escaped.pixmosa")));

    EXPECT_TRUE(browser.model().setData(first, QStringLiteral("Aardvark"), Qt::EditRole));
    settle();
    // The row is looked up by key, since a rename can move a document in a list sorted by name.
    // That the old path is gone shows that the bundle on disk was renamed along with the entry.
    EXPECT_EQ(browser.model().index(browser.model().rowOfDocument(keys[0])).data().toString(),
              QStringLiteral("Aardvark"));
    EXPECT_FALSE(QFileInfo::exists(bundle));
}

TEST_F(KLBrowserViewControllerTest, DragsOfThisProcessDropOntoCollectionsAndTheTrash)
{
    const QString mine = makeUserCollection(QStringLiteral("Mine"));
    // The caller owns the mime data, as a QDrag would take it over in a running program.
    std::unique_ptr<QMimeData> drag(browser.mimeDataForDocuments({ keys[0], keys[2] }));
    const QStringList dropped = KLBrowserViewController::documentsFromMimeData(drag.get());
    // The list begins with the key of the collection the drag started from, followed by the
    // documents. dropDocuments expects this form, so a list without the leading collection key
    // would lose its first document to that role.
    EXPECT_EQ(dropped, QStringList({ allImages, keys[0], keys[2] }));

    EXPECT_TRUE(browser.dropDocuments(dropped, mine));
    EXPECT_EQ(library.organizer().documentKeysOfCollection(mine).size(), 2);
    // Dropping them again adds nothing twice.
    EXPECT_TRUE(browser.dropDocuments(dropped, mine));
    EXPECT_EQ(library.organizer().documentKeysOfCollection(mine).size(), 2);
    // Not onto the collection they come from, nor onto a library collection.
    EXPECT_FALSE(browser.dropDocuments(dropped, allImages));

    const QString trash = library.organizer().collectionsManager().trashKey();
    // Built by hand in the same form as a real drag: the source collection first, then Gamma.
    // Dropping onto the trash takes Gamma out of All Images, while the drop onto a user collection
    // above left the source as it was.
    EXPECT_TRUE(browser.dropDocuments(QStringList { allImages, keys[2] }, trash));
    settle();
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta" }));
    EXPECT_EQ(library.organizer().documentKeysOfCollection(trash), QStringList { keys[2] });
    // The drop onto the trash is the latest step, so one undo brings Gamma back to its place.
    browser.performUndo();
    settle();
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta", "Gamma" }));

    // A drag from another process is refused, whatever it claims.
    QMimeData foreign;
    // The format name is the genuine one and just the bytes differ, so the refusal cannot rest on
    // an unknown format.
    foreign.setData(drag->formats().first(), QByteArray("not a property list"));
    EXPECT_TRUE(KLBrowserViewController::documentsFromMimeData(&foreign).isEmpty());
}

TEST_F(KLBrowserViewControllerTest, DragsOfferOtherProgramsPicturesInAPrivateFolder)
{
    std::unique_ptr<QMimeData> drag(browser.mimeDataForDocuments({ keys[0], keys[2] }));
    const QList<QUrl> files = drag->urls();
    ASSERT_EQ(files.size(), 2);
    const QFileInfo first(files[0].toLocalFile());
    EXPECT_EQ(first.fileName(), QStringLiteral("Alpha.png"));
    EXPECT_EQ(QFileInfo(files[1].toLocalFile()).fileName(), QStringLiteral("Gamma.png"));
    EXPECT_EQ(first.absolutePath(), QFileInfo(files[1].toLocalFile()).absolutePath());
    // Other programs get copies outside the library package, so whatever they do to a file does
    // not touch the document's bundle.
    EXPECT_FALSE(first.absolutePath().startsWith(library.packagePath()));
    // The exported picture has the full size of the capture; a thumbnail would be a different size
    // if it had been used in its place.
    EXPECT_EQ(QImage(first.filePath()).size(), librarytests::testPicture().size());
    EXPECT_FALSE(drag->data(QStringLiteral("image/png")).isEmpty());
    // Offering nothing but a copy keeps a receiving program from treating the drag as a move and
    // taking the source away.
    EXPECT_EQ(browser.model().supportedDragActions(), Qt::CopyAction);

    // The next drag has a folder of its own; the previous one is gone.
    std::unique_ptr<QMimeData> next(browser.mimeDataForDocuments({ keys[1] }));
    // Making the second drag is enough to remove the first one's folder, so files from a drag must
    // not be relied on after another has been prepared.
    ASSERT_EQ(next->urls().size(), 1);
    EXPECT_FALSE(first.exists());
    EXPECT_NE(QFileInfo(next->urls()[0].toLocalFile()).absolutePath(), first.absolutePath());
}

TEST_F(KLBrowserViewControllerTest, DeleteMovesTheSelectionToTheNewLastAndUndoBringsItBack)
{
    // Gamma sits in the last row, so after its removal the old row number no longer exists and the
    // selection has to move to Beta.
    browser.selectDocuments({ keys[2] });
    ASSERT_TRUE(browser.isCommandEnabled(KLBrowserCommand::Delete));
    browser.deleteItems(false);
    settle();
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta" }));
    EXPECT_EQ(browser.selectedDocumentKeys(), QStringList { keys[1] });
    EXPECT_TRUE(library.organizer().documentForKey(keys[2])->isDocumentInTrash());

    ASSERT_TRUE(browser.isCommandEnabled(KLBrowserCommand::Undo));
    // Undo restores both sides: the browser shows Gamma again and the document itself no longer
    // counts as being in the trash.
    browser.performUndo();
    settle();
    EXPECT_EQ(shownNames(), QStringList({ "Alpha", "Beta", "Gamma" }));
    EXPECT_FALSE(library.organizer().documentForKey(keys[2])->isDocumentInTrash());
}

TEST_F(KLBrowserViewControllerTest, CopiedRecordsEnablePasteByMedia)
{
    // Copies Alpha, which was selected when the collection was loaded, and returns while the work
    // is still going on.
    browser.copyItems();
    // Once the copy is over: its records are on the pasteboard and it has let its task go.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !browser.commandFacts().clipboardTaskRuns; }, 20000));
    // The facts are a snapshot, so they are fetched anew after the wait; the one image copied
    // appears as the single media type 0.
    const KLBrowserCommandFacts facts = browser.commandFacts();
    EXPECT_EQ(facts.pasteboardMediaTypes, QList<qint32> { 0 });
    EXPECT_TRUE(KLBrowserCommandEnabling::shouldEnablePaste(facts));
}

TEST_F(KLBrowserViewControllerTest, ABrowserClosedWhileItsCopyRunsGoesAtOnce)
{
    const std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    // Asks the service about the document behind a key. The test uses it both to see that the
    // export has begun and to see that it has let go again.
    const auto isLoaded = [&](const QString &key) {
        return service->documentLoadState(library.organizer().documentForKey(key)) == KLDocumentSerializeService::kDocumentLoaded;
    };
    // Only on disk, as documents of a library usually are.
    for (const QString &key : keys)
        library.organizer().documentForKey(key)->unloadDocument();
    // If a document were still loaded here, the wait for the export to start would end at once and
    // prove nothing.
    ASSERT_TRUE(std::none_of(keys.cbegin(), keys.cend(), isLoaded));
    // Kept on the heap so that the test can destroy it at a chosen moment, while the fixture's own
    // browser lives on.
    auto closing = std::make_unique<KLBrowserViewController>(library.organizer());
    closing->loadInputCollection(allImages);
    closing->selectAllItems();
    closing->copyItems();
    // The export loads its first document on its own thread, then waits for
    // the main thread to draw its picture; the main thread handles no event
    // meanwhile, so the export is still running when the browser goes.
    QDeadlineTimer deadline(20000);
    // Ends as soon as one of the three documents is loaded, which shows that the export thread is
    // at work. The deadline of 20 seconds keeps a copy that never starts from hanging the test.
    while (std::none_of(keys.cbegin(), keys.cend(), isLoaded) && !deadline.hasExpired())
        std::this_thread::yield();
    ASSERT_FALSE(deadline.hasExpired());
    // The export needs the main thread for its picture, and the main thread is busy right here. A
    // destructor that waited for the export to finish would therefore block for good.
    closing.reset();
    // The cancelled export ends by itself and gives its document back.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return std::none_of(keys.cbegin(), keys.cend(), isLoaded); }));
}

// Builds the kind of drag a file manager sends, with nothing but file URLs. The caller owns the
// result and puts it into a unique_ptr.
QMimeData *filesDrag(const QStringList &paths)
{
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

TEST_F(KLBrowserViewControllerTest, DroppedFilesAreTakenByTheirKind)
{
    QTemporaryDir sources;
    const QString picture = sources.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(librarytests::testPicture(3).save(picture, "PNG"));
    const QString text = sources.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("words");
    file.close();
    const QString bundle = sources.filePath(QStringLiteral("Old.pixmosa"));
    const QString folder = sources.filePath(QStringLiteral("Folder"));
    // Both are empty folders and differ just in the name, so it is the .pixmosa ending that makes
    // one of them acceptable as a document.
    QDir().mkpath(bundle);
    QDir().mkpath(folder);
    // Stands for the browser's own view. A drag that names it as its source is refused even with a
    // good picture, so thumbnails dropped where they came from are not imported again as new
    // captures.
    QObject view;
    browser.setBrowserView(&view);

    struct Case
    {
        const char *what;
        QStringList paths;
        const QObject *source;
        bool accepted;
    };
    // One usable file makes the whole drag acceptable, whatever else is in it. Files are also
    // checked on disk: gone.png has a fitting name but does not exist and is refused.
    const Case cases[] = {
        { "a picture and a text", { text, picture }, nullptr, true },
        { "a text only", { text }, nullptr, false },
        { "a document bundle", { bundle }, nullptr, true },
        { "a plain folder", { folder }, nullptr, false },
        { "a file that is gone", { sources.filePath(QStringLiteral("gone.png")) }, nullptr, false },
        { "thumbnails of this browser", { picture }, &view, false },
    };
    for (const Case &c : cases) {
        const std::unique_ptr<QMimeData> data(filesDrag(c.paths));
        EXPECT_EQ(browser.canAcceptFileDrop(data.get(), c.source), c.accepted) << c.what;
    }

    // Only moving is offered: nothing comes in, and the drop says so.
    const std::unique_ptr<QMimeData> drop(filesDrag({ text, picture }));
    EXPECT_FALSE(browser.performFileDrop(drop.get(), Qt::MoveAction, nullptr));
    const std::unique_ptr<QMimeData> unsupported(filesDrag({ text }));
    EXPECT_FALSE(browser.performFileDrop(unsupported.get(), Qt::CopyAction, nullptr));

    // A copy imports the picture and leaves the text.
    const qsizetype before = library.organizer().documentKeysOfCollection(allImages).size();
    // The call reports that the drop was taken, while the import itself finishes later; that is
    // why the count is awaited and not read directly. One more than before means that the picture
    // came in and the text did not.
    EXPECT_TRUE(browser.performFileDrop(drop.get(), Qt::CopyAction | Qt::MoveAction, nullptr));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return library.organizer().documentKeysOfCollection(allImages).size() == before + 1; }, 20000));
}

TEST_F(KLBrowserViewControllerTest, ACaptureShownBeforeItsFirstSaveGetsItsThumbnailOnceSaved)
{
    // The capture exists in memory and is then registered with the library, but it has not been
    // written to disk yet, which is the state a new capture is in when the browser first shows it.
    const std::shared_ptr<KLImageDocument> capture = KLEngine::sharedEngine().createDocumentWithCanvasRect(
        QRectF(), librarytests::testPicture(3), kHelperScreenCapture, QStringLiteral("Delta"));
    ASSERT_TRUE(isLibraryResultSuccess(library.organizer().addDocument(capture)));
    // The process's thumbnail cache goes by key, and each test's library hands out the same keys.
    KLThumbnailManager::thumbnailManager().deleteThumbnailImageForDocumentWithKey(capture->documentKey());
    browser.loadInputCollection(allImages);
    // A plain model index does not follow its document when rows move, so nothing after this line
    // may reload or sort the list.
    const QModelIndex cell = browser.model().index(browser.model().rowOfDocument(capture->documentKey()));
    const auto thumbnail = [&] { return cell.data(Qt::DecorationRole).value<QImage>(); };
    // The first request goes out before the wait and its answer is dropped, because the thumbnail
    // is not expected to be there yet.
    thumbnail();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return cell.data(KLThumbnailListModel::ThumbnailReadyRole).toBool(); }));
    // The ready role turns true for the placeholder too, so being ready says that the attempt is
    // over and not that there is a picture.
    ASSERT_EQ(thumbnail(), KLDocument::notAvailableImage()) << "no bundle yet";

    KLDocumentSerializeService::sharedService()->saveOnCreation(capture);
    // Asks for the thumbnail again on each pass until it is neither empty nor the placeholder. A
    // browser that held on to the earlier failure would keep showing the placeholder and let this
    // wait run out.
    EXPECT_TRUE(testsupport::processEventsUntil([&] {
        const QImage shown = thumbnail();
        return !shown.isNull() && shown != KLDocument::notAvailableImage();
    }));
}

// After a restart the documents are read from their rows. The document the
// browser opens must be the one its later lookups find: a second object of
// the same document would be taken for loaded without its picture, and the
// editor would show an empty canvas.
TEST(KLBrowserAfterRestart, TheDocumentItOpensStaysTheActiveOneWithItsPicture)
{
    // Declared first so that the folder outlives both libraries that open it.
    QTemporaryDir package;
    QStringList keys;
    {
        // Writes the documents in a scope of its own, so this library is closed before the next
        // one opens the same folder, as after a real restart.
        librarytests::TestLibrary earlier(package.path());
        for (const char *name : { "Alpha", "Beta" })
            keys.append(earlier.addCapture(QString::fromLatin1(name))->documentKey());
    }
    librarytests::TestLibrary library(package.path());
    ASSERT_EQ(library.organizer().documentCount(), 0) << "nothing is registered before the browser reads it";
    KLBrowserViewController browser { library.organizer() };
    browser.loadInputCollection(library.organizer().collectionsManager().defaultCollectionKey());

    // The edit layout's command opens the selected document by its key.
    browser.selectDocuments({ keys[1] });
    // Held until the end of the test as the object that later lookups are compared with.
    const KLEngine::Document opened = library.organizer().documentForKey(keys[1]);
    ASSERT_TRUE(opened);
    KLDocumentActiveAction::executeActivateDocument(opened);
    const auto service = KLDocumentSerializeService::sharedService();
    // Activation starts loading and returns, so the picture is awaited before the layout change is
    // played through.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return service->documentLoadState(opened) == KLDocumentSerializeService::kDocumentLoaded; }));

    // In the edit layout the browser opens what it selects, and it restores
    // the selection of the collection it shows.
    browser.setEnableActiveDocumentChange(true);
    // The document is already selected, so the selection is cleared first; choosing it again is
    // then a real change that the browser has to act on.
    browser.selectDocuments({});
    browser.selectDocuments({ keys[1] });
    settle();
    const KLEngine::Document shown = KLEngine::sharedEngine().activeDocument();
    ASSERT_TRUE(shown);
    EXPECT_EQ(service->documentLoadState(shown), KLDocumentSerializeService::kDocumentLoaded);
    EXPECT_TRUE(shown->hasContentInMemory()) << "the document the editor is given has its picture";
    // Compares the objects themselves. A second object for the same key would have equal names and
    // paths and would still fail here, and the lookup in the next check must lead to the same one.
    EXPECT_EQ(shown, opened);
    EXPECT_EQ(library.organizer().documentForKey(keys[1]), opened);
}

} // namespace
