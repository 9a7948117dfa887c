#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureSessionService.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLRecordingStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/NotificationCenter.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"

#include "CaptureTestSupport.h"

#include <QDialog>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Helper = KLHelperOperations;
using State = KLRecordingState;

constexpr qint32 kPrepare = KLAppStatus::PrepareRecording;
constexpr qint32 kRecord = KLAppStatus::Recording;
constexpr qint32 kSession = KLAppStatus::RecordingSession;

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
        // An alert the case posted is shown before the next case's recorder
        // could take it for one of its own.
        EXPECT_TRUE(testsupport::waitForPostedAlerts());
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
    qint32 recordingBits() const { return KLAppStatus::appStatus().getAppStatus() & KLRecordingStatus::kRecordingBits; }
    qsizetype sent(const QString &operation) const { return mHelper.root->operations.count(operation); }
    // The recording's state machine refused an event.
    static bool refusedEvent(const testsupport::LogCapture &log)
    {
        const QStringList messages = log.messages();
        return std::any_of(messages.cbegin(), messages.cend(), [](const QString &message) { return message.startsWith(QStringLiteral("refused ")); });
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
        QString message;
    };
    const auto session = KLRecordSessionService::sessionHandler();
    // A failure that reaches the main application left nothing that plays: no text says otherwise.
    for (const Case &c : QList<Case> {
             { -34, QStringLiteral("Pixmosa has run out of disk space"),
               QStringLiteral("The recording stopped because the disk of the library is full. Make room on it and record again.") },
             { -1, QStringLiteral("The recording could not start"),
               QStringLiteral("The screen or a sound device chosen for the recording could not be opened. Nothing was recorded.") },
             { -11800, QStringLiteral("The recording failed"),
               QStringLiteral("The recording stopped with an error (-11800) before any of it could be kept.") } }) {
        SCOPED_TRACE(c.code);
        mAlerts->alerts.clear();
        session->startSession();
        ASSERT_TRUE(session->isSessionRunning());
        mProcess->results().recordingDidEndwithError(QVariantMap { { QStringLiteral("MovieError"), c.code } });
        ASSERT_TRUE(testsupport::waitForPostedAlerts());
        ASSERT_EQ(mAlerts->alerts.size(), 1);
        EXPECT_EQ(mAlerts->alerts.first().messageText, c.title);
        EXPECT_EQ(mAlerts->alerts.first().informativeText, c.message);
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
    ASSERT_TRUE(testsupport::waitForPostedAlerts());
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

// The main application's requests and the helper's reports move one state,
// the helper's; the status bits follow it, and what has no place is refused,
// logged and sends nothing.
TEST_F(SessionServices, TheRequestsAndTheHelpersReportsMoveOneStateAndTheBitsFollowIt)
{
    const auto session = KLRecordSessionService::sessionHandler();
    KLCaptureResultsHandler &reports = mProcess->results();
    // The request reaches the helper once the event loop turns.
    const auto startSession = [&](qsizetype requests) {
        session->startSession();
        EXPECT_TRUE(testsupport::processEventsUntil([&] { return sent(Helper::kStartRecording) == requests; }));
    };
    struct Step
    {
        const char *event;
        std::function<void()> happen;
        State state;
        qint32 bits;
        bool refused;
    };
    const QList<Step> steps {
        { "a session starts", [&] { session->setRecordType(9); startSession(1); }, State::Preparing, kPrepare | kSession, false },
        { "the recorder waits for the user", [&] { reports.recordingDidEnterBlockingMode(); }, State::Preparing, kPrepare | kSession, false },
        { "a pause while it prepares", [&] { session->pauseSession(); }, State::Preparing, kPrepare | kSession, true },
        { "the helper records", [&] { reports.recordingDidBegin(); }, State::Recording, kRecord | kSession, false },
        { "a second start report", [&] { reports.recordingDidBegin(); }, State::Recording, kRecord | kSession, true },
        { "a second session", [&] { session->startSession(); }, State::Recording, kRecord | kSession, false },
        { "a pause", [&] { session->pauseSession(); }, State::Paused, kRecord | kSession, false },
        { "a second pause", [&] { session->pauseSession(); }, State::Paused, kRecord | kSession, true },
        { "a resume", [&] { session->resumeSession(); }, State::Recording, kRecord | kSession, false },
        { "the stop", [&] { session->endSession(); }, State::Stopping, kRecord, false },
        { "a session before the result", [&] { session->startSession(); }, State::Stopping, kRecord, true },
        { "the result", [&] { static_cast<void>(reports.recordingDidEndWithInfo(KLRecordingResult { QStringLiteral("/nowhere/R.pixmosa"), true, false }.toPropertyList())); }, State::Idle, 0, false },
        { "a late cancel report", [&] { reports.recordDidCancelled(); }, State::Idle, 0, true },
        { "the next session", [&] { startSession(2); }, State::Preparing, kPrepare | kSession, false },
        { "its failure", [&] { reports.recordingDidEndwithError(QVariantMap { { QStringLiteral("MovieError"), qint64(-1) } }); }, State::Failed, 0, false },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.event);
        const QStringList before = mHelper.root->operations;
        testsupport::LogCapture log;
        step.happen();
        EXPECT_EQ(mProcess->recording().recording().state(), step.state) << qPrintable(recordingStateName(mProcess->recording().recording().state()));
        EXPECT_EQ(recordingBits(), step.bits);
        EXPECT_EQ(session->isSessionRunning(), (step.bits & kSession) != 0);
        EXPECT_EQ(refusedEvent(log), step.refused) << qPrintable(log.messages().join(u'\n'));
        if (step.refused) {
            EXPECT_EQ(mHelper.root->operations, before) << "a refused request is not sent";
        }
    }
    EXPECT_EQ(sent(Helper::kStartRecording), 2);
    EXPECT_EQ(sent(Helper::kPauseRecording), 1);
    EXPECT_EQ(sent(Helper::kResumeRecording), 1);
    EXPECT_EQ(sent(Helper::kStopAndSaveRecording), 1);
}

// The helper that goes takes its recording with it: the session ends and a
// new one can start. A helper linked anew that records already is followed.
TEST_F(SessionServices, TheHelpersEndEndsTheRecordingAndANewLinkTakesOverTheHelpersOwn)
{
    const auto session = KLRecordSessionService::sessionHandler();
    int stops = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        KLRecordSessionService::kStopNotification, [&stops](const platform::Notification &) { ++stops; });
    session->startSession();
    mProcess->results().recordingDidBegin();
    ASSERT_EQ(recordingBits(), kRecord | kSession);

    std::optional<capturetest::FakeHelper> next;
    mProcess->launch().setLauncher([&next] {
        next.emplace();
        next->root->answers.insert(Helper::kGetAppStatus, qint64(KLAppStatus::Recording));
        next->root->answers.insert(Helper::kRecordingState, qint64(1));
    });
    mHelper.server->invalidate();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return stops == 1; })) << "the lost recording ends the session";
    EXPECT_EQ(recordingBits(), 0);

    // The helper started again records already (it was paused): this program follows it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mProcess->isHelperLaunched(); }));
    EXPECT_EQ(mProcess->recording().recording().state(), State::Paused);
    EXPECT_EQ(recordingBits(), kRecord | kSession);
    EXPECT_TRUE(session->isSessionPaused());
}
