/*
 * Runs a real CaptureAppDelegate in the test process, with its hot keys, savers, recorder,
 * launcher and terminator replaced by ones that record what they are asked. The fixture stores one
 * hot key, builds the delegate and finishes its launch, so each case starts with a helper that
 * runs alone. Cases then play the main application: FakeMainApplication answers and records what
 * the helper sends, while callHelper makes calls in the other direction over a real link
 * connection. A call of parentAppDidLaunch is what links the two. Work the helper puts off until
 * after its answer is awaited through the event loop, and process-wide state such as the status
 * and the alert presenter is reset or restored around the cases that touch it.
 */
#include "helper/shell/CaptureAppDelegate.h"

#include "helper/capture/KLCaptureSaver.h"
#include "helper/hotkeys/KLHelperHotkeyHandler.h"
#include "helper/link/KLRunningHelper.h"

#include "shared/appservices/KLAlertQueue.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyBindings.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLApplication.h"
#include "shared/ui/KLMessageBoxAlertPresenter.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeys.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkError.h"
#include "platform/ipc/LinkTrafficLog.h"

#include "FakeMainApplication.h"
#include "testsupport/AlertRecorder.h"
#include "testsupport/EventLoopWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <utility>

namespace {

using helpertest::FakeMainApplication;
using Ops = KLOwnerOperations;

// Keeps the ids it was asked to hold in place of binding real keys. Cases steer it through refusal
// and bound, and read the effect from held and letGo.
class RecordingHotKeys : public platform::GlobalHotKeys
{
public:
    QList<int> held;
    // What every registration answers; none holds a key then.
    platform::Error refusal;

    QString name() const override { return QStringLiteral("recording"); }
    void setHandler(std::function<void(int)>) override {}
    // The id is dropped from held before the refusal is looked at, so a refused registration also
    // loses an earlier one. With held at {2} and a refusal set, registering 2 leaves held empty.
    // The replacement is not entered in letGo, which is kept for explicit unregistering.
    platform::Error registerHotKey(int id, int, quint32, const QString &) override
    {
        // As the desktop's: what the id held is replaced.
        held.removeAll(id);
        if (!refusal.isNull())
            return refusal;
        held.append(id);
        return {};
    }
    // An id that was not held leaves no trace, so an empty letGo means that no held key was given
    // up.
    void unregisterHotKey(int id) override
    {
        if (held.removeAll(id))
            letGo.append(id);
    }
    // The exchange empties held and yields its old ids in one step, and they are appended in the
    // order they were held.
    void unregisterAll() override { letGo += std::exchange(held, {}); }
    // The ids let go, in order.
    QList<int> letGo;

    // What the desktop bound, and telling that it changed.
    Bindings bound { QStringLiteral("recording"), {}, {} };
    // Keeps the handler the helper installs, so that a case can call it to play a later change by
    // the desktop. It is empty until then, and calling an empty std::function throws.
    std::function<void()> changed;
    Bindings bindings() const override { return bound; }
    void setBindingsHandler(std::function<void()> handler) override { changed = std::move(handler); }
};

// Writes nothing and reports success through a null error. The counting is done by the fixture's
// factory, which raises mSaversMade for each saver it makes.
class CountingSaver : public KLCaptureSaver
{
public:
    platform::Error saveCapturedImageInfo(const KLCaptureResult &, const QList<QImage> &) override { return {}; }
    platform::Error saveMovieDocumentWithInfo(const KLRecordingResult &) override { return {}; }
};

// A recorder that keeps what it was asked.
class FakeRecorder : public KLRecorderController
{
public:
    // Kept apart from the recorder because the recorder is handed over in a unique_ptr and may be
    // destroyed by its owner, while the case still reads what it was asked.
    struct Calls
    {
        // Filled by the factory and not by the recorder, so its size tells how many recorders were
        // made, and a request refused earlier leaves it unchanged.
        QList<KLRecordKind> made;
        // The completion is stored and not called, which holds the recording in its preparing
        // state until the case calls it with the answer it wants.
        PrepareCompletion prepared;
        int stops = 0;
        int cancels = 0;
        int pauses = 0;
        int resumes = 0;
    };

    explicit FakeRecorder(Calls &calls) : mCalls(calls) {}
    void prepareWithCompletionHandler(PrepareCompletion completion) override { mCalls.prepared = std::move(completion); }
    void stopRecording() override { ++mCalls.stops; }
    void cancelRecording() override { ++mCalls.cancels; }
    void pauseRecording() override { ++mCalls.pauses; }
    void resumeRecording() override { ++mCalls.resumes; }
    bool isInstallationInProgress() const override { return false; }
    bool isRecoringPanelVisible() const override { return false; }
    void bringRecordingPanelFront() override {}

private:
    Calls &mCalls;
};

// Wraps the bytes as a result of one image. They need not be a real PNG: the cases pass plain
// words such as "waited".
KLCaptureResult captureOf(const QByteArray &png)
{
    KLCaptureImage image;
    image.capturedImage = png;
    return KLCaptureResult { { image } };
}

// Members are destroyed in reverse order, so the link goes first, then the delegate, then the hot
// keys it points to, and last the directory with the queue file. Keep that order when adding
// members.
class HelperDelegate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's status is the process's: each case starts with none
        // of the bits an earlier case's capture or recording left set.
        KLAppStatus::appStatus().resetForTesting();
        // Stored before the delegate is launched, because the launch registers the keys it finds
        // in the defaults. This one record is why the cases find id 2 held from the start.
        KLHotKeyTable table;
        table.setRecord(QStringLiteral("Fullscreen Capture"), KLHotKeyRecord::withCombination(QStringLiteral("k"), 20, 0x120000));
        KLUserDefaults::setObject(table.toVariant(), KLHotKeyTable::kHotKeysValuesKey);
        // The initialisers follow the order of the struct's members. The hot keys are passed as a
        // plain pointer and stay owned by the fixture.
        CaptureAppDelegate::Collaborators collaborators { KLPendingActionQueue(mDir.filePath(QStringLiteral("queue"))),
                                                          &mHotKeys,
                                                          [this](const QStringList &) {
                                                              // A case compares this count before and after a step
                                                              // to tell a newly made saver from one that was kept.
                                                              ++mSaversMade;
                                                              return std::make_unique<CountingSaver>();
                                                          },
                                                          recorderFactory(),
                                                          [](const QString &, const QVariantMap &) {} };
        mDelegate = std::make_unique<CaptureAppDelegate>(*KLApplication::sharedApplication(), std::move(collaborators));
        // The launcher and the terminator are replaced before the launch is finished, so no step
        // of a case starts a program or ends the test process; both are just noted.
        mDelegate->link().setLauncher([this](const QStringList &arguments) { mLaunches.append(arguments); });
        mDelegate->setTerminator([this] { ++mTerminations; });
        ASSERT_TRUE(mDelegate->applicationDidFinishLaunching().isNull());
    }

    // This build has no screen recorder.
    virtual KLRecorderFactory recorderFactory() { return {}; }

    // The main application at the far end calls the helper as it does.
    platform::Result<QVariant> callHelper(const QString &operation, const QVariantList &arguments = {})
    {
        // The connection is looked up at the first call and reused after that. A case that resets
        // mToHelper makes the next call connect anew, as a freshly started main application would.
        // A failed lookup is returned as the call's own error, so callers have one result to
        // check.
        if (!mToHelper) {
            auto connection = platform::LinkConnection::lookup(KLAppInfo::helperAppConnectionName());
            if (!connection)
                return connection.error();
            mToHelper = std::move(connection).value();
        }
        return mToHelper->rootProxy().call(operation, arguments);
    }

    QTemporaryDir mDir;
    RecordingHotKeys mHotKeys;
    std::unique_ptr<CaptureAppDelegate> mDelegate;
    std::shared_ptr<platform::LinkConnection> mToHelper;
    QList<QStringList> mLaunches;
    int mSaversMade = 0;
    int mTerminations = 0;
};

} // namespace

TEST_F(HelperDelegate, StartsAloneWithItsHotKeysStatusItemAndSaver)
{
    EXPECT_NE(mDelegate->hotKeys().handler(), nullptr);
    // The key comes from the stored table alone; no main application has called yet.
    EXPECT_EQ(mHotKeys.held, QList<int> { 2 });
    EXPECT_NE(mDelegate->statusMenu().statusItem(), nullptr);
    EXPECT_NE(mDelegate->saveHandler(), nullptr);
    EXPECT_TRUE(mDelegate->hotKeys().appEnabled()) << "hot keys act from the moment they are held";
    EXPECT_EQ(KLUserDefaults::objectForKey(QStringLiteral("isApplicationRunningInFullScreen")), QStringLiteral("0"));
    // A second helper of the build finds the name taken.
    helpertest::QuietApplication other;
    // The second link shares the process and has a queue of its own, so the name is what the two
    // contend for. The error it returns must not be null.
    KLMainAppLink second(other, KLPendingActionQueue(mDir.filePath(QStringLiteral("other"))));
    EXPECT_FALSE(second.registerServedConnection(CaptureAppDelegate::servedProtocol().serve(*mDelegate)).isNull());
}

TEST_F(HelperDelegate, TheMainApplicationsLaunchHandsItTheQueueOnceAndTakesTheHotKeys)
{
    // With this set to 1, a capture that ends while no main application is linked asks the
    // launcher to start it.
    KLUserDefaults::setInteger(1, QStringLiteral("ShowKelvanoAfterCapture"));
    // Nobody can take the result yet, so it waits in the queue, and the launcher is called once
    // with the single argument checked below.
    mDelegate->captures().captureDidEndWithInfo(captureOf("waited"), {});
    EXPECT_EQ(mLaunches, QList<QStringList> { QStringList { QStringLiteral("LaunchFromLite:true") } });

    FakeMainApplication main;
    // Put in place before the launch call, so that the answer is there if the helper asks while it
    // handles that call.
    main.owner().answers.insert(Ops::kStatusMenuRequired, true);
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    EXPECT_TRUE(mDelegate->link().isMainAppLaunched());
    EXPECT_EQ(mHotKeys.held, QList<int> { 2 }) << "the stored keys stay held until the main application's list replaces them";
    EXPECT_EQ(mDelegate->saveHandler(), nullptr);
    EXPECT_NE(mDelegate->statusMenu().statusItem(), nullptr);
    EXPECT_TRUE(KLUserDefaults::objectForKey(QStringLiteral("HelperVersion")).isValid());
    // The queued capture is sent through the event loop, not within the launch call, so it has to
    // be awaited before the queue can be expected to be empty.
    ASSERT_TRUE(testsupport::processEventsUntil(
        [&] { return !main.owner().callsOf(Ops::kCaptureDidEndWithInfo).isEmpty(); }));
    EXPECT_TRUE(mDelegate->link().pendingActions().isEmpty());

    // The hot keys come from the main application.
    ASSERT_TRUE(callHelper(KLHelperOperations::kStartHandlingHotKeys,
                           { QVariantList { QVariantMap(), KLHotKeyRecord::withCombination(QStringLiteral("k"), 21, 0x100000).toVariant() }, true }));
    EXPECT_EQ(mHotKeys.held, QList<int> { 2 });
    EXPECT_TRUE(mHotKeys.letGo.isEmpty()) << "a key of both lists was let go in between";
    EXPECT_EQ(main.owner().callsOf(Ops::kSetOverrideSystemDefaultHotkeyState).size(), 1);

    // A capture now goes straight to it.
    main.owner().calls.clear();
    // The calls were cleared just before, so the count of one belongs to this capture and not to
    // the one that had waited. It is read without running the event loop, since a linked helper
    // sends the result within this call.
    mDelegate->captures().captureDidEndWithInfo(captureOf("direct"), {});
    EXPECT_EQ(main.owner().callsOf(Ops::kCaptureDidEndWithInfo).size(), 1);
    EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
}

TEST_F(HelperDelegate, TellsTheMainApplicationWhatHoldsTheKeysAndWhatTheDesktopBound)
{
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // Set before the keys are started, so that the first report already carries the trigger for id
    // 2.
    mHotKeys.bound.triggers = { { 2, QStringLiteral("Ctrl+Shift+3") } };
    ASSERT_TRUE(callHelper(KLHelperOperations::kStartHandlingHotKeys,
                           { QVariantList { QVariantMap(), KLHotKeyRecord::withCombination(QStringLiteral("k"), 21, 0x100000).toVariant() }, true }));
    // Reports add up over the case, so the count is a running total: 1 after the start, 2 after
    // the desktop's change.
    const auto told = [&](qsizetype count) {
        return testsupport::processEventsUntil([&] { return main.owner().callsOf(Ops::kHotKeyBindingsDidChange).size() >= count; });
    };
    // Rebuilds the bindings from the first argument of the latest report. It may be used only
    // after told() has succeeded, as last() needs a list that is not empty.
    const auto lastTold = [&] {
        return KLHotKeyBindings::fromVariant(main.owner().callsOf(Ops::kHotKeyBindingsDidChange).last().arguments.value(0).toMap());
    };
    ASSERT_TRUE(told(1));
    // Id 2 is the second action of the list.
    EXPECT_EQ(lastTold(), (KLHotKeyBindings { QStringLiteral("recording"), { { QStringLiteral("Fullscreen Capture"), QStringLiteral("Ctrl+Shift+3") } }, {} }));

    // The desktop changes what it bound later (the user did, in its settings).
    mHotKeys.bound = { QStringLiteral("recording"), {}, QStringLiteral("The desktop bound none.") };
    // Checks that the helper did install its handler before the case calls it.
    ASSERT_TRUE(mHotKeys.changed);
    mHotKeys.changed();
    ASSERT_TRUE(told(2));
    EXPECT_EQ(lastTold(), (KLHotKeyBindings { QStringLiteral("recording"), {}, QStringLiteral("The desktop bound none.") }));
}

TEST_F(HelperDelegate, TheHotKeysOfWhatThisBuildCannotDoDoNothing)
{
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // With the hot keys switched off the presses would be ignored for that reason, and the case
    // would prove nothing about the build.
    mDelegate->hotKeys().setAppEnabled(true);
    // Snap and open the browser's page, record the full screen and an area: this helper has no recorder.
    for (const int index : { 8, 9, 6, 7 })
        mDelegate->hotKeys().handleAction(index);
    // An action this build does have, pressed last. Waiting for its announcement gives the four
    // presses before it time to show any message they might have sent.
    mDelegate->hotKeys().handleAction(1);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !main.owner().callsOf(Ops::kCaptureWillBegin).isEmpty(); }));
    for (const QString &operation : { Ops::kCaptureURLFromActiveBrowser, Ops::kOpenActiveBrowserURL, Ops::kScreenRecord })
        EXPECT_TRUE(main.owner().callsOf(operation).isEmpty()) << operation.toStdString();
    // The capture that the last press started is ended by hand, so that the fixture is not torn
    // down with one still under way.
    mDelegate->captureController().exitPendingCaptureProcess();
    mDelegate->captures().captureDidCancelled();
}

// A session that holds no global hot keys: the main application's call to
// start them is answered at once, and only then the helper says so, once,
// through its real message box. The same call again while the box is up
// adds no second one.
TEST_F(HelperDelegate, TheAlertOfAHandlerComesAfterItsAnswerAndOnlyOnceAtATime)
{
    // The presenter is shared by the process. The guard puts the old one back on each way out,
    // including the early return of a failing ASSERT.
    const std::shared_ptr<KLAlertPresenter> before = KLAlertPresenter::sharedPresenter();
    KLAlertPresenter::setSharedPresenter(std::make_shared<KLMessageBoxAlertPresenter>());
    const auto restore = qScopeGuard([&] { KLAlertPresenter::setSharedPresenter(before); });
    mHotKeys.refusal = platform::Error::make(platform::kCaptureErrorDomain, platform::kCaptureUnavailable,
                                             QStringLiteral("this session has no global hot keys"));
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // The single record is first in its list and so asks for id 1, while the launch had held id 2.
    // The refused start must leave neither of them, which the last check of the case confirms.
    const QVariantList hotKeys { QVariantList { KLHotKeyRecord::withCombination(QStringLiteral("k"), 21, 0x100000).toVariant() }, true };
    const KLAlertQueue &alerts = KLAlertQueue::sharedAlertQueue();

    // Every box that comes up is noted, and closed with its button.
    bool calling = false;
    bool shownDuringACall = false;
    // This flag and the next start at the value that fails their check, so a box that never comes
    // up cannot pass as a good result.
    bool answeredAgain = false;
    bool queuedAgain = true;
    QList<QPointer<QMessageBox>> boxes;
    QTimer watch;
    // The box is answered from a timer, which can fire in whichever event loop is running,
    // including one the box runs for itself.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // A box already dealt with is skipped on later ticks. QPointer turns null when its box is
        // deleted, so a new box at the same address is not taken for the old one.
        if (!box || boxes.contains(box))
            return;
        // An alert an earlier case left in the program's queue may come first.
        if (box->text() != QStringLiteral("Some of the hot keys could not be enabled!")) {
            box->buttons().first()->click();
            return;
        }
        // Entered before the nested call below: should that call let the timer fire again, the box
        // is already known and is not handled twice.
        boxes.append(box);
        shownDuringACall = shownDuringACall || calling;
        // The same call while the box is up is answered too, and queues nothing.
        if (!calling) {
            answeredAgain = callHelper(KLHelperOperations::kStartHandlingHotKeys, hotKeys).ok();
            // Read while the box is still up, which is when a second alert would have to be
            // waiting.
            queuedAgain = alerts.hasPendingAlerts();
        }
        box->buttons().first()->click();
    });
    watch.start(10);
    // The flag spans exactly the one call, so a box seen while it is set would have come up before
    // the helper's answer.
    calling = true;
    ASSERT_TRUE(callHelper(KLHelperOperations::kStartHandlingHotKeys, hotKeys));
    calling = false;
    EXPECT_TRUE(boxes.isEmpty()) << "the alert follows the answer";

    // Waits for the queue to finish with the alert as well as for the box, so the checks below see
    // the final state and a second alert could not still be in progress.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !boxes.isEmpty() && !alerts.processingAlert(); }));
    EXPECT_FALSE(shownDuringACall);
    EXPECT_TRUE(answeredAgain);
    EXPECT_FALSE(queuedAgain);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(mHotKeys.held.isEmpty());
}

// Where the desktop gives no hot keys, the helper says so once for each
// reason it gives, however often the keys are asked for (each start asks);
// keys held meanwhile make the next refusal news again.
TEST_F(HelperDelegate, TheAlertThatNoHotKeysServeComesOncePerReason)
{
    // Taken before the recorder is installed, since otherwise the guard would put the recorder
    // itself back.
    const std::shared_ptr<KLAlertPresenter> before = KLAlertPresenter::sharedPresenter();
    const std::shared_ptr<testsupport::AlertRecorder> recorder = testsupport::AlertRecorder::install();
    const auto restore = qScopeGuard([&] { KLAlertPresenter::setSharedPresenter(before); });
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    const QVariantList hotKeys { QVariantList { KLHotKeyRecord::withCombination(QStringLiteral("k"), 21, 0x100000).toVariant() }, true };

    struct Step
    {
        const char *refusal; // none: the keys are held
        // A running total over the whole case, not the number of alerts this step adds.
        qsizetype alertsAfter;
    };
    // The first two steps share a reason and give 1 alert in all, the next two share another and
    // give 2. The fifth holds the keys and adds none, but makes the helper forget the last reason,
    // so the same refusal brings the total to 3 in the sixth.
    const Step steps[] = { { "the desktop has no GlobalShortcuts portal", 1 },
                           { "the desktop has no GlobalShortcuts portal", 1 },
                           { "the user declined the shortcuts", 2 },
                           { "the user declined the shortcuts", 2 },
                           { nullptr, 2 },
                           { "the user declined the shortcuts", 3 } };
    for (const Step &step : steps) {
        // A null error lets the registration succeed.
        mHotKeys.refusal = step.refusal
            ? platform::Error::make(platform::kCaptureErrorDomain, platform::kCaptureUnavailable, QString::fromUtf8(step.refusal))
            : platform::Error();
        ASSERT_TRUE(callHelper(KLHelperOperations::kStartHandlingHotKeys, hotKeys));
        // The alert follows the answer, so counting straight after the call could miss it.
        ASSERT_TRUE(testsupport::waitForPostedAlerts());
        // Counted by text, because the recorder may also hold alerts about other things.
        const qsizetype alerts = std::count_if(recorder->alerts.cbegin(), recorder->alerts.cend(), [](const KLAlertRequest &alert) {
            return alert.messageText == QStringLiteral("Some of the hot keys could not be enabled!");
        });
        EXPECT_EQ(alerts, step.alertsAfter) << (step.refusal ? step.refusal : "held");
    }
}

// A hot key with the main application linked: the helper starts the capture
// itself and asks nothing first; what crosses the link, counted in both
// directions, is the announcement before the capture and its result.
TEST_F(HelperDelegate, AHotKeyCaptureIsTwoLinkMessagesItsAnnouncementAndItsResult)
{
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    mDelegate->hotKeys().setAppEnabled(true);
    // Created after the launch call and the enabling, so that their messages are not among those
    // counted.
    platform::LinkTrafficLog traffic;
    mDelegate->hotKeys().handleAction(4); // the window
    // Without a screen grabber here the capture ends as cancelled; with one it is ended by hand.
    if (mDelegate->captures().captureMode()) {
        EXPECT_EQ(mDelegate->captures().captureMode(), KLCaptureKind::Window);
        // The pending process is left first and the result reported after it, which gives the link
        // its second message on a machine where the capture can really start.
        mDelegate->captureController().exitPendingCaptureProcess();
        mDelegate->captures().captureDidEndWithInfo(captureOf("window"), {});
    }
    // Waits for at least two messages and then asks for exactly two, so an extra question that
    // crossed the link by then fails the case.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return traffic.requests().size() >= 2; }));
    const QStringList sent = traffic.operations();
    ASSERT_EQ(sent.size(), 2) << qPrintable(sent.join(u' '));
    EXPECT_EQ(sent.first(), Ops::kCaptureWillBegin);
    // Which of the two comes last depends on whether this machine can grab a window; both count as
    // the capture's outcome.
    EXPECT_TRUE(sent.last() == Ops::kCaptureDidEndWithInfo || sent.last() == Ops::kCaptureDidCancelled) << qPrintable(sent.last());
    const QVariantList announced = main.owner().callsOf(Ops::kCaptureWillBegin).first().arguments;
    ASSERT_EQ(announced.size(), 3);
    EXPECT_EQ(announced.at(0).toLongLong(), captureId(KLCaptureKind::Window));
    EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
}

// What keeps a press from acting is known here: the main application tells
// its tutorial mode and its external-device recording as they change, and
// switches this program's interface off during its modal sessions.
TEST_F(HelperDelegate, APressActsOrNotAsTheMainApplicationToldWithoutAskingIt)
{
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    mDelegate->hotKeys().setAppEnabled(true);
    // Wraps the call so that a failure names the operation, and lets the table below describe each
    // state in one line.
    const auto toldHelper = [&](const QString &operation, const QVariantList &arguments = {}) {
        ASSERT_TRUE(callHelper(operation, arguments)) << qPrintable(operation);
    };
    const auto toldApplication = [&](bool enabled) {
        // Addressed to another object on the same connection, not to the helper's root. mToHelper
        // is set because the launch call above went through callHelper.
        ASSERT_TRUE(mToHelper->proxyForObject(kAppInstanceObjectName).call(QStringLiteral("setEnabled:"), { enabled }));
    };
    // A state is entered and left again within its round, so that a press refused in the next
    // round is refused for that round's state alone.
    struct Case
    {
        const char *state;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const QList<Case> cases {
        { "a tutorial in the main application", [&] { toldHelper(KLHelperOperations::kTutorialModeDidChange, { true }); },
          [&] { toldHelper(KLHelperOperations::kTutorialModeDidChange, { false }); } },
        { "its external-device recording", [&] { toldHelper(KLHelperOperations::kExternalDeviceRecordingDidBegin); },
          [&] { toldHelper(KLHelperOperations::kExternalDeviceRecordingDidEnd); } },
        { "its modal session", [&] { toldApplication(false); }, [&] { toldApplication(true); } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        // Started after the state is entered and read before it is left, so the calls that change
        // the state are not counted as caused by the press.
        platform::LinkTrafficLog refused;
        mDelegate->hotKeys().handleAction(1); // the full screen
        EXPECT_TRUE(refused.requests().isEmpty()) << qPrintable(refused.operations().join(u' '));
        EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
        c.leave();
        // The fake main application lives through all rounds and its calls add up, so the wait
        // below compares with the count from before this press instead of with a fixed number.
        const qsizetype cancels = main.owner().callsOf(Ops::kCaptureDidCancelled).size();
        platform::LinkTrafficLog acted;
        mDelegate->hotKeys().handleAction(1);
        // The same press must now act, which shows that the state was what held it back. Messages
        // are there without a wait, as the announcement goes out within the press.
        ASSERT_FALSE(acted.requests().isEmpty());
        EXPECT_EQ(acted.operations().first(), Ops::kCaptureWillBegin);
        if (mDelegate->captures().captureMode()) {
            mDelegate->captureController().exitPendingCaptureProcess();
            mDelegate->captures().captureDidCancelled();
        }
        // Both ways end in a cancel: reported by hand if a capture is under way, or by the helper
        // itself if none could start. Waiting for it keeps the message out of the next round's
        // log.
        ASSERT_TRUE(testsupport::processEventsUntil([&] { return main.owner().callsOf(Ops::kCaptureDidCancelled).size() > cancels; }));
    }
}

// A later start of the helper hands its command over the link: it is
// answered at once, and the capture starts as its hot key's would.
TEST_F(HelperDelegate, ACommandHandedOverIsAnsweredAtOnceAndActsAsItsHotKey)
{
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // A null error means that the running helper accepted the command. It says nothing about the
    // capture, which has not begun at this point.
    ASSERT_TRUE(KLRunningHelper::handOverCommand({ QStringLiteral("--capture"), QStringLiteral("window") }).isNull());
    // No events have been run since the answer, so the mode is still empty; the capture starts
    // from the event loop in the wait that follows.
    EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !main.owner().callsOf(Ops::kCaptureWillBegin).isEmpty(); }));
    EXPECT_EQ(main.owner().callsOf(Ops::kCaptureWillBegin).first().arguments.value(0).toLongLong(), captureId(KLCaptureKind::Window));
    if (mDelegate->captures().captureMode()) {
        mDelegate->captureController().exitPendingCaptureProcess();
        mDelegate->captures().captureDidCancelled();
    }

    // Arguments of no command are refused there too, and start nothing.
    for (const QStringList &arguments : { QStringList {}, QStringList { QStringLiteral("--capture"), QStringLiteral("desk") },
                                          QStringList { QStringLiteral("--stop-recording"), QStringLiteral("now") } }) {
        // The three lists are no argument at all, a capture of an unknown target, and a valid
        // command with one word too many. Each must give the same error, so a command with extra
        // words is not accepted for its first part.
        const platform::Error refused = KLRunningHelper::handOverCommand(arguments);
        EXPECT_TRUE(platform::isLinkError(refused, platform::LinkErrorCode::BadArguments)) << qPrintable(arguments.join(u' '));
    }
    EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
}

// Requests from the other program are outside input: a kind they do not
// name is refused before anything starts.
TEST_F(HelperDelegate, RefusesRequestsOfNoKind)
{
    for (const QVariantList &arguments : { QVariantList { qint64(4), QVariant() }, QVariantList { qint64(8), QVariant() },
                                           QVariantList { qint64(0), QVariantMap {} } }) {
        EXPECT_FALSE(callHelper(KLHelperOperations::kStartCapture, arguments).ok()) << arguments.first().toLongLong();
        // Checked after each request, so a capture that was begun before its kind was refused
        // would show here.
        EXPECT_EQ(mDelegate->captures().captureMode(), std::nullopt);
    }
    EXPECT_FALSE(callHelper(KLHelperOperations::kStartRecording, { qint64(6), QVariant() }).ok());
    EXPECT_EQ(mDelegate->recordings().recording().state(), KLRecordingState::Idle);
}

// The same helper, but with a recorder. Its factory hands out recorders that all write to
// mRecorder, so the counts carry on from one recording to the next unless a case resets them.
class HelperRecording : public HelperDelegate
{
protected:
    KLRecorderFactory recorderFactory() override
    {
        // Runs when a recording is started, not when the fixture is set up, which only stores it.
        // The recorder keeps a reference to mRecorder and so must not outlive its use by the
        // fixture.
        return [this](KLRecordKind kind, KLVideoDelegate &) {
            mRecorder.made.append(kind);
            return std::make_unique<FakeRecorder>(mRecorder);
        };
    }
    // Masks out the two recording bits. Comparing the result for equality also fails if both are
    // set together or if one is left behind.
    qint64 recordingBits() const
    {
        return KLAppStatus::appStatus().getAppStatus() & (KLAppStatus::Recording | KLAppStatus::PrepareRecording);
    }

    FakeRecorder::Calls mRecorder;
    // Installed while the fixture is constructed, hence before SetUp builds the delegate, so
    // alerts from the launch are recorded too.
    std::shared_ptr<testsupport::AlertRecorder> mAlerts = testsupport::AlertRecorder::install();
};

TEST_F(HelperRecording, ARecordingMovesThroughItsStatesAndRefusesTheRest)
{
    using State = KLRecordingState;
    // A reference to the live state machine, so each later read shows the current state.
    const KLRecordingStateMachine &recording = mDelegate->recordings().recording();
    ASSERT_TRUE(callHelper(KLHelperOperations::kStartRecording, { qint64(9), QVariant() }).ok());
    EXPECT_EQ(recording.state(), State::Preparing);
    EXPECT_EQ(recordingBits(), KLAppStatus::PrepareRecording);
    // Neither a pause nor a second recording has a place while it prepares.
    mDelegate->recordings().pauseRecording();
    // Refused before the factory is asked: made still lists just the area recording.
    mDelegate->startRecordingIntoLibrary(KLRecordKind::WholeScreen);
    EXPECT_EQ(mRecorder.made, QList<KLRecordKind> { KLRecordKind::Area });
    EXPECT_EQ(mRecorder.pauses, 0);
    ASSERT_TRUE(mRecorder.prepared);
    mRecorder.prepared(true, false);

    // The recorder's report of its beginning comes after the successful preparation, and it is
    // what the checks for the Recording state follow.
    mDelegate->recordings().recordingDidBegin();
    EXPECT_EQ(recording.state(), State::Recording);
    EXPECT_EQ(recordingBits(), KLAppStatus::Recording);
    // Both calls are answered without error, but the second finds the recording paused and does
    // not reach the recorder. The count of 1 is what shows it.
    for (const QString &operation : { KLHelperOperations::kPauseRecording, KLHelperOperations::kPauseRecording })
        ASSERT_TRUE(callHelper(operation).ok());
    EXPECT_EQ(mRecorder.pauses, 1) << "a second pause is refused";
    // The fallback is the opposite of the expected value, here 0 against 1 and after the resume 1
    // against 0, so a call that fails cannot pass for the right answer.
    EXPECT_EQ(callHelper(KLHelperOperations::kRecordingState).valueOr(qint64(0)).toLongLong(), 1);
    ASSERT_TRUE(callHelper(KLHelperOperations::kResumeRecording).ok());
    EXPECT_EQ(mRecorder.resumes, 1);
    EXPECT_EQ(callHelper(KLHelperOperations::kRecordingState).valueOr(qint64(1)).toLongLong(), 0);

    mDelegate->recordings().stopAndSaveRecording();
    // The second stop comes while the first is still being carried out and must not reach the
    // recorder, so stops stays at 1.
    mDelegate->recordings().stopAndSaveRecording();
    EXPECT_EQ(mRecorder.stops, 1);
    EXPECT_EQ(recording.state(), State::Stopping);
    // A resume has no place while stopping either; the count stays at 1 from the earlier resume.
    mDelegate->recordings().resumeRecording();
    EXPECT_EQ(mRecorder.resumes, 1);

    // The recorder's report of its end, not the request to stop, brings the state back to Idle and
    // clears the status bits.
    mDelegate->recordings().recordingDidEndWithInfo(KLRecordingResult {});
    EXPECT_EQ(recording.state(), State::Idle);
    EXPECT_EQ(recordingBits(), 0);
    mDelegate->recordings().recordingDidBegin();
    EXPECT_EQ(recording.state(), State::Idle) << "a recorder's late report is refused";

    // A refused preparation ends it; a failure leaves it failed until the next request.
    mDelegate->startRecordingIntoLibrary(KLRecordKind::WholeScreen);
    // This is the completion of the recorder just made, which replaced the one kept before.
    // Refusal leads to Idle, so the next request can start straight away.
    mRecorder.prepared(false, false);
    EXPECT_EQ(recording.state(), State::Idle);
    mDelegate->startRecordingIntoLibrary(KLRecordKind::WholeScreen);
    // The error arrives while the recording is still preparing. The state becomes Failed, and the
    // status bits must be cleared all the same.
    mDelegate->recordings().recordingDidEndwithError({ { QStringLiteral("MovieError"), qint64(-1) } });
    EXPECT_EQ(recording.state(), State::Failed);
    EXPECT_EQ(recordingBits(), 0);
}

// The commands of the command line keep the hot keys' conditions: no
// recording starts while one is prepared or runs, and the stop stops it.
TEST_F(HelperRecording, RecordingCommandsKeepTheirHotKeysConditions)
{
    mDelegate->hotKeys().setAppEnabled(true);
    mDelegate->commands().perform(KLHotKeyActions::kFullscreenRecording);
    EXPECT_EQ(mRecorder.made, QList<KLRecordKind> { KLRecordKind::WholeScreen });
    EXPECT_EQ(mDelegate->recordings().recording().state(), KLRecordingState::Preparing);
    // Dropped while the first recording prepares, as the later fullscreen command is while it
    // runs. One check of made covers both: its size would be 2 or 3 if either had got through.
    mDelegate->commands().perform(KLHotKeyActions::kSelectionRecording);
    ASSERT_TRUE(mRecorder.prepared);
    mRecorder.prepared(true, false);
    mDelegate->recordings().recordingDidBegin();
    mDelegate->commands().perform(KLHotKeyActions::kFullscreenRecording);
    EXPECT_EQ(mRecorder.made.size(), 1) << "a second recording has no place while one is prepared or runs";
    mDelegate->commands().perform(KLHotKeyActions::kStopVideoRecording);
    EXPECT_EQ(mRecorder.stops, 1);
    EXPECT_EQ(mDelegate->recordings().recording().state(), KLRecordingState::Stopping);
}

TEST_F(HelperDelegate, AHandOverLeavesTheHelperSavingWithTheLibrarysNames)
{
    FakeMainApplication main;
    main.owner().answers.insert(Ops::kStatusMenuRequired, true);
    // The names are the keys of the map. QVariantMap keeps its keys sorted, so the stored list can
    // be compared in a fixed order: Shot, then Shot2.
    main.owner().answers.insert(Ops::kDocumentNameList,
                                QVariantMap { { QStringLiteral("Shot"), true }, { QStringLiteral("Shot2"), true } });
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // Taken after the launch, because the fixture's own start has already made savers. What
    // matters is the one added by the hand-over.
    const int saversBefore = mSaversMade;
    const QKeySequence quitKey(QStringLiteral("Ctrl+Q"));
    // Set after the launch call, so the helper has to notice the key at the hand-over, take it off
    // and remember it for the next launch.
    mDelegate->statusMenu().menus().quitItem->setShortcut(quitKey);

    ASSERT_TRUE(callHelper(KLHelperOperations::kParentAppWillTerminate));
    EXPECT_FALSE(mDelegate->link().isMainAppLaunched());
    EXPECT_EQ(KLAppServices::appServices().serviceObjectForKey(kProxyService), nullptr);
    EXPECT_EQ(mSaversMade, saversBefore + 1);
    EXPECT_NE(mDelegate->saveHandler(), nullptr);
    // The main application is leaving, so its names must already be in the defaults when the call
    // returns.
    EXPECT_EQ(KLUserDefaults::objectForKey(QStringLiteral("SavedDocumentsNameList")).toStringList(),
              (QStringList { QStringLiteral("Shot"), QStringLiteral("Shot2") }));
    EXPECT_TRUE(mDelegate->statusMenu().menus().quitItem->shortcut().isEmpty());
    EXPECT_EQ(mTerminations, 0) << "a hand-over keeps the helper running";

    // The next launch gives the quit item its key back.
    mToHelper.reset();
    // The old connection was dropped, so this call looks the helper up again and counts as a new
    // start of the main application.
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    EXPECT_EQ(mDelegate->statusMenu().menus().quitItem->shortcut(), quitKey);
}

TEST_F(HelperDelegate, TheMainApplicationsEndWithoutAHandOverEndsTheHelperButNotItsQueue)
{
    KLUserDefaults::setInteger(1, QStringLiteral("ShowKelvanoAfterCapture"));
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    // Makes the far end answer a capture with an error, so that a result which still reached it
    // would not be taken as delivered.
    main.owner().hooks.insert(Ops::kCaptureDidEndWithInfo, [](const QVariantList &) {
        return platform::Result<QVariant>(
            platform::Error::make(QStringLiteral("KLLinkErrorDomain"), 6, QStringLiteral("gone")));
    });
    main.quit();
    // The replaced terminator raises the count and the process goes on, which lets the case look
    // at the helper after its supposed end.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return mTerminations > 0; }))
        << "the death of the main application's connection ends the helper";
    // A capture that ends now waits on disk for the next start.
    mDelegate->captures().captureDidEndWithInfo(captureOf("after"), {});
    // The result is kept as one entry in the queue, whose file lies in the fixture's directory.
    EXPECT_EQ(mDelegate->link().pendingActions().entries().size(), 1);
}

// "Keep Pixmosa Helper running" holds when the main application dies too:
// the helper keeps its hot keys, takes the tray back and saves captures itself.
TEST_F(HelperDelegate, TheMainApplicationsDeathKeepsTheHelperRunningWhenSetSo)
{
    // With this at 1 the same loss of the connection must not lead to the terminator.
    KLUserDefaults::setInteger(1, QStringLiteral("RunHelperAfterKelvanoQuit"));
    KLUserDefaults::setObject(QStringList { QStringLiteral("Shot") }, QStringLiteral("SavedDocumentsNameList"));
    FakeMainApplication main;
    ASSERT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
    const int saversBefore = mSaversMade;

    main.quit();
    // Waits for the link to notice the loss, since no termination is expected here that could be
    // awaited instead.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return !mDelegate->link().isMainAppLaunched(); }));
    EXPECT_EQ(mHotKeys.held, QList<int> { 2 });
    EXPECT_NE(mDelegate->hotKeys().handler(), nullptr);
    EXPECT_EQ(mSaversMade, saversBefore + 1);
    // One more pass over the event loop gives a termination that was posted late the chance to
    // show before the count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(mTerminations, 0);

    // The next start links again.
    mToHelper.reset();
    EXPECT_TRUE(callHelper(QStringLiteral("parentAppDidLaunch")));
}

TEST_F(HelperDelegate, ServesOnlyItsListedOperations)
{
    EXPECT_TRUE(callHelper(KLHelperOperations::kGetAppStatus));
    // The operation has the form of a real method call, but names are looked up in a fixed list,
    // so it is answered with an error and nothing is invoked.
    const auto unknown = callHelper(QStringLiteral("performSelector:"), { QStringLiteral("terminate:") });
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().code(), qint64(platform::LinkErrorCode::UnknownOperation));
    // A notification of another name is not passed on.
    int heard = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("KLHotKeyRegisterFailNotification"), [&heard](const platform::Notification &) { ++heard; });
    // The call itself succeeds although the name is not passed on, so the observer's count is the
    // evidence and not the answer.
    ASSERT_TRUE(callHelper(KLHelperOperations::kDidReceiveInterAppNotification,
                           { QVariantMap { { QStringLiteral("name"), QStringLiteral("KLHotKeyRegisterFailNotification") } } }));
    EXPECT_EQ(heard, 0);
    // The package location is written only when it differs.
    ASSERT_TRUE(callHelper(KLHelperOperations::kChangePackageLocation, { QStringLiteral("/libraries/A") }));
    // The key is matched character by character, its trailing space included; reading it under any
    // other spelling would find a different entry.
    EXPECT_EQ(KLUserDefaults::stringForKey(QStringLiteral("PackageLoaction ")), QStringLiteral("/libraries/A"));
}

// The main application's cancel is answered at once; the question comes up
// after it, and the recording goes on or ends as the user answers.
TEST_F(HelperRecording, ACancelIsAnsweredAtOnceAndAskedAfter)
{
    // Both answers run on the same helper, so each round has to end in Idle or the next start
    // would be refused.
    for (const bool confirm : { false, true }) {
        SCOPED_TRACE(confirm);
        ASSERT_TRUE(callHelper(KLHelperOperations::kStartRecording, { qint64(9), QVariant() }).ok());
        ASSERT_TRUE(mRecorder.prepared);
        mRecorder.prepared(true, false);
        mDelegate->recordings().recordingDidBegin();
        // Clears the counts in place, so the recorder's reference stays valid. The stored
        // completion goes as well, which means that the check in the next round can pass only with
        // a new one.
        mRecorder = {};

        ASSERT_TRUE(callHelper(KLHelperOperations::kCancelRecording).ok());
        EXPECT_EQ(mRecorder.pauses, 1) << "paused while the user is asked";
        QMessageBox *box = nullptr;
        // The condition assigns the box as it tests it, so box is set once the wait has succeeded.
        ASSERT_TRUE(testsupport::processEventsUntil(
            [&] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) != nullptr; }));
        EXPECT_EQ(box->text(), QStringLiteral("Cancel the recording?"));
        ASSERT_EQ(box->buttons().size(), 2);
        // A second cancel while asked asks nothing more.
        ASSERT_TRUE(callHelper(KLHelperOperations::kCancelRecording).ok());
        const QString answer = confirm ? QStringLiteral("Cancel Recording") : QStringLiteral("Continue Recording");
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer)
                button->click();
        // Waits until no modal box is left, as the answer takes effect through the box closing.
        ASSERT_TRUE(testsupport::processEventsUntil([] { return QApplication::activeModalWidget() == nullptr; }));
        // Continuing gives no cancel and one resume, which undoes the pause; confirming gives one
        // cancel and no resume.
        EXPECT_EQ(mRecorder.cancels, confirm ? 1 : 0);
        EXPECT_EQ(mRecorder.resumes, confirm ? 0 : 1);
        // The recorder ends what goes on either way.
        mDelegate->recordings().recordDidCancelled();
        EXPECT_EQ(mDelegate->recordings().recording().state(), KLRecordingState::Idle);
    }
}
