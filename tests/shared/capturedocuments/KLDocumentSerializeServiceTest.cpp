// The serialisation service: uses, load states, queued and synchronous loads
// and saves, and what each reports, on real bundles.
#include "DocumentTestSupport.h"

#include "shared/capturedocuments/KLDocumentAnnotationsContainer.h"
#include "shared/capturedocuments/KLDocumentBundleKeys.h"
#include "shared/capturedocuments/KLDocumentSerializeService.h"
#include "shared/capturedocuments/KLEngine.h"
#include "shared/capturedocuments/KLImageDocument.h"

#include "shared/annotations/KLShapeObject.h"

#include "platform/foundation/NotificationCenter.h"
#include "testsupport/EventLoopWait.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace documenttests;
using State = KLDocumentSerializeService::LoadState;

namespace {

// The load and save notifications of one document, in order.
class Reports
{
public:
    // The observers are bound to the address of this one document, so reports of others do not mix
    // in. The lambdas hold the object's own address, so it has to stay where it was built.
    explicit Reports(const KLDocument &document)
    {
        platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
        mLoads = center.addObserver(kKLDocumentLoadNotification, &document, [this](const platform::Notification &n) {
            events.append(n.userInfo.contains(kDocumentLoadError) ? QStringLiteral("load failed") : QStringLiteral("loaded"));
        });
        mSaves = center.addObserver(kDocumentSaveNotification, &document, [this](const platform::Notification &n) {
            // A notification without the state key counts as a failed save, since an invalid
            // variant converts to false.
            events.append(n.userInfo.value(kDocumentSaveStateKey).toBool() ? QStringLiteral("saved")
                                                                           : QStringLiteral("save failed"));
            lastSave = n.userInfo;
        });
    }
    bool waitFor(qsizetype count)
    {
        // More reports than asked for also end the wait. The tests compare the whole list
        // afterwards, which is what catches a surplus one.
        return testsupport::processEventsUntil([this, count] { return events.size() >= count; });
    }

    QStringList events;
    QVariantMap lastSave;

private:
    // The tokens are declared after the list and the map their observers write to, so they are
    // destroyed before them.
    platform::ObserverToken mLoads;
    platform::ObserverToken mSaves;
};

class KLDocumentSerializeServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto created = savedCapture(organizer, testPicture({ 120, 90 }));
        // A document of the library as the organizer keeps it: not loaded.
        document = std::make_shared<KLImageDocument>();
        // This is a second object for the same bundle. Only the summary is read, so its content is
        // not yet in memory and the service has something to load.
        document->readSummary(created->documentPath());
        // The service refuses a document without a key, so the key has to be set before any test
        // calls it.
        document->setDocumentKey(created->documentKey());
    }

    TestOrganizer organizer;
    std::shared_ptr<KLDocumentSerializeService> service = KLDocumentSerializeService::sharedService();
    std::shared_ptr<KLImageDocument> document;
};

TEST_F(KLDocumentSerializeServiceTest, TwoLoadsReadTheBundleOnceAndNeedTwoUnloads)
{
    Reports reports(*document);
    EXPECT_FALSE(service->loadDocument(document));
    // The second call joins the load already under way: it adds a use but causes no second report.
    EXPECT_FALSE(service->loadDocument(document));
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentLoading);
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_EQ(reports.events, QStringList { "loaded" });
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentLoaded);
    // With the content there, the call answers true at once. It still counts as a use, the third,
    // so three unloads have to follow.
    EXPECT_TRUE(service->loadDocument(document));
    EXPECT_EQ(service->loadRequestCountForDocument(document), 3);

    service->unloadDocument(document);
    service->unloadDocument(document);
    EXPECT_TRUE(document->hasContentInMemory());
    service->unloadDocument(document);
    EXPECT_FALSE(document->hasContentInMemory());
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentNotLoaded);
    // Late notifications get their chance here, so the list proves that neither the extra loads
    // nor the unloads reported anything.
    settle();
    EXPECT_EQ(reports.events, QStringList { "loaded" });
}

TEST_F(KLDocumentSerializeServiceTest, ContentInMemoryIsReportedLoadedBeforeTheCallReturns)
{
    // The document is loaded directly, past the service, which therefore knows of no use yet.
    ASSERT_TRUE(document->loadDocument().isNull());
    Reports reports(*document);
    // False does not mean that the load is still pending here: the report has already gone out,
    // and the state says loaded.
    EXPECT_FALSE(service->loadDocument(document));
    EXPECT_EQ(reports.events, QStringList { "loaded" });
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentLoaded);
}

TEST_F(KLDocumentSerializeServiceTest, AnUnloadWhileTheLoadWaitsCancelsItWithoutAReport)
{
    // The load lane is kept busy by another document, held at its lock.
    auto busy = std::make_shared<KLImageDocument>();
    busy->readSummary(document->documentPath());
    // Both objects read the same bundle, so the other one needs a key of its own to be counted as
    // a separate document.
    busy->setDocumentKey(QStringLiteral("Busy"));
    Reports reports(*document);
    {
        // The load of the busy document cannot proceed while the test holds this lock, so the one
        // queued behind it is still waiting when it is unloaded. The lock has to be released
        // before the wait below, which would otherwise run out.
        std::lock_guard hold(busy->documentLock());
        service->loadDocument(busy);
        service->loadDocument(document);
        service->unloadDocument(document);
        // The cancellation shows in the state at once, while the lane is still blocked.
        EXPECT_EQ(service->documentLoadState(document), State::kDocumentNotLoaded);
    }
    // Observing starts only after the lock is free, which relies on the report being delivered
    // while events are processed and not by the load itself.
    Reports busyReports(*busy);
    ASSERT_TRUE(busyReports.waitFor(1));
    settle();
    EXPECT_TRUE(reports.events.isEmpty());
    EXPECT_FALSE(document->hasContentInMemory());
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentNotLoaded);
}

TEST_F(KLDocumentSerializeServiceTest, OnlyALoadedDocumentIsSaved)
{
    Reports reports(*document);
    // The document is marked unsaved, so that a save is refused for not being loaded and not for
    // want of changes.
    document->setDocumentSaveState(false);
    service->saveDocument(document); // not loaded
    EXPECT_FALSE(service->saveDocumentSynchronously(document));

    // The path now leads to a bundle that does not exist, which makes the load below fail.
    document->setDocumentPath(organizer.imagesPath() + QStringLiteral("/Missing.pixmosa"));
    service->loadDocument(document);
    service->saveDocument(document); // loading
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentLoadFailed);
    // The constant serves as the domain of the error, not as its text.
    EXPECT_EQ(service->documentLoadError(document).domain(), kDocumentNotFoundErrorMsg);
    service->saveDocument(document); // failed
    settle();
    // The single entry shows that the saves before, during and after the failed load were passed
    // over without a report.
    EXPECT_EQ(reports.events, QStringList { "load failed" });
    EXPECT_FALSE(QDir(document->documentPath()).exists());

    // Giving back the last use of a failed load forgets the failure.
    service->unloadDocument(document);
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentNotLoaded);
    EXPECT_TRUE(service->documentLoadError(document).isNull());
}

TEST_F(KLDocumentSerializeServiceTest, EachSaveReportsAndGivesBackItsUse)
{
    service->loadDocumentSynchronously(document);
    // A load report still on its way is let through before the observer exists, or it would stand
    // in front of the saves.
    settle();
    Reports reports(*document);
    document->addAnnotation(shapeAt(QRectF(5, 5, 10, 10)));
    settle(); // the edit's undo step closes, which marks the document unsaved
    ASSERT_FALSE(document->documentSaveState());
    service->saveDocument(document);
    service->saveDocument(document);
    // The load holds one use and each queued save takes another, 1 + 2 = 3, so the content stays
    // in memory until both are written. After the second report only the use of the load is left.
    EXPECT_EQ(service->loadRequestCountForDocument(document), 3);
    ASSERT_TRUE(reports.waitFor(2));
    EXPECT_EQ(reports.events, (QStringList { "saved", "saved" }));
    EXPECT_EQ(service->loadRequestCountForDocument(document), 1);
    EXPECT_TRUE(document->documentSaveState());
    // The three are the canvas, the captured picture and the added shape, read from disk through a
    // separate object.
    EXPECT_EQ(openBundle(document->documentPath())->annotationContainer()->count(), 3);
}

TEST_F(KLDocumentSerializeServiceTest, AFailedSaveCarriesItsError)
{
    service->loadDocumentSynchronously(document);
    settle();
    Reports reports(*document);
    // A folder that is not empty takes the name of the journal, so no file can be written there or
    // renamed onto it, and the save has to fail.
    QDir().mkpath(document->documentPath() + QStringLiteral("/.PixmosaSave.journal/x"));
    document->documentDidBecomeDirty();
    service->saveDocument(document);
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_EQ(reports.events, QStringList { "save failed" });
    EXPECT_FALSE(reports.lastSave.value(kDocumentSaveErrorKey).value<platform::Error>().isNull());
}

TEST_F(KLDocumentSerializeServiceTest, ANewDocumentNobodyLoadsIsDroppedAfterItsFirstSave)
{
    const auto fresh = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), testPicture({ 64, 64 }, 3),
                                                                             kHelperScreenCapture, QStringLiteral("Fresh"));
    organizer.addDocument(fresh);
    Reports reports(*fresh);
    // Nobody has asked for a load, so no use is left once the save is done, and the content is
    // dropped although it was never loaded from disk.
    service->saveOnCreation(fresh);
    ASSERT_TRUE(reports.waitFor(1));
    EXPECT_EQ(reports.events, QStringList { "saved" });
    EXPECT_EQ(service->documentLoadState(fresh), State::kDocumentNotLoaded);
    EXPECT_FALSE(fresh->hasContentInMemory());
    // The picture is read back from the bundle, which shows that the content was written before it
    // was dropped.
    EXPECT_EQ(openBundle(fresh->documentPath())->getbaseImage()->image().size(), QSize(64, 64));
}

TEST_F(KLDocumentSerializeServiceTest, ASynchronousLoadIsLoadedWhenItReturnsAndAnUnloadDropsIt)
{
    Reports reports(*document);
    EXPECT_TRUE(service->loadDocumentSynchronously(document));
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentLoaded);
    service->unloadDocument(document);
    EXPECT_FALSE(document->hasContentInMemory());
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentNotLoaded);
    // The report may come after the call has returned and even after the unload, so the list is
    // compared only once events have run.
    settle();
    EXPECT_EQ(reports.events, QStringList { "loaded" });
}

TEST_F(KLDocumentSerializeServiceTest, ASynchronousLoadOfADocumentAlreadyThereGivesIt)
{
    // Loaded before by a queued load.
    service->loadDocument(document);
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return service->documentLoadState(document) == State::kDocumentLoaded; }));
    EXPECT_TRUE(service->loadDocumentSynchronously(document));
    // The synchronous call adds its own use to that of the queued load, even though there was
    // nothing left to read.
    EXPECT_EQ(service->loadRequestCountForDocument(document), 2);

    // A new capture, whose content is in memory before anybody loaded it.
    const auto fresh = KLEngine::sharedEngine().createDocumentWithCanvasRect(QRectF(), testPicture({ 40, 30 }, 5),
                                                                             kHelperScreenCapture, QStringLiteral("Fresh"));
    organizer.addDocument(fresh);
    ASSERT_TRUE(fresh->hasContentInMemory());
    EXPECT_TRUE(service->loadDocumentSynchronously(fresh));
    EXPECT_EQ(service->documentLoadState(fresh), State::kDocumentLoaded);
    // The use taken by the synchronous load is given back.
    service->unloadDocument(fresh);
}

TEST_F(KLDocumentSerializeServiceTest, ADocumentWithoutKeyIsNeverReportedLoaded)
{
    // An empty key is refused by both ways of loading before any content is read. The refusal has
    // a state of its own, apart from a failed load, and an error with the forbidden code.
    document->setDocumentKey(QString());
    EXPECT_FALSE(service->loadDocument(document));
    EXPECT_FALSE(service->loadDocumentSynchronously(document));
    EXPECT_FALSE(document->hasContentInMemory());
    EXPECT_EQ(service->documentLoadState(document), State::kDocumentWithoutKey);
    EXPECT_EQ(service->documentLoadError(document).domain(), kKLDocumentLoadErrorDomain);
    EXPECT_EQ(service->documentLoadError(document).code(), kKLDocumentLoadForbiddenErrorCode);
}

} // namespace
