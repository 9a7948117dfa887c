#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLRecordingStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/records/KLLinkOperations.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/LogCapture.h"

#include "CaptureTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Helper = KLHelperOperations;
using State = KLRecordingState;

constexpr qint32 kPrepare = KLAppStatus::PrepareRecording;
constexpr qint32 kRecord = KLAppStatus::Recording;
constexpr qint32 kSession = KLAppStatus::RecordingSession;

class HelperRecording : public ::testing::Test
{
protected:
    HelperRecording()
    {
        KLAppStatus::appStatus().resetForTesting();
        KLAppServices::appServices().registerServiceObject(mProcess, kCaptureProcessService);
        mProcess->launch().setLauncher([] {});
    }
    ~HelperRecording() override
    {
        for (const QString &key : { kCaptureProcessService, kRecordSessionService })
            KLAppServices::appServices().unregisterService(key);
        KLAppStatus::appStatus().resetForTesting();
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    qint32 recordingBits() const { return KLAppStatus::appStatus().getAppStatus() & KLRecordingStatus::kRecordingBits; }
    // The recording's state machine refused an event.
    static bool refusedEvent(const testsupport::LogCapture &log)
    {
        const QStringList messages = log.messages();
        return std::any_of(messages.cbegin(), messages.cend(), [](const QString &message) { return message.startsWith(QStringLiteral("refused ")); });
    }
    qsizetype sent(const QString &operation) const { return mHelper->root->operations.count(operation); }

    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    std::optional<capturetest::FakeHelper> mHelper { std::in_place };
    capturetest::QuietApplication mApplication;
    capturetest::RecordingDelegate mDelegate;
    capturetest::RecordingDocuments mDocuments;
    std::shared_ptr<KLCaptureAndRecordProcessHandler> mProcess
        = std::make_shared<KLCaptureAndRecordProcessHandler>(mApplication, mDelegate, mDocuments);
};

} // namespace

// The main application's requests and the helper's reports move one state,
// the helper's; the status bits follow it, and what has no place is refused,
// logged and sends nothing.
TEST_F(HelperRecording, TheRequestsAndTheHelpersReportsMoveOneStateAndTheBitsFollowIt)
{
    ASSERT_TRUE(mProcess->registerConnection());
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
        const QStringList before = mHelper->root->operations;
        testsupport::LogCapture log;
        step.happen();
        EXPECT_EQ(mProcess->recording().recording().state(), step.state) << qPrintable(recordingStateName(mProcess->recording().recording().state()));
        EXPECT_EQ(recordingBits(), step.bits);
        EXPECT_EQ(session->isSessionRunning(), (step.bits & kSession) != 0);
        EXPECT_EQ(refusedEvent(log), step.refused) << qPrintable(log.messages().join(u'\n'));
        if (step.refused) {
            EXPECT_EQ(mHelper->root->operations, before) << "a refused request is not sent";
        }
    }
    EXPECT_EQ(sent(Helper::kStartRecording), 2);
    EXPECT_EQ(sent(Helper::kPauseRecording), 1);
    EXPECT_EQ(sent(Helper::kResumeRecording), 1);
    EXPECT_EQ(sent(Helper::kStopAndSaveRecording), 1);
}

// The helper that goes takes its recording with it: the session ends and a
// new one can start. A helper linked anew that records already is followed.
TEST_F(HelperRecording, TheHelpersEndEndsTheRecordingAndANewLinkTakesOverTheHelpersOwn)
{
    ASSERT_TRUE(mProcess->registerConnection());
    const auto session = KLRecordSessionService::sessionHandler();
    int stops = 0;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        KLRecordSessionService::kStopNotification, [&stops](const platform::Notification &) { ++stops; });
    session->startSession();
    mProcess->results().recordingDidBegin();
    ASSERT_EQ(recordingBits(), kRecord | kSession);

    mProcess->launch().setLauncher([this] {
        mHelper.emplace();
        mHelper->root->answers.insert(Helper::kGetAppStatus, qint64(KLAppStatus::Recording));
        mHelper->root->answers.insert(Helper::kRecordingState, qint64(1));
    });
    mHelper->server->invalidate();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return stops == 1; })) << "the lost recording ends the session";
    EXPECT_EQ(recordingBits(), 0);

    // The helper started again records already (it was paused): this program follows it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mProcess->isHelperLaunched(); }));
    EXPECT_EQ(mProcess->recording().recording().state(), State::Paused);
    EXPECT_EQ(recordingBits(), kRecord | kSession);
    EXPECT_TRUE(session->isSessionPaused());
}
