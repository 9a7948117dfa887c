#include "app/capture/KLCaptureResultsHandler.h"
#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLRecordingStatus.h"
#include "shared/defaults/KLUserDefaults.h"

#include "shared/records/KLCaptureError.h"
#include "shared/records/KLKeptCaptures.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/utilities/KLUtilities.h"

#include "platform/ipc/LinkTrafficLog.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include "CaptureTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

KLCaptureImage imageWith(std::optional<QByteArray> data)
{
    KLCaptureImage image;
    image.capturedImage = std::move(data);
    return image;
}

// An image the helper keeps until the library holds it.
KLCaptureImage keptImage(const QByteArray &data)
{
    KLCaptureImage image = imageWith(data);
    image.captureIdentifier = KLKeptCaptures::newIdentifier();
    return image;
}

class Results : public ::testing::Test
{
protected:
    Results()
    {
        mLibrary = mDir.filePath(QStringLiteral("Library.libPixmosa"));
        QDir().mkpath(mLibrary + QStringLiteral("/Videos"));
        KLUserDefaults::setObject(mLibrary, QStringLiteral("PackageLoaction "));
        mRecordings = mDir.filePath(QStringLiteral("Recordings"));
        QDir().mkpath(mRecordings);
        KLUserDefaults::setObject(QString(mRecordings + QStringLiteral("/Next.pixmosa")), QStringLiteral("RecordDocumentPath"));
    }
    ~Results() override
    {
        KLAppStatus::appStatus().changeAppStatus(0);
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    // A recorder's document folder with its movie.
    QString recordingFolder(const QString &parent, const QString &name, const QString &movie)
    {
        const QString folder = parent + QLatin1Char('/') + name;
        QDir().mkpath(folder + QStringLiteral("/Original"));
        QFile file(folder + QStringLiteral("/Original/") + movie);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("movie");
        return folder;
    }

    QTemporaryDir mDir;
    QString mLibrary;
    QString mRecordings;
    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    capturetest::QuietApplication mApplication;
    capturetest::RecordingDelegate mDelegate;
    capturetest::RecordingDocuments mDocuments;
    KLCaptureAndRecordProcessHandler mProcess { mApplication, mDelegate, mDocuments };
    KLCaptureResultsHandler &mResults = mProcess.results();
};

} // namespace

TEST_F(Results, ImagesWithDataBecomeDocumentsAndTheCaptureBitClears)
{
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    const KLCaptureResult result { { imageWith(QByteArray("a")), imageWith(std::nullopt), imageWith(QByteArray("c")) } };
    ASSERT_TRUE(mResults.captureDidEndWithInfo(result.toPropertyList()).isNull());
    ASSERT_EQ(mDocuments.captures.size(), 1);
    EXPECT_EQ(mDocuments.captures.first().images,
              (QList<KLCaptureImage> { imageWith(QByteArray("a")), imageWith(QByteArray("c")) }));
    EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
}

TEST_F(Results, EveryEndOfACaptureClearsTheCaptureBit)
{
    const struct
    {
        const char *description;
        std::function<void(KLCaptureResultsHandler &)> end;
        bool alert;
    } cases[] = {
        { "no image has data", [](auto &r) { EXPECT_TRUE(r.captureDidEndWithInfo(KLCaptureResult { { imageWith(std::nullopt) } }.toPropertyList()).isNull()); }, true },
        { "a result of another form", [](auto &r) { EXPECT_FALSE(r.captureDidEndWithInfo(QStringLiteral("images")).isNull()); }, true },
        { "an error", [](auto &r) { r.captureDidEndwithError(QStringLiteral("grab failed")); }, true },
        { "an error with its code", [](auto &r) { r.captureDidEndwithError(KLCaptureError::toPropertyList(platform::Error::make(QStringLiteral("grab"), 3, QStringLiteral("failed")))); }, true },
        { "a cancel", [](auto &r) { r.captureDidCancelled(); }, false },
    };
    for (const auto &c : cases) {
        mAlerts->alerts.clear();
        KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture | KLAppStatus::Publishing);
        c.end(mResults);
        EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture) << c.description;
        EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Publishing) << c.description;
        ASSERT_TRUE(testsupport::waitForPostedAlerts()) << c.description;
        EXPECT_EQ(mAlerts->alerts.size(), c.alert ? 1 : 0) << c.description;
        EXPECT_EQ(mProcess.captures().lastCaptureMode(), std::nullopt) << c.description;
    }
    EXPECT_TRUE(mDocuments.captures.isEmpty());
}

TEST_F(Results, AFailedCaptureIsToldWithItsReason)
{
    const struct
    {
        const char *description;
        platform::Error error;
        QString message;
    } cases[] = {
        { "the helper's disk-space check", platform::Error::make(QStringLiteral("QFDiskFullErrorDomain"), 7777, QString()),
          QStringLiteral("The library's disk is full. Make room on it and try again.") },
        { "any other failure, with the helper's reason",
          platform::Error::make(QStringLiteral("grab"), 7777, QStringLiteral("The desktop refused to take a screenshot.")),
          QStringLiteral("The screenshot could not be taken. The desktop refused to take a screenshot.") },
    };
    for (const auto &c : cases) {
        mAlerts->alerts.clear();
        mResults.captureDidEndwithError(KLCaptureError::toPropertyList(c.error));
        ASSERT_TRUE(testsupport::waitForPostedAlerts()) << c.description;
        ASSERT_EQ(mAlerts->alerts.size(), 1) << c.description;
        EXPECT_EQ(mAlerts->alerts.first().informativeText, c.message) << c.description;
    }
}

TEST_F(Results, AKeptImageBecomesOneDocumentHoweverOftenItIsHandedOver)
{
    capturetest::FakeHelper helper;
    mProcess.registerConnection();
    ASSERT_TRUE(mProcess.isHelperLaunched());
    const KLCaptureResult capture { { keptImage("a"), imageWith(std::nullopt), keptImage("b") } };
    const QStringList identifiers { *capture.images.at(0).captureIdentifier, *capture.images.at(2).captureIdentifier };
    const auto keptCalls = [&] {
        QList<QVariantList> found;
        for (qsizetype index = 0; index < helper.root->operations.size(); ++index)
            if (helper.root->operations.at(index) == QStringLiteral("capturesWereKept:"))
                found.append(helper.root->arguments.at(index));
        return found;
    };

    ASSERT_TRUE(mResults.captureDidEndWithInfo(capture.toPropertyList()).isNull());
    ASSERT_EQ(mDocuments.captures.size(), 1);
    EXPECT_EQ(mDocuments.captures.first().images.size(), 2);
    // Handed over again while the documents are written: nothing more is made, and the helper waits.
    ASSERT_TRUE(mResults.captureDidEndWithInfo(capture.toPropertyList()).isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(mDocuments.captures.size(), 1);
    EXPECT_TRUE(keptCalls().isEmpty()) << "nothing is confirmed before it is written";
    EXPECT_FALSE(KLKeptCaptures().bundlePath(identifiers.first()).isEmpty());

    mDocuments.writtenReports.first()(true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !keptCalls().isEmpty(); }));
    EXPECT_EQ(keptCalls().first().value(0).toStringList(), identifiers);
    EXPECT_TRUE(KLKeptCaptures().bundlePath(identifiers.first()).isEmpty()) << "the helper has it: the record goes";
}

TEST_F(Results, AKeptImageHandedToALaterRunIsMadeOnlyWhenTheLibraryLacksItsBundle)
{
    capturetest::FakeHelper helper;
    mProcess.registerConnection();
    const KLCaptureImage held = keptImage("held");
    const KLCaptureImage lost = keptImage("lost");
    // An earlier run made both and ended before it told the helper; one bundle was whole, the other was not.
    ASSERT_TRUE(KLKeptCaptures().record(*held.captureIdentifier, QStringLiteral("/library/Images/Held.pixmosa")).isNull());
    ASSERT_TRUE(KLKeptCaptures().record(*lost.captureIdentifier, QStringLiteral("/library/Images/Lost.pixmosa")).isNull());
    mDocuments.heldBundles = { QStringLiteral("/library/Images/Held.pixmosa") };

    ASSERT_TRUE(mResults.captureDidEndWithInfo(KLCaptureResult { { held } }.toPropertyList()).isNull());
    EXPECT_TRUE(mDocuments.captures.isEmpty());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper.root->operations.contains(QStringLiteral("capturesWereKept:")); }))
        << "the helper is told at once";
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    ASSERT_TRUE(mResults.captureDidEndWithInfo(KLCaptureResult { { lost } }.toPropertyList()).isNull());
    ASSERT_EQ(mDocuments.captures.size(), 1);
    EXPECT_EQ(mDocuments.captures.first().images, QList<KLCaptureImage> { lost });
}

TEST_F(Results, RecordingsAreTakenOnlyFromTheRecordingPlaces)
{
    const QString outside = mDir.filePath(QStringLiteral("Elsewhere"));
    QDir().mkpath(outside);
    const QString linkInside = mRecordings + QStringLiteral("/Linked.pixmosa");
    QFile::link(recordingFolder(outside, QStringLiteral("Target.pixmosa"), QStringLiteral("TEMP.mov")), linkInside);
    const struct
    {
        const char *description;
        QString folder;
        bool savedInTempLocation;
        bool accepted;
    } cases[] = {
        { "a temporary recording", recordingFolder(mRecordings, QStringLiteral("A.pixmosa"), QStringLiteral("TEMP.mov")), true, true },
        { "one where the helper records", recordingFolder(QFileInfo(recordDocumentPath()).absolutePath(), QStringLiteral("TEMP.pixmosa"), QStringLiteral("TEMP.mov")), true, true },
        { "a recording in the library", recordingFolder(mLibrary + QStringLiteral("/Videos"), QStringLiteral("B.pixmosa"), QStringLiteral("B.mov")), false, true },
        { "a folder elsewhere", recordingFolder(outside, QStringLiteral("C.pixmosa"), QStringLiteral("TEMP.mov")), true, false },
        { "elsewhere, said to be in the library", recordingFolder(outside, QStringLiteral("D.pixmosa"), QStringLiteral("D.mov")), false, false },
        { "up and out of the recording folder", mRecordings + QStringLiteral("/../Elsewhere/C.pixmosa"), true, false },
        { "a link out of the recording folder", linkInside, true, false },
        { "the recording folder itself", mRecordings, true, false },
        { "a library folder said to be temporary", mLibrary + QStringLiteral("/Videos/B.pixmosa"), true, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLCaptureResultsHandler::isAcceptedRecordingFolder(c.folder, c.savedInTempLocation), c.accepted)
            << c.description;
}

TEST_F(Results, AFinishedTemporaryRecordingMovesIntoTheLibrary)
{
    ASSERT_TRUE(mProcess.recording().prepare(KLRecordKind::WholeScreen));
    mProcess.recording().handle(KLRecordingEvent::Begin);
    ASSERT_EQ(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Recording, KLAppStatus::Recording);
    const QString folder = recordingFolder(mRecordings, QStringLiteral("Movie.pixmosa"), QStringLiteral("TEMP.mov"));
    ASSERT_TRUE(mResults.recordingDidEndWithInfo(KLRecordingResult { folder, true, false }.toPropertyList()).isNull());
    const QString moved = mLibrary + QStringLiteral("/Videos/Movie.pixmosa/Original/Movie.mov");
    EXPECT_TRUE(QFile::exists(moved));
    EXPECT_FALSE(QFile::exists(folder));
    ASSERT_EQ(mDocuments.movies.size(), 1);
    EXPECT_EQ(mDocuments.movies.first().moviePath, moved);
    EXPECT_EQ(mDocuments.movies.first().documentType, 4);
    EXPECT_EQ(KLAppStatus::appStatus().getAppStatus() & KLRecordingStatus::kRecordingBits, 0);
    EXPECT_EQ(mProcess.recording().recording().state(), KLRecordingState::Idle);

    // The helper's own temporary document keeps its movie's name.
    const QString temporary = recordingFolder(mRecordings, QStringLiteral("TEMP.pixmosa"), QStringLiteral("TEMP.mov"));
    ASSERT_TRUE(mResults.recordingDidEndWithInfo(KLRecordingResult { temporary, true, false }.toPropertyList()).isNull());
    EXPECT_TRUE(QFile::exists(mLibrary + QStringLiteral("/Videos/TEMP.pixmosa/Original/TEMP.mov")));
    ASSERT_EQ(mDocuments.movies.size(), 2);

    // One from elsewhere is refused and nothing moves.
    const QString foreign = recordingFolder(mDir.path(), QStringLiteral("Foreign.pixmosa"), QStringLiteral("TEMP.mov"));
    EXPECT_FALSE(mResults.recordingDidEndWithInfo(KLRecordingResult { foreign, true, false }.toPropertyList()).isNull());
    EXPECT_TRUE(QFile::exists(foreign + QStringLiteral("/Original/TEMP.mov")));
    EXPECT_EQ(mDocuments.movies.size(), 2);
}

// The helper's own capture, as this program meets it: its announcement hides
// the window, its result brings it back; this program sends the helper one
// message, that the library holds the images, once they are written.
TEST_F(Results, TheHelpersCaptureCostsThisProgramOnlyTheWordThatItIsKept)
{
    capturetest::FakeHelper helper;
    mProcess.registerConnection();
    ASSERT_TRUE(mProcess.isHelperLaunched());
    KLUserDefaults::setInteger(1, KLCaptureResultsHandler::kShowKelvanoAfterCaptureKey);
    mDelegate.window->show();
    const auto &served = KLCaptureAndRecordProcessHandler::servedProtocol();
    platform::LinkTrafficLog traffic;

    ASSERT_TRUE(served.invoke(mProcess, KLOwnerOperations::kCaptureWillBegin, { qint64(1), QVariant(), false }).ok());
    EXPECT_FALSE(mDelegate.window->isVisible());
    ASSERT_TRUE(served.invoke(mProcess, KLOwnerOperations::kCaptureDidEndWithInfo, QVariantList { QVariant(KLCaptureResult { { keptImage("a") } }.toPropertyList()) }).ok());
    EXPECT_EQ(mDelegate.shows, 1) << "the window comes back with the result";
    EXPECT_TRUE(traffic.requests().isEmpty()) << qPrintable(traffic.operations().join(u' '));

    ASSERT_EQ(mDocuments.writtenReports.size(), 1);
    mDocuments.writtenReports.first()(true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !traffic.requests().isEmpty(); }));
    EXPECT_EQ(traffic.operations(), QStringList { KLHelperOperations::kCapturesWereKept });
}
