// The record controller's road from the request to one outcome, with
// recorders, a selection and an assistant of the test's own: every way out of
// a recording, with what the owner hears, what stays on disk and the status
// bits the owner's recording state gives.

#include "helper/recording/KLScreenRecordController.h"
#include "QFCaptureKit/PXCustomMovieFileOutput.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLDeviceInstallationManager.h"
#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingTempFolder.h"
#include "helper/recording/KLVideoRecorderCreator.h"

#include "helper/capture/KLDiskSpaceValidator.h"

#include "shared/appservices/KLRecordingStatus.h"
#include "shared/ui/KLTimer.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/BusService.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"
#include "testsupport/MovieClip.h"
#include "testsupport/NotificationServer.h"
#include "testsupport/PrivateBus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using testsupport::ManualClock;

// What a fake recorder does when it is told to stop.
struct Ending
{
    qint64 code = 0;      // the error's code, 0 for none
    bool playable = true; // whether the movie holds pictures
};

// Leaves a file at the path in both cases; what differs is whether a reader finds pictures in it.
// The ASSERT macros need a void function and leave this helper alone, so after a failure here the
// calling test runs on.
void writeMovie(const QString &path, bool playable)
{
    if (playable) {
        ASSERT_EQ(testsupport::writeMovieClip(path, {}), QString());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four bytes are enough to make the file exist without being a movie, so code that looked at
    // existence alone would take it for a good recording.
    file.write("mdat");
}

platform::Error errorOf(qint64 code)
{
    // The domain is "test" for each error, so the cases that expect an alert for a particular code
    // rest on the code and not on the domain.
    return code == 0 ? platform::Error() : platform::Error(QStringLiteral("test"), code);
}

// Stands in for the screen recorder and writes what it is told into the log it shares with
// FakeWebcam, so the order of calls across both can be checked. The log is held by reference and
// must outlive the recorder.
class FakeScreenRecorder : public KLAVScreenRecorder
{
public:
    explicit FakeScreenRecorder(QStringList &log, bool prepares)
        : mLog(log), mPrepares(prepares)
    {
    }
    // What happens while it prepares: on Wayland the desktop asks the user which screen.
    std::function<void()> whilePreparing;

    // Runs the hook in the middle of the call, so a cancel can come in before the answer is given.
    // With a stop from the hook, cancel() sets mCancelled while mPreparing is still true, and the
    // answer is false even though mPrepares is true.
    bool prepareWithSettings(const RecordingSetup &, bool) override
    {
        mPreparing = true;
        // Calling an empty std::function throws, and most tests leave the hook unset.
        if (whilePreparing)
            whilePreparing();
        mPreparing = false;
        return mPrepares && !mCancelled;
    }
    void recordVideoToPath(const QString &path) override
    {
        // No file is made here. The path is kept for finish(), which writes the movie, so a test
        // decides when the movie appears and whether it plays.
        mPath = path;
        mLog << QStringLiteral("screen records");
    }
    void stopRecording() override { mLog << QStringLiteral("screen stops"); }
    void cancel() override
    {
        mCancelled = true;
        // The two texts let a test tell a cancel that arrived during prepareWithSettings() from a
        // later one.
        mLog << (mPreparing ? QStringLiteral("screen cancelled while preparing") : QStringLiteral("screen cancelled"));
    }
    void pauseRecording() override { mLog << QStringLiteral("screen paused"); }
    void resumeRecording() override { mLog << QStringLiteral("screen resumed"); }

    // Writes the movie and reports from a thread of its own, as the real one does.
    void finish(const Ending &ending, KLAVScreenRecorderDelegate &delegate)
    {
        // A cancelled recording's folder is gone: there is nothing to write into.
        if (!mPath.isEmpty() && QFileInfo(mPath).dir().exists())
            writeMovie(mPath, ending.playable);
        // The thread is joined in the same statement, which keeps the captured references valid.
        // The delegate has been called when finish() returns, but what it hands on to the main
        // thread arrives only once the event loop turns, hence settle() in the tests.
        std::thread([&] { delegate.captureHandlerDidFinishRecordingToPath(*this, mPath, {}, errorOf(ending.code), {}); }).join();
    }
    const QString &path() const { return mPath; }

private:
    QStringList &mLog;
    bool mPrepares;
    bool mPreparing = false;
    bool mCancelled = false;
    QString mPath;
};

// The camera's side of a recording. It is shared between the test and the controller through a
// handle in the assistant's values, and finds the party to report to with recorderDelegate()
// instead of being handed it.
class FakeWebcam : public KLExternalDeviceRecorder
{
public:
    explicit FakeWebcam(QStringList &log)
        : mLog(log)
    {
    }
    void recordVideoToPath(const QString &path) override
    {
        mPath = path;
        mLog << QStringLiteral("webcam records");
    }
    void startSessionAtTime(qint64 time) override { mLog << QStringLiteral("webcam starts at %1").arg(time); }
    void stopRecording() override { mLog << QStringLiteral("webcam stops"); }
    void stopRunningCaptureSession() override { mLog << QStringLiteral("webcam lets go"); }

    // Needs a recordVideoToPath() before it, since the movie goes to the path kept there. The
    // movie is playable even when the code is an error: a camera that broke off still leaves its
    // pictures.
    void finish(qint64 code)
    {
        writeMovie(mPath, true);
        // Without a delegate nobody is told, and the movie is still written.
        if (KLExternalDeviceRecorderDelegate *delegate = recorderDelegate())
            std::thread([&] { delegate->externalRecorderDidFinish(*this, mPath, errorOf(code)); }).join();
    }

private:
    QStringList &mLog;
    QString mPath;
};

// Answers straight back into its delegate where the user would have to click: starting a selection
// session asks for the assistant at once, and startRecording() goes directly to
// performRecording().
class FakeSelection : public KLRecordSelection
{
public:
    explicit FakeSelection(KLRecordSelectionDelegate &delegate)
        : mDelegate(delegate)
    {
    }
    void startAreaSelectionRecordingSession() override { mDelegate.addRecordingAssistentPanel(); }
    void startScreenSelectionRecordingSession() override { mDelegate.addRecordingAssistentPanel(); }
    void didPrepareForRecording() override {}
    void continueRecording() override { overlayShown = true; }
    void startRecording() override { mDelegate.performRecording(); }
    void willStartRecording() override { frozen = true; }
    void didStartRecordingWithCompletion(std::function<void()> started) override
    {
        // The completion runs from a zero timer set inside another zero timer, so it never runs
        // within this call and takes two timer rounds. Whoever waits for the recording to start
        // has to turn the event loop.
        QTimer::singleShot(0, [started] { QTimer::singleShot(0, started); });
    }
    void willStopRecording() override { overlayShown = false; }
    KLRecordingSettings::RecordArea recordArea() const override
    {
        // The area, x 100 to 740 and y 100 to 460, lies wholly inside the 1280 by 720 display, and
        // the display number 1 is the one that Road's display list holds.
        KLRecordingSettings::RecordArea area;
        area.displayId = 1;
        area.displayBounds = QRectF(0, 0, 1280, 720);
        area.areaBounds = QRectF(100, 100, 640, 360);
        area.mainScreenSize = QSizeF(1280, 720);
        return area;
    }

    bool overlayShown = false;
    bool frozen = false;

private:
    KLRecordSelectionDelegate &mDelegate;
};

class FakeAssistant : public KLRecordingAssistantPanel
{
public:
    // The values are taken as a copy when the assistant is made, so changes to Road::values after
    // that do not reach the recording.
    FakeAssistant(KLRecordingPanelDelegate &delegate, QVariantMap values)
        : mDelegate(delegate), mValues(std::move(values))
    {
    }
    void putupPanelAtPoint(const QPointF &) override { mVisible = true; }
    void removePanel() override { mVisible = false; }
    bool isVisible() const override { return mVisible; }
    bool isAnimating() const override { return false; }
    void bringToFront() override {}
    bool pointInRect(const QPointF &point) const override { return mVisible && frame().contains(point); }
    // The middle of this frame is 500 + 140 = 640 by 300 + 60 = 360, the same point Road gives as
    // the assistant's centre.
    QRectF frame() const override { return QRectF(500, 300, 280, 120); }
    // Counts nothing down. It hides the panel, asks the delegate whether recording may start, and
    // hands over the values only on a yes, so a refusal ends here without any recording
    // information.
    void runCountDown() override
    {
        mVisible = false;
        if (mDelegate.willStartRecording())
            mDelegate.didStartRecordingWithInfo(mValues);
    }

private:
    KLRecordingPanelDelegate &mDelegate;
    QVariantMap mValues;
    bool mVisible = false;
};

// The owner, with the helper's recording state and the bits it gives.
class Owner : public KLVideoDelegate
{
public:
    // The state machine must be prepared before it hears anything, or the first Begin would have
    // no request to belong to.
    Owner() { (void)mState.prepare(KLRecordRequest { KLRecordKind::Area, std::nullopt }); }

    void recordingDidBegin() override { note(QStringLiteral("begin"), KLRecordingEvent::Begin); }
    void recordingDidEnterBlockingMode() override {}
    void recordingDidEndWithInfo(const KLRecordingResult &result) override
    {
        // The parameter hides the member of the same name, so this-> is needed to store the result
        // for the test.
        this->result = result;
        note(QStringLiteral("result"), KLRecordingEvent::Finish);
    }
    void recordingDidEndwithError(const QVariantMap &error) override
    {
        this->error = error;
        note(QStringLiteral("error"), KLRecordingEvent::Fail);
    }
    void recordDidCancelled() override { note(QStringLiteral("cancelled"), KLRecordingEvent::Cancel); }
    // Tells the recording state alone; the controller hears nothing from this. Road::stop() joins
    // the two.
    void stop() { (void)mState.handle(KLRecordingEvent::Stop); }
    qint32 bits() const { return KLRecordingStatus::bitsFor(mState.state(), KLRecordingStatus::Holder::Helper); }

    QStringList heard;
    KLRecordingResult result;
    QVariantMap error;

private:
    // The word goes into the list before the state machine is asked, so an outcome that comes
    // twice shows in heard even if the machine turns it down. A refused event fails the test as
    // well, with the word in the message.
    void note(const QString &what, KLRecordingEvent event)
    {
        heard << what;
        EXPECT_TRUE(mState.handle(event)) << what.toStdString() << " has no place in the recording's state";
    }

    KLRecordingStateMachine mState;
};

// One recording's road, with the fakes and what they saw.
class Road
{
public:
    Road()
    {
        EXPECT_TRUE(library.isValid());
        // Just a path so far: the folder is not created here. The document path lies below it,
        // which is what allows the controller to delete the document after a cancel or a failure.
        temporaryFolder = library.filePath(QStringLiteral("Temp"));
        documentPath = temporaryFolder + QStringLiteral("/TEMP.pixmosa");
        alerts = testsupport::AlertRecorder::install();
    }
    // The shared presenter belongs to the process and not to this Road. The table of outcomes
    // builds one Road after another, so it is taken out again here.
    ~Road() { KLAlertPresenter::setSharedPresenter(nullptr); }

    // The parts hold this Road by pointer, so it must outlive the controllers built from them.
    // Most switches, such as diskFree and displayStillThere, are read when a part is used and can
    // change during a recording; notify is copied here and must be set beforehand.
    KLScreenRecordController::Collaborators collaborators()
    {
        KLScreenRecordController::Collaborators parts;
        parts.makeSelection = [this](KLRecordKind, KLRecordSelectionDelegate &delegate) {
            auto made = std::make_unique<FakeSelection>(delegate);
            // The controller gets the ownership and the test keeps a plain pointer to look
            // through. It is good only while the controller holds the object, and a second
            // controller from the same Road overwrites it.
            selection = made.get();
            return made;
        };
        parts.makeAssistant = [this](KLRecordingPanelDelegate &delegate, bool) {
            auto made = std::make_unique<FakeAssistant>(delegate, values);
            assistant = made.get();
            return made;
        };
        parts.makeScreenRecorder = [this] {
            auto made = std::make_unique<FakeScreenRecorder>(log, screenPrepares);
            // The hook is copied into the recorder as it is made, so whileScreenPrepares has to be
            // set before the recording starts.
            made->whilePreparing = whileScreenPrepares;
            screen = made.get();
            return made;
        };
        parts.makeInstaller = [] { return std::unique_ptr<KLDeviceInstallationManager>(); };
        parts.isVirtualDeviceInstalled = [] { return true; };
        parts.makeDiskGuard = [this] {
            auto guard = std::make_unique<KLDiskSpaceValidator>([this](const QString &) { return std::optional<qint64>(diskFree); },
                                                                diskAlerts, &clock);
            // The limit is 1 << 20, which is 1,048,576. The default diskFree of 1 << 40 is far
            // above it, and a test that sets diskFree to 0 falls below it.
            guard->setMinimumDiskSpace(1 << 20);
            return guard;
        };
        // The answer comes within the call, so a test can check what the preparation led to as
        // soon as prepareWithCompletionHandler() returns.
        parts.requestAccess = [this](std::function<void(bool, bool)> answer) { answer(screenGranted, false); };
        parts.displays = [] { return QList<platform::Display> { platform::Display { 1, QStringLiteral("Main"), QRectF(0, 0, 1280, 720), 1.0, true } }; };
        parts.isDisplayValidAtPoint = [this](const QPointF &) { return displayStillThere; };
        parts.assistantCentre = [] { return QPointF(640, 360); };
        parts.notify = notify ? notify : [this](const QString &summary, const QString &) { notifications << summary; };
        parts.postEvent = [](const QString &, const QVariantMap &) {};
        // The list holds the reasons of the blocks now in force: a block adds one and a release
        // takes the last away, whatever number it is given. An empty list means the computer may
        // sleep. A release without a block would break removeLast(), which needs a non-empty list.
        parts.blockSleep = [this](const QString &reason) {
            sleepBlocks << reason;
            return std::optional<quint32>(7);
        };
        parts.unblockSleep = [this](quint32) { sleepBlocks.removeLast(); };
        parts.newDocumentPath = [this] { return documentPath; };
        parts.temporaryFolder = temporaryFolder;
        // Time stands still for the controller and the disk guard until a test advances this
        // clock, which makes limits testable to the millisecond.
        parts.clock = &clock;
        return parts;
    }

    // Up to the first frame: prepared, the area chosen, the count-down run.
    void startRecording(bool withWebcam)
    {
        // The webcam must be in the values before the controller prepares, because the assistant
        // made during the preparation takes its own copy of them.
        if (withWebcam) {
            webcam = std::make_shared<FakeWebcam>(log);
            values.insert(KLRecordingAssistantValues::kCaptureSessionKey, QVariant::fromValue(KLExternalDeviceRecorderHandle(webcam)));
        }
        controller = std::make_unique<KLScreenRecordController>(KLRecordKind::Area, owner, collaborators());
        controller->prepareWithCompletionHandler([this](bool ready, bool) { prepared = ready; });
        // A failed ASSERT leaves this helper and not the test, so the calling test goes on with a
        // recording that is not under way.
        ASSERT_TRUE(prepared);
        ASSERT_TRUE(assistant && assistant->isVisible());
        controller->continueRecording();
        ASSERT_TRUE(selection->overlayShown);
        controller->performRecording();
        // Two ends to the wait are needed. A recorder that starts, or is cancelled while
        // preparing, leaves a line in the log; one whose preparation simply fails logs nothing,
        // and then the ended controller is the sign.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return !log.isEmpty() || controller->hasEnded(); }));
    }

    void stop()
    {
        // The state hears of the stop first, so that an outcome reported from inside
        // stopRecording() already meets a state that knows about it.
        owner.stop();
        controller->stopRecording();
    }
    void finishScreen(const Ending &ending)
    {
        // No screen recorder exists if the recording ended before one was made, and then there is
        // nothing to finish.
        if (screen)
            screen->finish(ending, *controller);
    }
    // Lets the queued reports arrive.
    static void settle()
    {
        // Handling one queued report can queue the next, so a single turn might not carry an
        // outcome all the way to the owner.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    }
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const KLAlertRequest &alert : alerts->alerts)
            titles << alert.messageText;
        return titles;
    }

    QTemporaryDir library;
    QString temporaryFolder;
    QString documentPath;
    std::shared_ptr<testsupport::AlertRecorder> alerts;
    ManualClock clock;
    Owner owner;
    QVariantMap values { { QStringLiteral("RecordAudio"), qint64(1) } };
    // The cast comes before the shift because a 32-bit int cannot be shifted by 40.
    qint64 diskFree = qint64(1) << 40;
    // The disk-space guard's alerts, message boxes when none.
    std::shared_ptr<KLDiskSpaceAlerts> diskAlerts;
    bool screenPrepares = true;
    std::function<void()> whileScreenPrepares;
    bool screenGranted = true;
    bool displayStillThere = true;
    bool prepared = false;
    QStringList log;
    QStringList notifications;
    // The desktop's notifications in place of the list above, when set.
    std::function<void(const QString &, const QString &)> notify;
    QStringList sleepBlocks;
    FakeSelection *selection = nullptr;
    FakeAssistant *assistant = nullptr;
    FakeScreenRecorder *screen = nullptr;
    std::shared_ptr<FakeWebcam> webcam;
    // Declared last and so destroyed first. The controller refers to the owner, the clock and,
    // through its parts, to other members above, and these must still be there while it shuts
    // down.
    std::unique_ptr<KLScreenRecordController> controller;
};

// The disk-space guard's alerts, answered by the test.
class HeldDiskAlerts : public KLDiskSpaceAlerts
{
public:
    void show(const KLAlertRequest &alert, Answer answer) override
    {
        shown.append(alert.messageText);
        mAnswer = std::move(answer);
    }
    // Drops the answer without calling it: an alert that is taken away is not an alert that was
    // answered.
    void dismiss() override { mAnswer = nullptr; }
    bool isUp() const { return bool(mAnswer); }
    void answer(qint64 response)
    {
        // The member is emptied before the call, so isUp() is already false while the answer runs,
        // an alert shown from inside it is kept, and a second answer() does nothing.
        if (Answer answer = std::exchange(mAnswer, nullptr))
            answer(response);
    }

    QStringList shown;

private:
    Answer mAnswer;
};

// One row of the table: act runs when startRecording() has returned, and the rest is what must
// hold once the reports have settled. heard and alerts are compared whole and in order, so an
// extra outcome or alert fails the row as much as a lacking one.
struct WayOut
{
    const char *name;
    bool webcam;
    std::function<void(Road &)> act;
    QStringList heard;
    bool documentKept;
    QStringList alerts;
};

} // namespace

TEST(KLScreenRecordController, EveryWayOutGivesOneOutcomeAndClearsTheRecordingBits)
{
    using T = Road;
    const QString kept = QStringLiteral("The recording was stopped");
    const QString diskFull = QStringLiteral("Pixmosa stopped the recording: the disk is full");
    const QList<WayOut> ways {
        { "stopped", false, [](T &t) { t.stop(), t.finishScreen({}); }, { "begin", "result" }, true, {} },
        { "screen then webcam", true, [](T &t) {
             // The screen movie gave up waiting for the camera's time: the camera movie starts at the screen's.
             std::thread([&] { t.screen->captureHandlerDidStartSessionWithoutOutsideTime(1234); }).join();
             // The time was reported on another thread, and the webcam learns of it only when the
             // event loop has turned.
             t.settle();
             EXPECT_TRUE(t.log.contains("webcam starts at 1234")) << t.log.join(u',').toStdString();
             t.stop();
             t.finishScreen({});
             t.settle();
             // With a webcam there are two movies to wait for. The first to finish must not bring
             // the result, whichever it is; the next row checks the opposite order.
             EXPECT_EQ(t.owner.heard, QStringList { "begin" }) << "the webcam has not finished yet";
             t.webcam->finish(0);
         },
          { "begin", "result" },
          true,
          {} },
        { "webcam then screen", true, [](T &t) {
             t.stop();
             t.webcam->finish(0);
             t.settle();
             EXPECT_EQ(t.owner.heard, QStringList { "begin" }) << "the screen has not finished yet";
             t.finishScreen({});
         },
          { "begin", "result" },
          true,
          {} },
        { "the camera's recording broke off", true, [](T &t) {
             // The camera's recorder shows why; its movie's error is not told a second time.
             t.webcam->recorderDelegate()->externalRecorderDidInterrupt();
             // Nobody calls stop() in this row: the interruption of the camera alone must make the
             // controller stop the screen. The result is still expected, with no alert for the
             // webcam's later error.
             t.settle();
             EXPECT_TRUE(t.log.contains("screen stops")) << t.log.join(u',').toStdString();
             t.finishScreen({});
             t.webcam->finish(kQFDiskFullErrorCode);
         },
          { "begin", "result" },
          true,
          {} },
        { "a device disconnected", false, [](T &t) { t.finishScreen({ KLScreenRecordController::kDeviceDisconnectedCode, true }); }, { "begin", "result" }, true, { kept } },
        { "the disk filled up, a playable movie", false, [](T &t) { t.finishScreen({ KLRecordingErrors::kDiskFullCode, true }); }, { "begin", "result" }, true, { diskFull } },
        { "the disk filled up, nothing playable", false, [](T &t) { t.finishScreen({ KLRecordingErrors::kDiskFullCode, false }); }, { "begin", "error" }, false, {} },
        { "cancelled, then the recorder's late report", false, [](T &t) {
             // The cancel takes the document's folder away, so the fake writes no movie afterwards
             // but still reports success. That late report must not turn into a result after
             // "cancelled".
             t.controller->cancelRecording();
             t.finishScreen({ 0, true });
         },
          { "begin", "cancelled" },
          false,
          {} },
        { "the preparation failed", false, [](T &t) { EXPECT_FALSE(t.log.contains("screen records")); }, { "begin", "error" }, false, {} },
        { "the displays changed while recording, the area still shown", false, [](T &t) {
             // displayStillThere is still true here, so the change of displays must leave the
             // recording running until the user stops it.
             t.controller->didChangeDisplayCount();
             EXPECT_FALSE(t.log.contains("screen stops"));
             t.stop();
             t.finishScreen({});
         },
          { "begin", "result" },
          true,
          {} },
        { "the displays changed while recording, the area gone", false, [](T &t) {
             // The switch has to be thrown before the controller is told, since it asks about the
             // display while it handles the change.
             t.displayStillThere = false;
             t.controller->didChangeDisplayCount();
             EXPECT_TRUE(t.log.contains("screen stops"));
             t.finishScreen({});
         },
          { "begin", "result" },
          true,
          {} },
    };
    for (const WayOut &way : ways) {
        SCOPED_TRACE(way.name);
        Road t;
        // The row is found by its name: whoever renames it in the table must change the text here
        // too, or the recorder would prepare normally and the row would fail.
        t.screenPrepares = QLatin1String(way.name) != QLatin1String("the preparation failed");
        t.startRecording(way.webcam);
        way.act(t);
        t.settle();
        EXPECT_EQ(t.owner.heard, way.heard);
        EXPECT_EQ(t.owner.bits(), 0);
        // A document stays only with a result. For the unplayable movie and the cancel the file
        // must be gone, not merely unmentioned.
        EXPECT_EQ(QFileInfo::exists(t.documentPath), way.documentKept);
        EXPECT_EQ(t.alertTitles(), way.alerts);
        EXPECT_TRUE(t.sleepBlocks.isEmpty()) << "the sleep block is let go";
        if (way.heard.contains("result")) {
            // The result must name the document at the path it was given, mark it as still lying
            // in the temporary place, and come when the description beside the movie has been
            // written.
            EXPECT_EQ(t.owner.result.recordDocumentPath, t.documentPath);
            EXPECT_TRUE(t.owner.result.savedInTempLocation);
            EXPECT_TRUE(QFileInfo::exists(t.documentPath + "/Original/MetaData.plist"));
        }
        if (way.heard.contains("error")) {
            EXPECT_EQ(t.owner.error.keys(), QStringList { "MovieError" });
        }
        if (way.webcam) {
            EXPECT_TRUE(t.log.contains("webcam lets go"));
        }
    }
}

// The session is prepared but performRecording() never runs, so the owner must hear "cancelled"
// with no "begin" before it. Even a stop counts as a cancel here, as there is no movie to keep.
TEST(KLScreenRecordController, EndsBeforeRecordingAreCancelsWithNothingOnDisk)
{
    Road road;
    struct Case
    {
        const char *name;
        std::function<void(KLScreenRecordController &)> act;
    };
    const QList<Case> cases {
        { "Escape on the overlay", [](KLScreenRecordController &c) { c.didExecuteCancelRecordAction(); } },
        { "the assistant closed", [](KLScreenRecordController &c) { c.cancelRecordingSession(); } },
        { "the displays changed", [](KLScreenRecordController &c) { c.didChangeDisplayCount(); } },
        { "stop before anything records", [](KLScreenRecordController &c) { c.stopRecording(); } },
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Each case has an owner of its own, since a state machine that has heard its outcome is
        // used up. It is declared before the controller, which keeps a reference to it.
        Owner fresh;
        KLScreenRecordController c(KLRecordKind::Area, fresh, road.collaborators());
        c.prepareWithCompletionHandler([](bool, bool) {});
        each.act(c);
        Road::settle();
        EXPECT_EQ(fresh.heard, QStringList { "cancelled" });
        EXPECT_EQ(fresh.bits(), 0);
        EXPECT_EQ(c.recordAssistantController(), nullptr) << "the assistant is gone";
        EXPECT_EQ(c.selectionRecordController(), nullptr) << "the selection is gone";
    }
}

// Too little room to start: the refusal comes in place of the recording and
// stays until the user answers it, which gives the session up.
TEST(KLScreenRecordController, TooLittleRoomRefusesTheStartUntilTheUserAnswers)
{
    Road road;
    road.diskFree = 0;
    auto alerts = std::make_shared<HeldDiskAlerts>();
    // Must be in place before the guard is made, because the guard is given its alerts at that
    // moment.
    road.diskAlerts = alerts;
    KLScreenRecordController controller(KLRecordKind::Area, road.owner, road.collaborators());
    controller.prepareWithCompletionHandler([](bool, bool) {});
    controller.continueRecording();
    controller.performRecording();
    // Ten seconds pass with the question open: the refusal must neither be shown a second time nor
    // give up by itself.
    road.clock.advance(std::chrono::seconds(10));
    Road::settle();
    EXPECT_EQ(alerts->shown.size(), 1) << "the refusal";
    EXPECT_TRUE(alerts->isUp());
    EXPECT_TRUE(road.log.isEmpty()) << "nothing records";
    EXPECT_TRUE(road.owner.heard.isEmpty()) << "the session waits for the answer";
    EXPECT_FALSE(controller.hasEnded());
    alerts->answer(1000);
    Road::settle();
    EXPECT_EQ(road.owner.heard, QStringList { "cancelled" });
    EXPECT_FALSE(QFileInfo::exists(road.documentPath));
}

TEST(KLScreenRecordController, AStopWhileTheScreenIsPreparedWithdrawsTheQuestionAndCancelsOnce)
{
    Road road;
    // The user's Stop arrives while the desktop still asks which screen to record.
    road.whileScreenPrepares = [&] { road.stop(); };
    // The stop comes from inside prepareWithSettings(), after Road::controller has been set, which
    // is why the hook may call it. The line logged by the cancel then ends the wait in
    // startRecording().
    road.startRecording(false);
    Road::settle();
    // "begin" is heard although no picture was recorded: it comes before the screen recorder has
    // finished preparing.
    EXPECT_EQ(road.owner.heard, (QStringList { "begin", "cancelled" }));
    ASSERT_FALSE(road.log.isEmpty());
    EXPECT_EQ(road.log.constFirst(), QStringLiteral("screen cancelled while preparing")) << "the question is withdrawn at once";
    EXPECT_FALSE(road.log.contains(QStringLiteral("screen records")));
    EXPECT_FALSE(QFileInfo::exists(road.documentPath)) << "nothing is left on disk";
    EXPECT_EQ(road.owner.bits(), 0);
}

TEST(KLScreenRecordController, ARefusedScreenStartsNothing)
{
    Road road;
    road.screenGranted = false;
    KLScreenRecordController controller(KLRecordKind::WholeScreen, road.owner, road.collaborators());
    // Both flags start as the opposite of what is expected, so a completion handler that is never
    // called fails the test.
    bool ready = true;
    bool permissionMissing = false;
    controller.prepareWithCompletionHandler([&](bool r, bool missing) {
        ready = r;
        permissionMissing = missing;
    });
    EXPECT_FALSE(ready);
    EXPECT_TRUE(permissionMissing);
    // The pointer is set when a selection is made, so null shows that the refusal came before one
    // was built.
    EXPECT_EQ(road.selection, nullptr);
}

TEST(KLScreenRecordController, OnlyAFolderInsideTheTemporaryFolderIsEverDeleted)
{
    Road road;
    QTemporaryDir outside;
    // Moves the document out of the temporary folder, which must happen before the recording asks
    // for its path. The same cancel that removes TEMP.pixmosa in the table of outcomes must leave
    // this folder alone.
    road.documentPath = outside.filePath(QStringLiteral("Precious"));
    ASSERT_TRUE(QDir().mkpath(road.documentPath));
    road.startRecording(false);
    road.controller->cancelRecording();
    Road::settle();
    EXPECT_EQ(road.owner.heard, (QStringList { "begin", "cancelled" }));
    EXPECT_TRUE(QFileInfo::exists(road.documentPath + "/Original")) << "a folder outside the temporary folder stays";
}

TEST(KLRecordingTempFolder, ContainsOnlyWhatLiesBelowIt)
{
    QTemporaryDir root;
    const QString temp = root.filePath(QStringLiteral("Library/Temp"));
    ASSERT_TRUE(QDir().mkpath(temp + "/TEMP.pixmosa"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Library/Documents"))));
    // A link inside the temporary folder that leads to its neighbour Documents. Going by the text
    // of the path, what lies behind it would seem to be inside.
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("Library/Documents")), temp + "/link"));
    const KLRecordingTempFolder folder(temp);
    // A path need not exist to be inside, but the folder itself is not, so it can never be deleted
    // whole. Steps upwards and links count by where they lead. "Library/Temporary" begins with the
    // same letters as "Library/Temp" and catches a plain comparison of prefixes.
    const struct
    {
        QString path;
        bool inside;
    } cases[] = {
        { temp + "/TEMP.pixmosa", true },
        { temp + "/not yet made.pixmosa", true },
        { temp, false },
        { temp + "/", false },
        { temp + "/../Documents", false },
        { temp + "/link", false },
        { temp + "/link/Some.pixmosa", false },
        { root.filePath(QStringLiteral("Library/Temporary")), false },
        { QString(), false },
    };
    for (const auto &each : cases)
        EXPECT_EQ(folder.contains(each.path), each.inside) << each.path.toStdString();
    // Without a folder nothing is inside, so an unset path cannot open the whole disk to deletion.
    EXPECT_FALSE(KLRecordingTempFolder(QString()).contains(temp + "/TEMP.pixmosa"));
}

// The duration is 2 seconds and the stop is due one second later, at 3000 ms of recording. The
// steps give 1000 before the pause and 1999 + 1 after it; the 1000 ms spent paused push the stop
// back, so it falls at 4000 ms on the clock.
TEST(KLScreenRecordController, ATimedRecordingStopsASecondAfterItsDurationPausesIncluded)
{
    Road road;
    road.values.insert(KLRecordingAssistantValues::kRecordingDurationKey, 2.0);
    road.startRecording(false);
    ASSERT_TRUE(road.controller->stopRecordTimer());
    road.clock.advance(std::chrono::milliseconds(1000));
    road.controller->pauseRecording();
    EXPECT_TRUE(road.sleepBlocks.isEmpty()) << "a paused recording lets the computer sleep";
    road.clock.advance(std::chrono::milliseconds(1000));
    road.controller->resumeRecording();
    EXPECT_EQ(road.sleepBlocks, QStringList { "Kelvano Recording" });
    road.clock.advance(std::chrono::milliseconds(1999));
    EXPECT_FALSE(road.log.contains("screen stops")) << "stopped before its time";
    road.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(road.log.contains("screen stops"));
    // The timer has only told the recorder to stop. The result waits for the movie, and the
    // owner's state must accept it without having been sent a Stop.
    road.finishScreen({});
    Road::settle();
    EXPECT_EQ(road.owner.heard, (QStringList { "begin", "result" }));
    EXPECT_EQ(road.notifications, QStringList { "The timed recording has ended" });
}

TEST(KLRecordingTempFolder, WhatAKilledRecordingLeftIsKeptWhenItPlaysAndRemovedElse)
{
    QTemporaryDir root;
    const QString temp = root.filePath(QStringLiteral("Temp"));
    const auto document = [&](const QString &name, bool playable) {
        const QString path = temp + "/" + name;
        EXPECT_TRUE(QDir().mkpath(path + "/Original"));
        // The movie carries the document's name without its ending, so TEMP.pixmosa holds
        // Original/TEMP.mov.
        writeMovie(path + "/Original/" + QFileInfo(name).completeBaseName() + ".mov", playable);
        return path;
    };
    const QString plays = document(QStringLiteral("TEMP.pixmosa"), true);
    const QString empty = document(QStringLiteral("Empty.pixmosa"), false);
    // Just as unplayable as Empty.pixmosa, so if it stays, that is due to its being named in the
    // call below and not to its contents.
    const QString waiting = document(QStringLiteral("Waiting.pixmosa"), false);
    EXPECT_TRUE(QDir().mkpath(temp + "/Nothing.pixmosa"));
    const QStringList kept = KLRecordingTempFolder(temp).takeLeftOvers({ waiting });
    // The folder that was spared is not reported: the list holds what was found playable.
    EXPECT_EQ(kept, QStringList { plays });
    EXPECT_TRUE(QFileInfo::exists(plays + "/Original/TEMP.mov"));
    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_FALSE(QFileInfo::exists(temp + "/Nothing.pixmosa"));
    EXPECT_TRUE(QFileInfo::exists(waiting)) << "a folder whose result waits stays";
}

// In a process of its own: the session bus is the test's.
TEST(KLScreenRecordControllerOnABus, TheTimedStopIsToldThroughTheDesktopsNotifications)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    bus.useAsSessionBus();
    auto server = std::make_unique<NotificationServer>();
    // The pointer is taken before the server moves into the service, after which the unique_ptr is
    // empty. It stays good as long as the service lives.
    NotificationServer *shown = server.get();
    BusService service(bus.address(), NotificationServer::kServiceName, NotificationServer::kObjectPath, std::move(server));
    ASSERT_TRUE(service.isServing());
    Road road;
    // Takes the notifier that the program itself uses in place of the list. It has to be set
    // before startRecording(), where the parts are put together.
    road.notify = KLVideoRecorderCreator::collaborators({}).notify;
    road.values.insert(KLRecordingAssistantValues::kRecordingDurationKey, 2.0);
    road.startRecording(false);
    road.clock.advance(std::chrono::milliseconds(3000));
    road.finishScreen({});
    // The notification travels over the bus, so it has to be waited for. The same turns of the
    // event loop deliver the recorder's report, which is why no settle() is needed before the
    // outcome is checked.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !shown->shown().isEmpty(); }));
    EXPECT_EQ(road.owner.heard, (QStringList { "begin", "result" }));
    EXPECT_EQ(shown->shown().first().summary, "The timed recording has ended");
    EXPECT_EQ(shown->shown().first().application, "Pixmosa");
}
