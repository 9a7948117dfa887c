// The engine: documents of captures, blank canvases and recordings in the
// library, announced once; the clipboard; the zoom; the numbering of the
// active document; tool actions.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLActionManager.h"
#include "shared/capturedocuments/KLCaptureDocumentFactory.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLAnnotationKeys.h"
#include "shared/annotations/KLImageObject.h"
#include "shared/annotations/KLKnob.h"
#include "shared/annotations/KLNumberObject.h"
#include "shared/annotations/KLNumberStyleGenerator.h"
#include "shared/annotations/KLNumberingFactory.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/documents/KLDocumentSummaryKeys.h"
#include "shared/documents/KLOrganizerUpdates.h"
#include "shared/movie/KLMovieDocuments.h"
#include "shared/movie/KLMovieNotifications.h"
#include "shared/movie/KLMovieTimeManager.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ScopedGlobals.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace documenttests;

namespace {

// The documents of every creation notification, by name.
class Creations
{
public:
    // The handler writes through this, so the object has to stay where it was built while
    // notifications can arrive. It must also exist before the engine call it observes, since
    // earlier announcements leave no trace in it.
    Creations()
    {
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            kKLDocumentCreationNotification, [this](const platform::Notification &notification) {
                QStringList names;
                // Each variant must hold exactly a shared_ptr to KLDocument: value() yields a null
                // pointer for another stored type, and the next step dereferences it at once.
                for (const QVariant &document : notification.userInfo.value(kKLDocumentCreatedListKey).toList())
                    names.append(document.value<std::shared_ptr<KLDocument>>()->documentName());
                announced.append(names);
                internal.append(notification.userInfo.value(kKLDocumentCreationInternalSourceKey).toBool());
            });
    }
    // One inner list per notification: three documents announced together give { { One, Two, Three
    // } }, three separate announcements would give three lists of one. The entry at the same index
    // in internal belongs to the same notification.
    QList<QStringList> announced;
    QList<bool> internal;

private:
    platform::ObserverToken mToken;
};

// The seed also sets the width, so a picture can be told from its size alone: seed 3 gives 83x60.
// Fields not set here keep their defaults, which the tests rely on, for instance for the scale.
KLCaptureInfo capture(const QString &name, int seed)
{
    KLCaptureInfo info;
    info.capturedImage = testPicture({ 80 + seed, 60 }, seed);
    info.webDocumentName = name;
    return info;
}

// What the engine hands the program's capture clipboard: the document and
// picture of each capture, in turn.
class RecordingClipBoard : public KLCaptureClipBoard
{
public:
    // Has to be called before setUpCaptureClipBoard, which pairs the picture with the document
    // stored here. Without one the entry starts with an empty name, so a wrong order shows up in
    // the comparison.
    void setCaptureClipBoardForDocument(const std::shared_ptr<KLDocument> &document) override { mDocument = document; }
    void setUpCaptureClipBoard(const QImage &image) override
    {
        copied.append(QStringLiteral("%1 %2x%3").arg(mDocument ? mDocument->documentName() : QString()).arg(image.width()).arg(image.height()));
    }

    QStringList copied;

private:
    // Shared ownership: the last document handed over stays alive until another replaces it or the
    // clipboard itself goes.
    std::shared_ptr<KLDocument> mDocument;
};

// The recording clipboard, the engine's while the test runs.
class InstalledClipBoard
{
public:
    // The member initializer has already made the clipboard when this body runs, so the engine
    // never receives a null handler here.
    InstalledClipBoard() { KLEngine::sharedEngine().setCaptureClipBoardHandler(mClipboard); }
    // The engine is shared by all tests in the process; taking the handler out keeps captures of
    // later tests from being recorded here.
    ~InstalledClipBoard() { KLEngine::sharedEngine().setCaptureClipBoardHandler(nullptr); }
    const RecordingClipBoard *operator->() const { return mClipboard.get(); }

private:
    std::shared_ptr<RecordingClipBoard> mClipboard = std::make_shared<RecordingClipBoard>();
};

// A badge placed in the document as the number tool places it: it shows
// the next value of the active document's counter, which records it.
QString placeBadge(KLImageDocument &document, qint32 style)
{
    // The document passed in must be the engine's active one. The badge is added to the argument,
    // but its number is taken from and saved to the counters of the active document, so with two
    // different documents the badge and its count would part.
    const std::shared_ptr<KLNumberObject> badge
        = KLNumberingFactory::createObject(KLNumberObject::kCircular);
    // The style has to be set before text() is read, because it decides what the badge shows: a
    // first badge reads "1" in the numeric style and "a" in the small letter style.
    badge->setProperties({ { kShapeTypeKey, KLNumberObject::kCircular }, { QStringLiteral("kNumberingStyle"), style } });
    // Recorded before the next badge is made; otherwise that one would show the same value again.
    KLNumberStyleGenerator::sharedInstance().saveToDocument(badge->text());
    document.addAnnotation(badge);
    return badge->text();
}

TEST(KLEngineTest, CapturesBecomeDocumentsInOneAnnouncementAndOnlyTheLastGoesToTheClipboard)
{
    TestOrganizer organizer;
    KLUserDefaults::setInteger(1, kCopyCaptureToClipBoard);
    const InstalledClipBoard clipboard;
    Creations creations;
    KLCaptureInfo first = capture(QStringLiteral("One"), 1);
    // Only the first capture gets a scale, a null title and a tag, so that the checks below can
    // tell values carried over from a capture from the defaults used for the others.
    first.imageScale = 2.0;
    first.captureTitle = QString();
    first.captureTag = QStringList { "red" };
    // The order of this list matters: it gives the keys Document1 to Document3, the order of names
    // in the announcement, and which picture counts as the last one.
    KLEngine::sharedEngine().createDocumentWithInfo({ first, capture(QStringLiteral("Two"), 2), capture(QStringLiteral("Three"), 3) },
                                                    kHelperScreenCapture);
    // Announced once all three are written and listed.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !creations.announced.isEmpty(); }));
    EXPECT_EQ(creations.announced, (QList<QStringList> { { "One", "Two", "Three" } }));
    EXPECT_EQ(creations.internal, QList<bool> { false });
    // The width is 80 plus the seed 3. A single entry, though the setting is on for all three
    // captures, shows that the first two were never copied.
    EXPECT_EQ(clipboard->copied, QStringList { QStringLiteral("Three 83x60") });

    const auto one = std::dynamic_pointer_cast<KLImageDocument>(organizer.documentForKey(QStringLiteral("Document1")));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->documentScaleFactor(), 2.0);
    EXPECT_EQ(one->documentTitle(), KLValue::defaultDocumentTitle());
    EXPECT_EQ(one->documentCreator(), QStringLiteral("Pixmosa"));
    EXPECT_EQ(organizer.documentForKey(QStringLiteral("Document2"))->documentScaleFactor(), 1.0);
    // The property lists are read from disk below, so each document must have been written first.
    // An assertion is used because reading on after a timeout would only produce misleading
    // failures.
    for (const char *key : { "Document1", "Document2", "Document3" }) {
        const auto document = organizer.documentForKey(QString::fromLatin1(key));
        ASSERT_TRUE(testsupport::processEventsUntil([&] {
            return KLDocumentSerializeService::sharedService()->documentLoadState(document)
                == KLDocumentSerializeService::kDocumentNotLoaded;
        })); // written, and dropped from memory
    }
    const QVariantMap summary = propertyList(one->documentPath() + QStringLiteral("/Summary.plist"));
    EXPECT_EQ(summary.value(kDocTags), QVariant(QVariantList { "red" }));
    EXPECT_EQ(propertyList(one->documentPath() + QStringLiteral("/PixmosaDocumentProperties.plist")).value(kImageScale),
              QVariant(2.0));
    // The database is asked directly, so the rows are checked apart from the document objects.
    // Each row comes back as a list with one column.
    EXPECT_EQ(organizer.rows(QStringLiteral("SELECT DocumentName FROM Documents ORDER BY DocumentKey")),
              (QList<QStringList> { { "One" }, { "Two" }, { "Three" } }));
}

// A capture's picture is written in the form the helper encoded it (here
// without compression, so that a second encode would show), unless the
// picture changed before the first save.
TEST(KLEngineTest, ACapturesPngIsWrittenAsItCameUnlessThePictureChangedFirst)
{
    struct Case
    {
        const char *description;
        bool changedBeforeTheSave;
    };
    for (const Case c : { Case { "as captured", false }, Case { "changed before its first save", true } }) {
        SCOPED_TRACE(c.description);
        TestOrganizer organizer;
        QBuffer encoded;
        encoded.open(QIODevice::WriteOnly);
        QImageWriter writer(&encoded, "png");
        // For PNG, Qt turns the quality into a compression level, and 100 becomes level 0. The
        // same pixels encoded with default settings give other bytes, which lets the comparison of
        // file contents notice a second encode.
        writer.setQuality(100);
        ASSERT_TRUE(writer.write(testPicture({ 90, 60 }, 4)));
        KLCaptureImage handed;
        handed.capturedImage = encoded.data();
        std::optional<KLCaptureInfo> capture = KLCaptureInfo::fromCaptureImage(handed);
        ASSERT_TRUE(capture);
        capture->webDocumentName = QStringLiteral("Handed");

        // The callback gives the new document its place through the organizer while it is being
        // made; the later save and the image paths read below depend on that place.
        const auto document = KLCaptureDocumentFactory::documentOfCapture(
            *capture, kHelperScreenCapture, [&organizer](const auto &placed) { organizer.setDocumentPath(placed); });
        // Same size as the captured picture but another seed, so only the pixels differ and a
        // check of dimensions could not pass by mistake.
        const QImage changed = testPicture({ 90, 60 }, 5);
        if (c.changedBeforeTheSave)
            document->getbaseImage()->setImage(changed);
        // Added to the library first and saved afterwards; the change above comes before both, so
        // this is the first save for either case.
        ASSERT_TRUE(isLibraryResultSuccess(organizer.addDocument(document)));
        ASSERT_TRUE(document->saveDocument());
        settle();
        // Two files are compared: the base picture and the copy of the original. Both must follow
        // the same rule, so a change before the first save reaches the backup as well.
        const QString base = document->getbaseImage()->imagePath();
        const QString backup = document->getOriginalImagePath();

        for (const QString &file : { base, backup }) {
            SCOPED_TRACE(qPrintable(QFileInfo(file).fileName()));
            if (!c.changedBeforeTheSave) {
                EXPECT_EQ(fileContent(file), *handed.capturedImage);
                continue;
            }
            EXPECT_NE(fileContent(file), *handed.capturedImage);
            // Other bytes alone would not prove that the new picture was written, so the file is
            // decoded too. The format is converted first because images with equal pixels in
            // different formats can compare unequal. A failed read becomes a null image and fails
            // the check instead of crashing.
            EXPECT_EQ(platform::ImageIO::read(file).valueOr(QImage()).convertToFormat(changed.format()), changed);
        }
    }
}

TEST(KLEngineTest, ABlankCanvasNeverGoesToTheClipboard)
{
    TestOrganizer organizer;
    // Copying is switched on deliberately: with it off, an empty clipboard would say nothing about
    // blank canvases.
    KLUserDefaults::setInteger(1, kCopyCaptureToClipBoard);
    const InstalledClipBoard clipboard;
    // The collection is not an argument of the call below. The engine takes it from this state, so
    // it has to be set first; the addition of Document1 to Collection3 is checked at the end.
    KLEngine::sharedEngine().setActiveCollectionKey(QStringLiteral("Collection3"));
    Creations creations;
    KLEngine::sharedEngine().createBlankDocumentWithWidth(300, 200, QStringLiteral("Board"));
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !creations.announced.isEmpty(); }));
    EXPECT_EQ(creations.announced, (QList<QStringList> { { "Board" } }));
    EXPECT_TRUE(clipboard->copied.isEmpty());
    const auto board = organizer.documentForKey(QStringLiteral("Document1"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->documentType(), kBlankCanvas);
    EXPECT_EQ(board->documentSize(), QSizeF(300, 200));
    EXPECT_EQ(organizer.collectionAdditions,
              (QList<QPair<QString, QString>> { { QStringLiteral("Document1"), QStringLiteral("Collection3") } }));
}

TEST(KLEngineTest, ACaptureTheLibraryRefusesIsWrittenAllTheSameNotAnnouncedAndTold)
{
    TestOrganizer organizer;
    organizer.refuseAdditionsWith = 5; // SQLITE_BUSY
    const auto alerts = testsupport::AlertRecorder::install();
    Creations creations;
    KLEngine::sharedEngine().createDocumentWithInfo({ capture(QStringLiteral("Lost"), 1) }, kHelperScreenCapture);
    // The wait is for the alert, since no announcement is expected. Only after it does an empty
    // list of announcements mean anything.
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !alerts->alerts.isEmpty(); }));
    EXPECT_TRUE(creations.announced.isEmpty());
    // Must stop the test on failure, because first() may not be called on an empty list.
    ASSERT_EQ(alerts->alerts.size(), 1);
    const QString bundle = organizer.imagesPath() + QStringLiteral("/Lost.pixmosa");
    // The message has to name the bundle's full path, the one way for the user to find a capture
    // that the library does not list.
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(bundle));
    // The next library load finds it whole.
    EXPECT_EQ(openBundle(bundle)->getbaseImage()->image().size(), QSize(81, 60));
}

TEST(KLEngineTest, AHostileNameFromACaptureNeverBecomesAPath)
{
    TestOrganizer organizer;
    // Three different shapes: a climb out of the folder, a separator inside the name, and the
    // parent folder itself.
    for (const QString &name : { QStringLiteral("../../Escaped"), QStringLiteral("a/b"), QStringLiteral("..") }) {
        const auto document = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(0, 0, 10, 10), QImage(),
                                                                                    kWebPageCapture, name);
        // absolutePath() is the folder that holds the bundle, so the check demands a direct child
        // of the images folder; a bundle in a subfolder a would fail as well. The name itself
        // falls back to one starting with "Capture".
        EXPECT_EQ(QFileInfo(document->documentPath()).absolutePath(), organizer.imagesPath()) << qPrintable(name);
        EXPECT_TRUE(document->documentName().startsWith(QStringLiteral("Capture"))) << qPrintable(name);
    }
}

TEST(KLEngineTest, TheZoomOfTheActiveDocumentIsKeptByIt)
{
    TestOrganizer organizer;
    const auto active = savedCapture(organizer, testPicture({ 20, 20 }), QStringLiteral("Active"));
    const auto other = savedCapture(organizer, testPicture({ 20, 20 }), QStringLiteral("Other"));
    KLEngine &engine = KLEngine::sharedEngine();
    engine.setActiveDocument(active);
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    // The sender is cast to the base class because a notification's sender is compared as a bare
    // address, and a derived pointer need not have the same address as its base.
    center.post(kZoomValuesDidChange, static_cast<KLDocument *>(other.get()), { { kZoomFactorKey, 250.0f } });
    // 250 percent arrives as the factor 2.5. The engine takes it over even though the sender is
    // not the active document.
    EXPECT_EQ(engine.zoomFactor(), 2.5);
    // Still -1, the value before any ratio is stored: only the active document keeps one. Its
    // zoomFactor() nevertheless gives the engine's 2.5.
    EXPECT_EQ(other->zoomRatioInPercentage(), -1.0);
    EXPECT_EQ(other->zoomFactor(), 2.5);
    // The active document stores the percentage as it came, 50 and not 0.5.
    center.post(kZoomValuesDidChange, static_cast<KLDocument *>(active.get()), { { kZoomFactorKey, 50.0f } });
    EXPECT_EQ(active->zoomRatioInPercentage(), 50.0);
    // The shared engine would otherwise keep this document alive and active into the next test,
    // and some tests start by expecting none.
    engine.setActiveDocument(nullptr);
}

// The movie model asks the engine for the active document: the sender of
// its layer notification, the canvas, the load and save state.
TEST(KLEngineTest, TheMovieModelAsksTheEngineForTheActiveDocument)
{
    TestOrganizer organizer;
    const auto active = savedCapture(organizer, testPicture({ 40, 30 }), QStringLiteral("Active"));
    KLEngine &engine = KLEngine::sharedEngine();
    KLMovieDocuments *documents = KLMovieDocuments::shared();
    ASSERT_TRUE(documents);
    // Holds only if earlier tests reset the active document, as those that set one do at their
    // end.
    EXPECT_FALSE(documents->activeDocument());
    engine.setActiveDocument(active);
    EXPECT_EQ(documents->activeDocument(), static_cast<const KLDocument *>(active.get()));
    EXPECT_EQ(documents->activeDocumentCanvasSize(), active->getCanvasRect().size());
    // Compared with the service's own answer instead of a fixed state, so the test does not depend
    // on whether the saved document is still in memory.
    EXPECT_EQ(documents->isActiveDocumentLoaded(), KLDocumentSerializeService::sharedService()->documentLoadState(active) == KLDocumentSerializeService::kDocumentLoaded);
    // Set to saved first, so that the false read below can only come from marking the document as
    // changed.
    active->setDocumentSaveState(true);
    documents->markActiveDocumentChanged();
    EXPECT_FALSE(active->documentSaveState());

    // Kept for its address alone and never dereferenced.
    const void *sender = nullptr;
    platform::ObserverToken layers = platform::NotificationCenter::defaultCenter().addObserver(
        kKLDocumentUpdateContentLayerNotification, [&](const platform::Notification &notification) { sender = notification.sender; });
    KLMovieTimeManager::create({})->postContentLayerUpdate();
    EXPECT_EQ(sender, static_cast<const KLDocument *>(active.get()));
    engine.setActiveDocument(nullptr);
}

// The engine hands the active document to the number tool: each document
// numbers on from its own badges, also once saved and opened again, and
// without an active document there are no counters.
TEST(KLEngineTest, EachDocumentNumbersOnFromItsOwnBadges)
{
    TestOrganizer organizer;
    const auto first = savedCapture(organizer, testPicture({ 40, 40 }), QStringLiteral("First"));
    const auto second = savedCapture(organizer, testPicture({ 40, 40 }), QStringLiteral("Second"));
    constexpr qint32 numbers = KLNumberStyleGenerator::kNumericStyle;
    constexpr qint32 letters = KLNumberStyleGenerator::kSmallLetterStyle;
    KLEngine &engine = KLEngine::sharedEngine();

    engine.setActiveDocument(first);
    EXPECT_EQ(placeBadge(*first, numbers), QStringLiteral("1"));
    EXPECT_EQ(placeBadge(*first, numbers), QStringLiteral("2"));
    engine.setActiveDocument(second);
    EXPECT_EQ(placeBadge(*second, numbers), QStringLiteral("1"));
    // Each style has its own counter: the numeric badge just placed does not move the letters on,
    // which start at "a".
    EXPECT_EQ(placeBadge(*second, letters), QStringLiteral("a"));
    engine.setActiveDocument(first);
    // Goes on from this document's 1 and 2; the "1" placed meanwhile in the other document does
    // not count.
    EXPECT_EQ(placeBadge(*first, numbers), QStringLiteral("3"));
    EXPECT_EQ(placeBadge(*first, letters), QStringLiteral("a"));

    settle();
    ASSERT_TRUE(first->saveDocument());
    // A new object read from the bundle, so its counters can only come from what was saved. The
    // first document ended at 3 and "a", hence "4" and "b" below.
    const std::shared_ptr<KLImageDocument> reopened = openBundle(first->documentPath());
    engine.setActiveDocument(reopened);
    EXPECT_EQ(placeBadge(*reopened, numbers), QStringLiteral("4"));
    EXPECT_EQ(placeBadge(*reopened, letters), QStringLiteral("b"));
    engine.setActiveDocument(second);
    EXPECT_EQ(placeBadge(*second, numbers), QStringLiteral("2"));

    engine.setActiveDocument(nullptr);
    EXPECT_FALSE(KLNumberStyleGenerator::sharedInstance().getNumberStyleProperties());
}

// What the probing documents below saw as they ended.
struct EndingProbe
{
    // Threads are collected here and joined by the test after the last switch. Joining one in the
    // destructor would hang exactly when the engine still holds its lock.
    std::vector<std::thread> askers;
    // Plain integers suffice: only the destructors change them, while the asking threads touch
    // nothing but their own atomic flag.
    int ended = 0;
    int answered = 0;
};

// A document that, as it ends, asks the engine a question, as the parts of
// a document ask it which document is active; every question takes the
// engine's lock. It asks from another thread, so that a lock the engine
// still holds shows as a question left unanswered rather than a test that
// hangs (and asks for the collection shown, so that the asking thread never
// holds a document).
class ProbingDocument : public KLImageDocument
{
public:
    // Stores a reference, so the probe must outlive every document made with it, including the one
    // the engine still holds.
    explicit ProbingDocument(EndingProbe &probe)
        : mProbe(probe) {}
    ~ProbingDocument() override
    {
        // The flag is shared with the thread because an unanswered question can outlast this
        // destructor; a local variable or member would be gone by the time it is set.
        auto answered = std::make_shared<std::atomic_bool>(false);
        // Captures the flag and not this, for the same reason.
        mProbe.askers.emplace_back([answered] {
            static_cast<void>(KLEngine::sharedEngine().activeCollectionKey());
            *answered = true;
        });
        // Once one question went unanswered the others need not wait.
        const bool waits = mProbe.answered == mProbe.ended;
        // While all questions so far were answered, the wait may take 2 seconds. After a miss,
        // with ended at 1 and answered at 0, it drops to 0, so 200 blocked switches cost about 2
        // seconds in all instead of 400.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waits ? 2 : 0);
        while (!*answered && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++mProbe.ended;
        mProbe.answered += *answered ? 1 : 0;
    }

private:
    EndingProbe &mProbe;
};

// Each switch ends the document shown before (the engine held it last); the
// engine answers while that document ends, every time.
TEST(KLEngineTest, SwitchingTheActiveDocumentManyTimesEndsEachDocumentWithTheEngineFree)
{
    constexpr int kSwitches = 200;
    EndingProbe probe;
    KLEngine &engine = KLEngine::sharedEngine();
    for (int i = 0; i < kSwitches; ++i)
        engine.setActiveDocument(std::make_shared<ProbingDocument>(probe));
    // Ends the last document; without this step only 199 would have ended. It also comes before
    // the join, so that no thread is left waiting for a switch still to come.
    engine.setActiveDocument(nullptr);
    // Required even when the test fails: destroying a std::thread that is still joinable
    // terminates the program.
    for (std::thread &asker : probe.askers)
        asker.join();
    EXPECT_EQ(probe.ended, kSwitches);
    EXPECT_EQ(probe.answered, kSwitches);
    EXPECT_FALSE(engine.activeDocument());
}

// Actions of the tool table in the tests: every run counted, with its
// information and data source.
class CountingAction : public KLActionObject
{
public:
    void initWithDataSource(KLEngine *engine) override { dataSource = engine; }
    void executeAction() override { ++runs; }
    void setActionInfo(const QVariantMap &info) override { lastInfo = info; }
    void updateActionWithInfo(const QVariantMap &info) override { updates.append(info); }

    // Not owned. Stays null for an action that was never given the engine, which the test tells
    // apart.
    KLEngine *dataSource = nullptr;
    int runs = 0;
    QVariantMap lastInfo;
    QList<QVariantMap> updates;
};
// The string, not the C++ name, is what the tool table refers to, so it must match the
// kActionObject entries written in the test.
PLATFORM_REGISTER_CLASS(KLActionObject, CountingAction, "KLTestCountingAction");

class Handlers : public KLActionManager::EventHandlers
{
public:
    // Takes the last entry off and puts the new action in its place, so the size stays the same; a
    // handler pushed on top would show as a growing stack. The list must not be empty, as
    // removeLast() requires.
    bool replaceTopHandler(const KLActionManager::Action &action) override
    {
        stack.removeLast();
        stack.append(action);
        ++replacements;
        return true;
    }
    // Starts with one null entry, so that the first replacement has something to take away.
    QList<KLActionManager::Action> stack { nullptr };
    int replacements = 0;
};

TEST(KLActionManagerTest, TheToolTableMakesItsActionsAndRunningOneReplacesTheTopHandler)
{
    TestOrganizer organizer;
    const QString resources = organizer.packagePath() + QStringLiteral("/Resources");
    QDir().mkpath(resources);
    // The first two entries differ only in their ID; the third names a class that was never
    // registered.
    const QVariantMap table { { kActions, QVariantList { QVariantMap { { kActionObject, "KLTestCountingAction" }, { kActionID, "3001" } }, QVariantMap { { kActionObject, "KLTestCountingAction" }, { kActionID, "3004" } }, QVariantMap { { kActionObject, "KLNoSuchAction" }, { kActionID, "3005" } } } } };
    ASSERT_TRUE(platform::PropertyList::writeFile(resources + QStringLiteral("/ToolList"), table,
                                                  platform::PropertyList::Format::Binary)
                    .isNull());
    testsupport::ScopedGlobals globals;
    // The main bundle must point at the folder with the table before loadActions() runs, since
    // that call is given no path.
    globals.set([] { return platform::Bundle::mainBundle().bundlePath(); }, platform::Bundle::setMainBundlePath,
                resources);
    Handlers handlers;
    globals.set([] { return static_cast<KLActionManager::EventHandlers *>(nullptr); }, KLActionManager::setEventHandlers,
                &handlers);

    KLEngine &engine = KLEngine::sharedEngine();
    engine.actionManager().loadActions();
    const auto select = std::dynamic_pointer_cast<CountingAction>(engine.actionManager().getActionHandlerWithId("3001"));
    const auto forward = std::dynamic_pointer_cast<CountingAction>(engine.actionManager().getActionHandlerWithId("3004"));
    ASSERT_TRUE(select && forward);
    // Same class, same table, yet only 3004 receives the engine: whether an action gets a data
    // source depends on its ID.
    EXPECT_EQ(select->dataSource, nullptr);
    EXPECT_EQ(forward->dataSource, &engine);
    // An unknown class leaves its ID without a handler and does not keep the other entries from
    // loading.
    EXPECT_FALSE(engine.actionManager().getActionHandlerWithId("3005"));

    QStringList executed;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kKLToolDidExecuteNotification, [&executed](const platform::Notification &notification) {
            executed.append(notification.userInfo.isEmpty() ? QStringLiteral("<none>")
                                                            : notification.userInfo.value(kKLToolActionIdKey).toString());
        });
    engine.executeAction(QStringLiteral("3004"), { { "Step", 1 } });
    engine.executeAction(QStringLiteral("3004"));
    engine.executeAction(QString());
    EXPECT_EQ(forward->runs, 2);
    // The second run came without information and left that of the first in place.
    EXPECT_EQ(forward->lastInfo, (QVariantMap { { "Step", 1 } }));
    EXPECT_EQ(handlers.replacements, 2);
    EXPECT_EQ(handlers.stack.size(), 1);
    EXPECT_EQ(executed, (QStringList { "3004", "3004", "<none>" }));

    // Updating reaches the action without running it: 3004 stays current and the handler stack is
    // not touched.
    engine.actionManager().updateAction(QStringLiteral("3001"), { { "Kind", 2 } });
    EXPECT_EQ(select->updates.size(), 1);
    EXPECT_EQ(engine.actionManager().currentActionId(), QStringLiteral("3004"));
    EXPECT_EQ(handlers.replacements, 2);
}

} // namespace
