/*
 * Tests how the main application's capture handler finds, uses, loses and replaces its helper, and
 * what it answers to the helper's menu. The fixture builds the handler on recording fakes, and a
 * test either creates a FakeHelper before connecting or lets the launcher create one. Calls to the
 * helper may arrive later, so tests run the event loop until the fake has recorded them. Retry
 * timing is stepped with a manual clock where the exact moment matters. Status, defaults and
 * services are shared by the whole process, so tests put back what they change there.
 */
#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLHelperProcesses.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/devicecapture/KLExternalDeviceRecordingService.h"
#include "shared/records/KLLinkOperations.h"

#include "platform/ipc/LinkServer.h"

#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"
#include "testsupport/ManualClock.h"

#include "CaptureTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Helper = KLHelperOperations;

using capturetest::FakeHelper;

// Gives each test a handler with an empty launcher, so a launch starts nothing unless the test
// sets a launcher of its own.
class ProcessHandler : public ::testing::Test
{
protected:
    // No test starts the real helper.
    ProcessHandler()
    {
        mProcess.launch().setLauncher([] {});
    }
    ~ProcessHandler() override
    {
        // The status and the alert presenter outlive the fixture; left as they are, a capture bit
        // or this test's recorder would reach the next test.
        KLAppStatus::appStatus().changeAppStatus(0);
        KLAlertPresenter::setSharedPresenter(nullptr);
    }

    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
    capturetest::QuietApplication mApplication;
    capturetest::RecordingDelegate mDelegate;
    capturetest::RecordingDocuments mDocuments;
    // Built from the three objects above, so it has to be declared after them; it is also
    // destroyed before them.
    KLCaptureAndRecordProcessHandler mProcess { mApplication, mDelegate, mDocuments };
};

} // namespace

// The helper is already serving when the launch begins, so the link can be made without any
// process being started.
TEST_F(ProcessHandler, ConnectingBringsTheHelperUpToDateAndCompletesTheLaunchOnce)
{
    FakeHelper helper;
    // The key is used exactly as spelled, with its space at the end. The path stored under it is
    // the one expected below as the helper's argument.
    KLUserDefaults::setObject(QStringLiteral("/library"), QStringLiteral("PackageLoaction "));
    int completed = 0;
    mProcess.launch().setLauncher([] {});
    mProcess.launch().launchProcessWithCompletion([&completed] { ++completed; });
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return completed > 0; }));
    EXPECT_TRUE(mProcess.isHelperLaunched());
    EXPECT_NE(KLAppServices::appServices().serviceObjectForKey(kProxyService), nullptr);
    const QStringList &calls = helper.root->operations;
    const qsizetype location = calls.indexOf(Helper::kChangePackageLocation);
    const qsizetype launched = calls.indexOf(Helper::kParentAppDidLaunch);
    const qsizetype hotKeys = calls.indexOf(Helper::kStartHandlingHotKeys);
    // indexOf gives -1 for a missing call. Since the location is at least 0 and the other two must
    // each come later, these checks also prove that all three calls were made.
    ASSERT_GE(location, 0);
    EXPECT_LT(location, launched);
    EXPECT_LT(launched, hotKeys) << "the helper drops its own hot keys when told of the launch";
    EXPECT_EQ(helper.root->arguments.at(location), QVariantList { QStringLiteral("/library") });
    EXPECT_EQ(helper.root->arguments.at(hotKeys).first().toList().size(), 13);
    // Checked again at the end: the wait above would also have been satisfied by more than one
    // completion.
    EXPECT_EQ(completed, 1);
}

// With no server registered each attempt to connect fails. The manual clock shows that the launch
// completes at the end of the allowed time, neither earlier nor never.
TEST_F(ProcessHandler, WithoutAHelperTheAttemptsRunOutAndTheLaunchGoesOn)
{
    testsupport::ManualClock clock;
    mProcess.launch().setClock(clock);
    int completed = 0;
    int started = 0;
    mProcess.launch().setLauncher([&started] { ++started; });
    mProcess.launch().launchProcessWithCompletion([&completed] { ++completed; });
    // The launcher has run once before the clock moves at all.
    EXPECT_EQ(started, 1);
    // Stops one poll interval short of the full time, which is the connect delay times the number
    // of attempts; the next advance reaches it exactly.
    clock.advance(KLHelperLaunch::kConnectDelay * KLHelperLaunch::kLoginItemLaunchAttempts - KLHelperLaunch::kLinkPollInterval);
    EXPECT_EQ(completed, 0) << "still asking";
    clock.advance(KLHelperLaunch::kLinkPollInterval);
    EXPECT_EQ(completed, 1) << "menus come on without the helper";
    EXPECT_FALSE(mProcess.isHelperLaunched());
}

// The hot keys and menus need the link: it is made as soon as the helper
// answers, not at the next whole second.
TEST_F(ProcessHandler, AHelperThatComesUpLateIsLinkedAtTheNextAsk)
{
    testsupport::ManualClock clock;
    mProcess.launch().setClock(clock);
    int completed = 0;
    std::optional<FakeHelper> helper;
    mProcess.launch().launchProcessWithCompletion([&completed] { ++completed; });
    // Three polls pass with nobody to answer, so the launch must still be open.
    clock.advance(3 * KLHelperLaunch::kLinkPollInterval);
    EXPECT_EQ(completed, 0);
    // The helper begins to serve between two polls; a single further interval has to be enough to
    // link it.
    helper.emplace();
    clock.advance(KLHelperLaunch::kLinkPollInterval);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(mProcess.isHelperLaunched());
    EXPECT_EQ(mProcess.launch().connectionTolerance(), 0);
    // Runs through the whole time the attempts could have taken, to show that no later attempt
    // completes the launch a second time.
    clock.advance(KLHelperLaunch::kConnectDelay * KLHelperLaunch::kLoginItemLaunchAttempts);
    EXPECT_EQ(completed, 1) << "the attempts ended with the link";
    // No repeating timer may be left on the clock once the link is made.
    EXPECT_EQ(clock.repeatCount(), 0);
}

// Follows one request that reaches the helper and one that cannot. The status bit and the hidden
// window are set before the helper answers, so the failing path has to take both back.
TEST_F(ProcessHandler, ACaptureRequestReachesTheHelperOrUndoesWhatItDid)
{
    FakeHelper helper;
    mProcess.registerConnection();
    ASSERT_TRUE(mProcess.isHelperLaunched());
    mDelegate.window->show();
    mProcess.captures().captureWithKind(KLCaptureKind::FullScreen);
    EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
    EXPECT_FALSE(mDelegate.window->isVisible());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper.root->operations.contains(Helper::kStartCapture); }));
    // The capture kind travels as a number in the first argument; a full-screen capture is 6.
    EXPECT_EQ(helper.root->arguments.at(helper.root->operations.indexOf(Helper::kStartCapture)).first().toLongLong(), 6);
    // A second full-screen capture while the first runs is ignored.
    mProcess.captures().captureWithKind(KLCaptureKind::FullScreen);
    EXPECT_TRUE(mAlerts->alerts.isEmpty());

    // The helper is gone and none answers when started: once the attempts ran
    // out, the bit clears, the window comes back, the user is told.
    mProcess.results().captureDidCancelled();
    // Counts the starts without providing a helper, so the attempts are bound to run out.
    int started = 0;
    mProcess.launch().setLauncher([&started] { ++started; });
    helper.server->invalidate();
    // The lost link is noticed through the event loop, so the next request must wait until the
    // handler knows of it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mProcess.isHelperLaunched(); }));
    mProcess.captures().captureWithKind(KLCaptureKind::Window);
    // No manual clock is set here, so the attempts take their real time. The limit allows two
    // connect delays more than they need.
    const auto attempts = KLHelperLaunch::kConnectDelay * (KLHelperLaunch::kLoginItemLaunchAttempts + 2);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mAlerts->alerts.isEmpty(); }, attempts));
    EXPECT_GE(started, 1);
    EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
    EXPECT_TRUE(mDelegate.window->isVisible());
    // An abandoned request must not stay behind as the last capture mode.
    EXPECT_EQ(mProcess.captures().lastCaptureMode(), std::nullopt);
}

// A capture the helper starts from its hot key: one message before it, and
// this program gets out of the way; a request of no capture kind changes nothing.
TEST_F(ProcessHandler, ACaptureTheHelperStartsItselfHidesTheWindowUntilItsResult)
{
    using Ops = KLOwnerOperations;
    // The messages are invoked on the served protocol directly, so this test needs neither a
    // helper nor a link.
    const auto &served = KLCaptureAndRecordProcessHandler::servedProtocol();
    mDelegate.window->show();
    // The numbers 4 and 8 are refused as capture kinds. The third request has the valid kind 6 but
    // carries a string where an invalid QVariant or a map is accepted. A refusal must leave status
    // and window as they were.
    for (const QVariantList &refused : { QVariantList { qint64(4), QVariant(), false },
                                         QVariantList { qint64(8), QVariant(), false },
                                         QVariantList { qint64(6), QStringLiteral("info"), false } }) {
        EXPECT_FALSE(served.invoke(mProcess, Ops::kCaptureWillBegin, refused).ok()) << refused.first().toLongLong();
        EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
        EXPECT_TRUE(mDelegate.window->isVisible());
    }

    // Kind 1 is the rectangular area. The false at the end says that the windows are to be hidden.
    ASSERT_TRUE(served.invoke(mProcess, Ops::kCaptureWillBegin, { qint64(1), QVariant(), false }).ok());
    EXPECT_TRUE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
    EXPECT_FALSE(mDelegate.window->isVisible());
    EXPECT_EQ(mProcess.captures().lastCaptureMode(), KLCaptureKind::AreaRectangle);
    // Cancelling has to clear both the status bit and the remembered mode, or the next capture
    // would find one still running.
    ASSERT_TRUE(served.invoke(mProcess, Ops::kCaptureDidCancelled, {}).ok());
    EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);
    EXPECT_EQ(mProcess.captures().lastCaptureMode(), std::nullopt);

    // Option held: the windows stay.
    mDelegate.window->show();
    // The sign is part of the kind: 6 is full screen and -6 is timed full screen. The true at the
    // end keeps the window visible.
    ASSERT_TRUE(served.invoke(mProcess, Ops::kCaptureWillBegin, { qint64(-6), QVariantMap {}, true }).ok());
    EXPECT_TRUE(mDelegate.window->isVisible());
    EXPECT_EQ(mProcess.captures().lastCaptureMode(), KLCaptureKind::TimedFullScreen);
    // The main application's own request for the same full screen meanwhile is not sent.
    mProcess.captures().captureWithKind(KLCaptureKind::TimedFullScreen);
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
    // Ends the capture begun by the helper's message, so no capture is left running when the test
    // finishes.
    mProcess.results().captureDidCancelled();
}

// The helper ends, during a capture or not, telling the program first or not at all.
TEST_F(ProcessHandler, TheHelperThatEndsIsStartedAgainAndTheNextCaptureReachesIt)
{
    std::optional<FakeHelper> helper(std::in_place);
    int started = 0;
    // Stands in for starting the program: emplace destroys the old fake before it builds the new
    // one, so the connection name is free again when the new one registers.
    mProcess.launch().setLauncher([&] {
        ++started;
        helper.emplace();
    });
    ASSERT_TRUE(mProcess.registerConnection());
    // The two loops give four rounds: during a capture or idle, each with and without the helper's
    // notice. The handler is the same throughout, so each round also shows that the one before
    // left nothing behind.
    for (const bool duringCapture : { true, false }) {
        for (const bool told : { true, false }) {
            SCOPED_TRACE(testing::Message() << "during a capture " << duringCapture << ", told " << told);
            started = 0;
            // Drops the calls of the previous round; otherwise the wait for the start of a capture
            // could be met by an old entry.
            helper->root->operations.clear();
            mDelegate.window->show();
            if (duringCapture) {
                mProcess.captures().captureWithKind(KLCaptureKind::FullScreen);
                ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper->root->operations.contains(Helper::kStartCapture); }));
            }
            // Calls the handler as the helper's own notice would, before the link goes down.
            if (told)
                mProcess.processWillTerminate();
            helper->server->invalidate();
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return started == 1; })) << "started with no request";
            // The end of the helper must not be taken for a request to quit the main application.
            EXPECT_TRUE(mDelegate.terminations.isEmpty());
            EXPECT_TRUE(mDelegate.window->isVisible());
            EXPECT_FALSE(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture);

            // The new helper is linked as at the launch: told of this program, then given the hot keys.
            ASSERT_TRUE(testsupport::processEventsUntil([&] { return mProcess.isHelperLaunched(); }));
            // Taken only after the restart, because the launcher replaced the helper and with it
            // the list of operations.
            const QStringList &calls = helper->root->operations;
            EXPECT_GE(calls.indexOf(Helper::kChangePackageLocation), 0);
            EXPECT_LT(calls.indexOf(Helper::kChangePackageLocation), calls.indexOf(Helper::kParentAppDidLaunch));
            EXPECT_LT(calls.indexOf(Helper::kParentAppDidLaunch), calls.indexOf(Helper::kStartHandlingHotKeys));
            mProcess.captures().captureWithKind(KLCaptureKind::FullScreen);
            EXPECT_TRUE(testsupport::processEventsUntil([&] { return helper->root->operations.contains(Helper::kStartCapture); }))
                << "the lost capture does not stand in the way of the next";
            // The capture uses the link already made; a second start here would mean that the
            // handler had not kept it.
            EXPECT_EQ(started, 1);
            EXPECT_TRUE(mAlerts->alerts.isEmpty());
            // Ends this round's capture, so the next round starts without one.
            mProcess.results().captureDidCancelled();
        }
    }
}

// A request made while the link is down waits for the helper that is started for it.
TEST_F(ProcessHandler, ACaptureAskedForWithoutAHelperWaitsForTheOneItStarts)
{
    // Starts empty: the helper comes into being only when the request makes the handler run the
    // launcher.
    std::optional<FakeHelper> helper;
    mProcess.launch().setLauncher([&helper] { helper.emplace(); });
    mDelegate.window->show();
    mProcess.captures().captureWithKind(KLCaptureKind::FullScreen);
    // The optional is tested first because the event loop may run before the launcher has filled
    // it.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper && helper->root->operations.contains(Helper::kStartCapture); }));
    EXPECT_EQ(helper->root->arguments.at(helper->root->operations.indexOf(Helper::kStartCapture)).first().toLongLong(), 6);
    EXPECT_EQ(mProcess.captures().lastCaptureMode(), KLCaptureKind::FullScreen);
    EXPECT_TRUE(mAlerts->alerts.isEmpty());
    mProcess.results().captureDidCancelled();
}

// Quitting either stops the helper as well or leaves it running with the hot keys and the status
// menu. Each round has its own helper and connects afresh, as terminateProcess ends the link in
// both cases.
TEST_F(ProcessHandler, AtQuitTheHelperGoesAlongOrTakesOver)
{
    for (const bool quitHelper : { true, false }) {
        FakeHelper helper;
        mProcess.registerConnection();
        ASSERT_TRUE(mProcess.isHelperLaunched());
        // Removes the calls made while connecting, because the comparison below covers the whole
        // list.
        helper.root->operations.clear();
        mProcess.terminateProcess(quitHelper);
        const QStringList expected = quitHelper
            ? QStringList { Helper::kSetLaunchType, Helper::kStopConnection }
            : QStringList { Helper::kSetLaunchType, Helper::kStartHandlingHotKeys, Helper::kActivateStatusMenu,
                            Helper::kParentAppWillTerminate };
        // The list is compared without running the event loop, so the calls must have reached the
        // helper by the time terminateProcess returns. Their order counts too.
        EXPECT_EQ(helper.root->operations, expected) << quitHelper;
        EXPECT_FALSE(mProcess.isHelperLaunched());
    }
}

// Each row departs from the running helper in one respect. Another path, another expected version
// or a differing stored version makes it stale; an empty stored version does not.
TEST(KLHelperProcesses, AHelperOfAnotherBuildIsStale)
{
    const KLHelperProcesses::Helper running { 42, QStringLiteral("/opt/p/share/pixmosa/PixmosaHelper"), QStringLiteral("1.2.10") };
    const struct
    {
        const char *description;
        QString expectedPath;
        QString expectedVersion;
        QString storedVersion;
        bool stale;
    } cases[] = {
        { "the same build", running.bundlePath, QStringLiteral("1.2.10"), QStringLiteral("1.2.10"), false },
        { "nothing stored yet", running.bundlePath, QStringLiteral("1.2.10"), QString(), false },
        { "the same place written differently", QStringLiteral("/opt/p/share/pixmosa/../pixmosa/PixmosaHelper"),
          QStringLiteral("1.2.10"), QString(), false },
        { "another place", QStringLiteral("/usr/share/pixmosa/PixmosaHelper"), QStringLiteral("1.2.10"), QString(), true },
        { "an older build", running.bundlePath, QStringLiteral("1.2.11"), QString(), true },
        { "not the one last started", running.bundlePath, QStringLiteral("1.2.10"), QStringLiteral("1.2.9"), true },
        { "versions compared as versions", running.bundlePath, QStringLiteral("1.2.1.0"), QString(), true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(KLHelperProcesses::isStale(running, c.expectedPath, c.expectedVersion, c.storedVersion), c.stale)
            << c.description;
}

// Taking the hot keys may keep the helper a while (the desktop asks the
// user, or has none to give): this program hands them over and goes on,
// its window taking input meanwhile; the helper gets them in order.
TEST_F(ProcessHandler, TheHotKeysAreHandedToTheHelperWithoutWaitingForItsWork)
{
    FakeHelper helper;
    mProcess.registerConnection();
    ASSERT_TRUE(mProcess.isHelperLaunched());
    // Waits for the call that connecting itself causes, so that it cannot arrive after the
    // clearing and be counted as the one made below.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper.root->operations.contains(Helper::kStartHandlingHotKeys); }));
    helper.root->operations.clear();

    mProcess.registerHotkeysInHelper();
    // Must come before the event loop runs again; after that the call may have arrived and the
    // check would prove nothing.
    EXPECT_TRUE(helper.root->operations.isEmpty()) << "handed over, not waited for";
    mProcess.setHotkeyEditingMode(true);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return helper.root->operations.size() >= 2; }));
    // The editing mode was set after the hot keys were handed over, and the helper must see the
    // two in that order.
    EXPECT_EQ(helper.root->operations.mid(0, 2), (QStringList { Helper::kStartHandlingHotKeys, Helper::kSetHotkeyEditingMode }));
}

// Goes through the states that enable or disable the helper's menu items, then checks which hot
// keys are handed out for the menu.
TEST_F(ProcessHandler, TheHelpersMenuIsEnabledAndGivenKeysByTheMainApplication)
{
    KLHelperMenuServices &menus = mProcess.menuServices();
    // Builds a menu item in the form the helper sends: a map with its tag and the name of its
    // action.
    const auto item = [](int tag, const QString &action) {
        return QVariantMap { { QStringLiteral("Tag"), tag }, { QStringLiteral("Action"), action } };
    };
    EXPECT_TRUE(menus.validateMenuItem(item(6, KLOwnerOperations::kCaptureImage)));
    // The browser page's items go to the application; a second capture of
    // the page waits until the first has ended.
    EXPECT_TRUE(menus.validateMenuItem(item(20, KLOwnerOperations::kOpenActiveBrowserURL)));
    EXPECT_TRUE(menus.validateMenuItem(item(21, KLOwnerOperations::kCaptureURLFromActiveBrowser)));
    mDelegate.browserCaptureRuns = true;
    EXPECT_TRUE(menus.validateMenuItem(item(20, KLOwnerOperations::kOpenActiveBrowserURL)));
    EXPECT_FALSE(menus.validateMenuItem(item(21, KLOwnerOperations::kCaptureURLFromActiveBrowser)));
    mDelegate.browserCaptureRuns = false;
    // They run after the call that asked for them has returned.
    menus.openActiveBrowserURLInKelvano({});
    menus.captureURLFromActiveBrowser({});
    // Nothing may have run yet, as no event has been processed since the two calls.
    EXPECT_TRUE(mDelegate.browserCommands.isEmpty());
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mDelegate.browserCommands.size() == 2; }));
    EXPECT_EQ(mDelegate.browserCommands, (QStringList { QStringLiteral("open"), QStringLiteral("capture") }));
    // Check for Updates follows the main application's update handling.
    EXPECT_TRUE(menus.validateMenuItem(item(103, KLOwnerOperations::kManualUpdate)));
    mDelegate.updatesCanBeChecked = false;
    EXPECT_FALSE(menus.validateMenuItem(item(103, KLOwnerOperations::kManualUpdate)));
    // A running recording rules out another recording but not an image capture; preparing a
    // recording, below, rules out the capture as well.
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::RecordingSession);
    EXPECT_FALSE(menus.validateMenuItem(item(8, KLOwnerOperations::kScreenRecord)));
    EXPECT_TRUE(menus.validateMenuItem(item(6, KLOwnerOperations::kCaptureImage)));
    KLAppStatus::appStatus().setAppStatus(KLAppStatus::PrepareRecording);
    EXPECT_FALSE(menus.validateMenuItem(item(6, KLOwnerOperations::kCaptureImage)));
    // Clears the status first, so the refusal that follows can come from the tutorial mode alone.
    KLAppStatus::appStatus().changeAppStatus(0);
    KLAppStatus::appStatus().setTutorialMode(true);
    EXPECT_FALSE(menus.validateMenuItem(item(6, KLOwnerOperations::kCaptureImage)));
    // Turned off by hand, because the fixture's destructor has no call for it.
    KLAppStatus::appStatus().setTutorialMode(false);

    KLHotKeyTable table;
    KLHotKeyRecord on = KLHotKeyRecord::withCombination(QStringLiteral("Ctrl+3"), 20, 0x100000);
    KLHotKeyRecord off = KLHotKeyRecord::withCombination(QStringLiteral("Ctrl+4"), 21, 0x100000);
    // The record keeps its key combination but is switched off, which sets it apart from a missing
    // record.
    off.setHotkeyEnabledState(KLHotKeyRecord::kNo);
    table.setRecord(QStringLiteral("Fullscreen Capture"), on);
    table.setRecord(QStringLiteral("Selection Capture"), off);
    table.store();
    // Both records are in the store, yet only the enabled one is returned. No tag is reported as
    // hidden, not even 103, whose item was refused above.
    const QVariantMap keys = menus.applyKeCodeToStatusMenu({ qint64(6), qint64(-2), qint64(103) });
    const QVariantMap records = keys.value(QStringLiteral("HotKeysValues")).toMap();
    EXPECT_EQ(records.keys(), QStringList { QStringLiteral("Fullscreen Capture") });
    EXPECT_TRUE(keys.value(QStringLiteral("HiddenTags")).toList().isEmpty());
}

namespace {

// A camera recording of the main window, as the helper's status menu reaches it.
class DeviceRecording : public KLExternalDeviceRecordingService
{
public:
    // Keeps the handler instead of calling it, so the test can choose when the recording has
    // finished.
    void finalizeRecordingWithCompletionHandler(std::function<void(bool)> handler) override
    {
        calls << QStringLiteral("stop");
        finished = std::move(handler);
    }
    void canceDeviceRecording() override { calls << QStringLiteral("cancel"); }
    // Any value other than 0 would do: 0 is the answer when no session is registered.
    unsigned deviceRecordDuration() const override { return 7; }
    bool isRecording() const override { return true; }

    QStringList calls;
    std::function<void(bool)> finished;
};

} // namespace

// The same menu object is used before and after the camera session is registered, so it has to
// look the service up when it is called and not once at the start.
TEST_F(ProcessHandler, TheStatusMenuStopsAndCancelsTheCameraRecordingOfTheMainWindow)
{
    KLHelperMenuServices &menus = mProcess.menuServices();
    // Without a camera session they do nothing.
    menus.saveExternalDeviceRecording();
    menus.cancelExternalDeviceRecording();
    EXPECT_EQ(menus.externalDeviceRecordDuration(), 0);

    const auto recording = std::make_shared<DeviceRecording>();
    KLAppServices::appServices().registerServiceObject(recording, kExternalDeviceSessionService);
    EXPECT_EQ(menus.externalDeviceRecordDuration(), 7);
    menus.cancelExternalDeviceRecording();
    menus.saveExternalDeviceRecording();
    // The order shows that each menu command reaches its own method: cancel was called first, then
    // save, which stops the recording.
    EXPECT_EQ(recording->calls, (QStringList { QStringLiteral("cancel"), QStringLiteral("stop") }));
    // Once the movie is a document the program comes to the front.
    ASSERT_TRUE(recording->finished);
    // Compares with the count just before the handler runs, so an earlier show cannot satisfy the
    // wait.
    const int shows = mDelegate.shows;
    recording->finished(true);
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return mDelegate.shows == shows + 1; }));
    // The registry is shared, so a session left there would give later tests a recording in
    // progress.
    KLAppServices::appServices().unregisterService(kExternalDeviceSessionService);
}

TEST_F(ProcessHandler, AfterTheLibraryMovedTheHelperIsGivenItsNewLocation)
{
    FakeHelper helper;
    // The old location is stored before connecting, so the helper's first location is not the one
    // expected later.
    KLUserDefaults::setObject(QStringLiteral("/old/library"), QStringLiteral("PackageLoaction "));
    mProcess.registerConnection();
    ASSERT_TRUE(mProcess.isHelperLaunched());
    helper.root->operations.clear();
    helper.root->arguments.clear();
    KLUserDefaults::setObject(QStringLiteral("/migrated/library"), QStringLiteral("PackageLoaction "));
    // Removed so that its presence at the end can only come from the call under test.
    KLUserDefaults::removeObjectForKey(QStringLiteral("CustomRecording"));

    mProcess.secureAcces();
    // The location must be passed on before access is secured. The comparison follows the call
    // directly, so both operations have to be with the helper when it returns.
    EXPECT_EQ(helper.root->operations, (QStringList { Helper::kChangePackageLocation, Helper::kSecureAccess }));
    // value(0) gives an empty list if nothing was recorded, so a missing call fails the comparison
    // instead of ending the program.
    EXPECT_EQ(helper.root->arguments.value(0), QVariantList { QStringLiteral("/migrated/library") });
    EXPECT_TRUE(KLUserDefaults::objectForKey(QStringLiteral("CustomRecording")).isValid())
        << "the helper reads the recording settings from the shared store";
}
