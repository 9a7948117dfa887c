#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureSessionService.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include "CaptureTestSupport.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Helper = KLHelperOperations;

class SessionServices : public ::testing::Test
{
protected:
    SessionServices()
    {
        KLAppStatus::appStatus().resetForTesting();
        KLAppServices::appServices().registerServiceObject(mProcess, kCaptureProcessService);
        mProcess->registerConnection();
    }
    ~SessionServices() override
    {
        for (const QString &key : { kCaptureProcessService, kCaptureSessionService, kRecordSessionService })
            KLAppServices::appServices().unregisterService(key);
        KLAppStatus::appStatus().resetForTesting();
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    // The calls of an operation the helper received, in order.
    QList<QVariantList> callsOf(const QString &operation) const
    {
        QList<QVariantList> calls;
        for (qsizetype i = 0; i < mHelper.root->operations.size(); ++i) {
            if (mHelper.root->operations.at(i) == operation)
                calls.append(mHelper.root->arguments.at(i));
        }
        return calls;
    }
    bool received(const QString &operation, int times = 1) const
    {
        return testsupport::processEventsUntil([&] { return callsOf(operation).size() >= times; });
    }

    // The capture id the helper is asked for when the command runs with the
    // main window in full screen; 0 when it is asked before the window has left it.
    qint64 capturedAfterLeavingFullScreen(const std::function<void()> &command)
    {
        mDelegate.window->showFullScreen();
        if (!mDelegate.window->isFullScreen())
            return 0;
        bool leftFullScreenFirst = false;
        mHelper.root->answers.clear();
        command();
        const bool asked = testsupport::processEventsUntil([&] {
            if (!callsOf(Helper::kStartCapture).isEmpty())
                return true;
            leftFullScreenFirst = !mDelegate.window->isFullScreen();
            return false;
        });
        return asked && leftFullScreenFirst ? callsOf(Helper::kStartCapture).first().first().toLongLong() : 0;
    }

    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    capturetest::FakeHelper mHelper;
    capturetest::QuietApplication mApplication;
    capturetest::RecordingDelegate mDelegate;
    capturetest::RecordingDocuments mDocuments;
    std::shared_ptr<KLCaptureAndRecordProcessHandler> mProcess
        = std::make_shared<KLCaptureAndRecordProcessHandler>(mApplication, mDelegate, mDocuments);
};

} // namespace

TEST_F(SessionServices, ACaptureFromAFullScreenWindowStartsOnceTheWindowHasLeftFullScreen)
{
    const auto service = KLCaptureSessionService::sessionHandler();
    EXPECT_EQ(service, KLCaptureSessionService::sessionHandler());
    EXPECT_EQ(service->captureProcessHandler(), mProcess);

    EXPECT_EQ(capturedAfterLeavingFullScreen([&] { service->captureWithMode(KLCaptureKind::Window, QStringLiteral("WindowCapture TopBar")); }),
              3);
}

TEST_F(SessionServices, TheHelpersMenuItemsGoThroughTheSessions)
{
    KLHelperMenuServices &menus = mProcess->menuServices();
    // A recording chosen there is a session of this program, paused and stopped through it.
    menus.screenRecord(qint64(8));
    const auto session = KLRecordSessionService::sessionHandler();
    EXPECT_TRUE(session->isSessionRunning());
    EXPECT_FALSE(session->exitFullScreen());
    ASSERT_TRUE(received(Helper::kStartRecording));
    EXPECT_EQ(callsOf(Helper::kStartRecording).first().first().toLongLong(), 8);
    mProcess->results().recordingDidBegin();
    // Whether it pauses or resumes is the recording's state here, not a question to the helper.
    menus.pauseOrResumeRecording(QVariant());
    EXPECT_TRUE(session->isSessionPaused());
    menus.pauseOrResumeRecording(QVariant());
    EXPECT_FALSE(session->isSessionPaused());
    EXPECT_TRUE(callsOf(Helper::kRecordingState).isEmpty());
    menus.stopRecording(QVariant());
    ASSERT_TRUE(received(Helper::kStopAndSaveRecording));
    EXPECT_FALSE(session->isSessionRunning());
}

TEST_F(SessionServices, TheCommandsAskForTheIdsTheSettingsName)
{
    struct Case
    {
        bool timed;
        QString selectionType; // empty: unset
        KLCaptureKind fullScreen;
        KLCaptureKind selection;
    };
    using K = KLCaptureKind;
    // A setting that names no selection asks for the rectangle, not for an id the helper refuses.
    for (const Case &c : QList<Case> { { false, {}, K::FullScreen, K::AreaRectangle },
                                       { true, QStringLiteral("5"), K::TimedFullScreen, K::AreaFreehand },
                                       { false, QStringLiteral("12"), K::FullScreen, K::FrozenScreen },
                                       { false, QStringLiteral("4"), K::FullScreen, K::AreaRectangle },
                                       { false, QStringLiteral("6"), K::FullScreen, K::AreaRectangle },
                                       { false, QStringLiteral("circle"), K::FullScreen, K::AreaRectangle } }) {
        SCOPED_TRACE(c.selectionType.toStdString());
        KLUserDefaults::setBool(c.timed, KLCaptureSessionService::kTimedCaptureKey);
        if (c.selectionType.isEmpty())
            KLUserDefaults::removeObjectForKey(KLCaptureSessionService::kSelectionCaptureTypeKey);
        else
            KLUserDefaults::setObject(c.selectionType, KLCaptureSessionService::kSelectionCaptureTypeKey);
        EXPECT_EQ(KLCaptureSessionService::fullScreenCaptureMode(), c.fullScreen);
        EXPECT_EQ(KLCaptureSessionService::selectionCaptureMode(), c.selection);
    }
}

TEST_F(SessionServices, ARecordingSessionRunsFromItsStartToTheHelpersReport)
{
    QStringList posted;
    std::vector<platform::ObserverToken> observers;
    for (const QString &name : { KLRecordSessionService::kStartNotification, KLRecordSessionService::kStopNotification,
                                 KLRecordSessionService::kPauseNotification, KLRecordSessionService::kResumeNotification })
        observers.push_back(platform::NotificationCenter::defaultCenter().addObserver(
            name, [&posted, name](const platform::Notification &) { posted.append(name); }));

    const auto session = KLRecordSessionService::sessionHandler();
    session->setRecordType(9);
    session->startSession();
    session->startSession();
    EXPECT_TRUE(session->isSessionRunning());
    ASSERT_TRUE(received(Helper::kStartRecording));
    EXPECT_EQ(callsOf(Helper::kStartRecording).size(), 1);
    EXPECT_EQ(callsOf(Helper::kStartRecording).first().first().toLongLong(), 9);

    mProcess->results().recordingDidBegin();
    session->pauseSession();
    EXPECT_TRUE(session->isSessionPaused());
    session->resumeSession();
    ASSERT_TRUE(received(Helper::kResumeRecording));
    EXPECT_EQ(callsOf(Helper::kPauseRecording).size(), 1);
    EXPECT_EQ(callsOf(Helper::kResumeRecording).size(), 1);

    // The helper reports the end: the session is over.
    mProcess->results().recordDidCancelled();
    EXPECT_FALSE(session->isSessionRunning());
    EXPECT_EQ(posted, QStringList({ KLRecordSessionService::kStartNotification, KLRecordSessionService::kPauseNotification, KLRecordSessionService::kResumeNotification, KLRecordSessionService::kStopNotification }));

    // The program quits during a session: the recording stops and takes the quick path of a quit.
    session->startSession();
    mProcess->results().recordingDidBegin();
    session->terminateSession();
    ASSERT_TRUE(received(Helper::kStopAndSaveRecording));
    EXPECT_TRUE(mProcess->isTerminationInitiated());
    EXPECT_FALSE(session->isSessionRunning());

    // Nothing starts while a capture runs.
    mProcess->results().recordDidCancelled();
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::Capture);
    session->startSession();
    EXPECT_FALSE(session->isSessionRunning());
}

TEST_F(SessionServices, RecordingFailuresAreShownAndEndTheSession)
{
    struct Case
    {
        qint64 code;
        QString title;
    };
    const auto session = KLRecordSessionService::sessionHandler();
    for (const Case &c : QList<Case> { { -34, QStringLiteral("Pixmosa has run out of disk space") },
                                       { -11800, QStringLiteral("The recording failed") } }) {
        SCOPED_TRACE(c.code);
        mAlerts->alerts.clear();
        session->startSession();
        ASSERT_TRUE(session->isSessionRunning());
        mProcess->results().recordingDidEndwithError(QVariantMap { { QStringLiteral("MovieError"), c.code } });
        ASSERT_EQ(mAlerts->alerts.size(), 1);
        EXPECT_EQ(mAlerts->alerts.first().messageText, c.title);
        EXPECT_FALSE(session->isSessionRunning());
    }

    // Over a modal window nothing is shown, and the session still ends: a later recording can start.
    mAlerts->alerts.clear();
    QDialog modal;
    modal.setModal(true);
    modal.show();
    ASSERT_TRUE(testsupport::processEventsUntil([] { return KLAppStatus::appStatus().modalStatus(); }));
    session->startSession();
    ASSERT_TRUE(session->isSessionRunning());
    mProcess->results().recordingDidEndwithError(QVariantMap { { QStringLiteral("MovieError"), qint64(-11800) } });
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
    EXPECT_FALSE(session->isSessionRunning());
}

TEST_F(SessionServices, SwitchingToAnotherUserStopsTheRecordingAndSaysWhyOnReturn)
{
    const auto session = KLRecordSessionService::sessionHandler();
    session->startSession();
    mProcess->results().recordingDidBegin();
    session->userSwitched(false);
    ASSERT_TRUE(received(Helper::kStopAndSaveRecording));
    EXPECT_FALSE(session->isSessionRunning());
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    session->userSwitched(true);
    ASSERT_EQ(mAlerts->alerts.size(), 1);
    EXPECT_EQ(mAlerts->alerts.first().messageText, QStringLiteral("The recording was stopped"));
    // Once told, a later return says nothing more.
    session->userSwitched(true);
    EXPECT_EQ(mAlerts->alerts.size(), 1);
}
