/*
 * Runs the application controller through whole launches and checks the order of its stages, the
 * reasons for which it stops early and what it does with files and addresses handed to it. The
 * Launch helper replaces the outside effects (exiting, opening addresses, measuring free space)
 * with recorders or fixed answers, so a refused launch can be examined in the same process.
 * Starting is partly immediate and partly driven by the event loop: tests check the first part
 * right after launchAppUI() and wait for the rest. A trigger that reports only when told to lets a
 * test look at the time between the last stage and completion.
 */
#include "app/shell/KLAppController.h"

#include "ShellTestSupport.h"

#include "app/import/KLQueuedImports.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/shell/KLEulaController.h"
#include "app/shell/KLInterAppNotificationService.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLaunchType.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The controller is given the trigger's registered name, not an object, so the test reaches the
// completions through this list. It outlives a test; those that wait on it or launch fully clear
// it first.
QList<KLLaunchTriggerInterface::Completion> &heldCompletions()
{
    static QList<KLLaunchTriggerInterface::Completion> held;
    return held;
}

// Reports when the test lets it, and notes the stage it was started in.
class LateLaunchTrigger : public KLLaunchTriggerInterface
{
public:
    void didTriggerAppLaunchWithInfo(const QVariantMap &, Completion completion) override
    {
        // Storing the completion instead of calling it keeps the launch unfinished until a test
        // calls it.
        heldCompletions() << completion;
    }
    bool shouldDisableToolbar() const override { return true; }
};
PLATFORM_REGISTER_CLASS(KLLaunchTriggerInterface, LateLaunchTrigger, "TestLateLaunchTrigger");

// 2 to the power of 40 bytes, one tebibyte: far above the 50 MB the launch asks for.
constexpr qint64 kPlenty = qint64(1) << 40;

// A new launch: a controller with room on every volume, no hand-over server,
// and the late trigger.
struct Launch
{
    // Declared before the controller, which takes it in its constructor and is destroyed first.
    FakeShellApplication application;
    KLAppController controller { application };
    QList<int> exits;
    QList<quint64> stages;
    QList<QUrl> openedURLs;

    explicit Launch(qint64 freeSpace = kPlenty)
    {
        // The status is shared by all launches in the process, so what an earlier one left is
        // cleared here. The handlers below capture this; a Launch must therefore stay where it was
        // built.
        KLAppStatus::appStatus().resetForTesting();
        controller.setExitHandler([this](int status) { exits << status; });
        controller.setURLOpener([this](const QUrl &url) { openedURLs << url; });
        controller.setLaunchChecks(KLLaunchChecks([freeSpace](const QString &) { return freeSpace; }));
        controller.setStartsHandOverServer(false);
        controller.setTriggerGroups({ { QStringLiteral("TestLateLaunchTrigger") }, { QStringLiteral("KLHelperLaunchTask") } });
        controller.setStageObserver([this](quint64 stage) { stages << stage; });
    }
};

// Marks the running version as already used, so that launchAppUI() goes past the agreement. Call
// it before launching; without it the launch stops at the agreement in stage 1. A null result from
// setObject means that it succeeded.
void recordLaunchOfThisVersion()
{
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults()
                    .setObject(KLAppInfo::applicationBundleVersionString(), kLastActiveVersionKey)
                    .isNull());
}

} // namespace

TEST(KLAppController, TheStagesRunInOrderAndMenusComeOnOnlyWhenEveryTriggerHasReported)
{
    recordLaunchOfThisVersion();
    heldCompletions().clear();
    Launch launch;
    launch.controller.launchAppUI();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return launch.controller.appLaunchStage() == KLAppController::Launched; }));
    EXPECT_EQ(launch.stages, (QList<quint64> { 1, 2, 3, 4 }));
    EXPECT_EQ(launch.controller.eulaController(), nullptr);
    ASSERT_NE(launch.controller.mainWindowController(), nullptr);
    EXPECT_TRUE(launch.controller.mainWindowController()->mainWindow()->isVisible());
    EXPECT_TRUE(launch.controller.mainWindowController()->isLibraryLoaded());
    EXPECT_TRUE(QFileInfo::exists(KLDatabaseBuilder::databaseFilePath(KLAppInfo::defaultPackageLocation())));
    EXPECT_TRUE(launch.controller.isRecheckScheduled());

    // The late trigger holds the launch's completion back.
    ASSERT_TRUE(testsupport::processEventsUntil([] { return !heldCompletions().isEmpty(); }));
    // One more round of events gives a completion that comes too early the chance to show itself
    // before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(launch.application.menuEnabled());
    EXPECT_FALSE(launch.controller.isLaunchCompleted());

    // Takes the first held completion and calls it, which is the report the launch was waiting
    // for.
    heldCompletions().first()();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return launch.controller.isLaunchCompleted(); }));
    EXPECT_TRUE(launch.application.menuEnabled());
    EXPECT_EQ(launch.application.toolbarRequests.last(), true);
    EXPECT_FALSE(KLUserDefaults::boolForKey(QStringLiteral("LaunchFromLite")));
    EXPECT_TRUE(launch.exits.isEmpty());
}

TEST(KLAppController, AFreshInstallationShowsTheAgreementThenTheGetStartedPageAndTheMainWindow)
{
    heldCompletions().clear();
    Launch launch;
    launch.controller.launchAppUI();
    ASSERT_NE(launch.controller.eulaController(), nullptr);
    EXPECT_TRUE(launch.controller.eulaController()->isULAVisible());
    // The agreement appears within launchAppUI(), and the launch rests in stage 1 until a button
    // is clicked.
    EXPECT_EQ(launch.stages, (QList<quint64> { 1 }));

    launch.controller.eulaController()->window()->findChild<QPushButton *>(QStringLiteral("agree"))->click();
    EXPECT_EQ(launch.openedURLs, (QList<QUrl> { KLValue::getThankyouPageURLforFreshInstall() }));
    // The click itself brings the launch to Checked; the later stages need the event loop.
    EXPECT_EQ(launch.controller.appLaunchStage(), KLAppController::Checked);
    // Compared with >= because a single wait may carry the launch past PostLaunch.
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return launch.controller.appLaunchStage() >= KLAppController::PostLaunch; }));
    EXPECT_EQ(launch.controller.eulaController(), nullptr);
    // The running version is recorded only once the user has agreed.
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().objectForKey(kLastActiveVersionKey).toString(),
              KLAppInfo::applicationBundleVersionString());
}

TEST(KLAppController, ADeclinedAgreementEndsTheProcessBeforeTheMainWindow)
{
    Launch launch;
    launch.controller.launchAppUI();
    ASSERT_NE(launch.controller.eulaController(), nullptr);
    launch.controller.eulaController()->window()->findChild<QPushButton *>(QStringLiteral("decline"))->click();
    // The exit handler records the status and returns, so the code after the exit request still
    // runs here and must not create the main window.
    EXPECT_EQ(launch.exits, (QList<int> { 0 }));
    EXPECT_EQ(launch.controller.mainWindowController(), nullptr);
    // With no version recorded, the agreement is shown again at the next start.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(kLastActiveVersionKey).isValid());
}

TEST(KLAppController, LowFreeSpaceRefusesToStartWithAClearMessage)
{
    recordLaunchOfThisVersion();
    const auto alerts = AlertRecorder::install();
    // 40 * 1024 * 1024 is 41,943,040 bytes, less than 50 MB whether a megabyte is counted as
    // 1,000,000 or 1,048,576 bytes.
    Launch launch(40 * 1024 * 1024);
    launch.controller.launchAppUI();
    EXPECT_EQ(launch.exits, (QList<int> { 0 }));
    EXPECT_EQ(launch.stages, (QList<quint64> { 1 }));
    EXPECT_EQ(launch.controller.mainWindowController(), nullptr);
    ASSERT_EQ(alerts->alerts.size(), 1);
    EXPECT_EQ(alerts->alerts.first().messageText, QStringLiteral("Pixmosa needs more free disk space"));
    EXPECT_TRUE(alerts->alerts.first().informativeText.contains(QStringLiteral("at least 50 MB of free space")));
    // Takes the recorder out of the shared place, so later tests do not send their alerts to it.
    KLAlertPresenter::setSharedPresenter(nullptr);
}

TEST(KLAppController, FilesFromOutsideWaitForTheLibraryAndLibrariesAreTakenOnlyBeforeItLoads)
{
    recordLaunchOfThisVersion();
    heldCompletions().clear();
    Launch launch;
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("Other.libPixmosa"));
    // The folder must exist: as the missing library below shows, a path that is no folder does not
    // change the package location.
    ASSERT_TRUE(QDir().mkpath(library));
    // A library that is no folder is not taken.
    launch.controller.openFiles({ folder.filePath(QStringLiteral("Missing.libPixmosa")) });
    EXPECT_NE(KLAppInfo::packageLocation(), folder.filePath(QStringLiteral("Missing.libPixmosa")));
    launch.controller.openFiles({ QStringLiteral("/a/one.png"), KLAppController::kLaunchFromLiteArgument });
    // The launch argument given above sets a flag and is not queued. A file whose name merely
    // contains similar text is still a file, so both pictures end up pending, in the order they
    // came.
    launch.controller.openFiles({ QStringLiteral("/b/LaunchFromLite:true.png"), library });
    EXPECT_EQ(launch.controller.pendingImports(),
              (QStringList { QStringLiteral("/a/one.png"), QStringLiteral("/b/LaunchFromLite:true.png") }));
    EXPECT_TRUE(KLUserDefaults::boolForKey(QStringLiteral("LaunchFromLite")));
    EXPECT_EQ(KLAppInfo::packageLocation(), library);

    // Back to the default, so that taking the library after the launch would be seen as a change
    // of location.
    KLAppInfo::updatePackageLocation(KLAppInfo::defaultPackageLocation());
    launch.controller.launchAppUI();
    ASSERT_TRUE(testsupport::processEventsUntil([&] { return launch.controller.appLaunchStage() == KLAppController::Launched; }));
    EXPECT_TRUE(launch.controller.pendingImports().isEmpty());
    launch.controller.openFiles({ library });
    EXPECT_EQ(KLAppInfo::packageLocation(), KLAppInfo::defaultPackageLocation());
    // The files handed over are imported (and refused) before the library goes.
    const KLQueuedImports &imports = launch.application.imports;
    EXPECT_TRUE(testsupport::processEventsUntil([&] { return !imports.isImporting() && imports.waitingCount() == 0; }));
}

TEST(KLAppController, ArgumentsAreMadeAbsoluteAndSignInAddressesKeptAsTheyAre)
{
    const QString tumblr = QStringLiteral("pixmosatumblr://oauth?token=1");
    // Relative paths are resolved against the given folder: "../b/c.png" from /home/u/Pictures
    // becomes /home/u/b/c.png. A file address turns into a plain path with %20 decoded to a space.
    // The sign-in address and the launch argument pass unchanged, since resolving them as paths
    // would destroy them.
    EXPECT_EQ(KLAppController::normalizedArguments(
                  { QStringLiteral("shot.png"), QStringLiteral("../b/c.png"), QStringLiteral("file:///x/y%20z.png"), tumblr,
                    KLAppController::kLaunchFromLiteArgument },
                  QStringLiteral("/home/u/Pictures")),
              (QStringList { QStringLiteral("/home/u/Pictures/shot.png"), QStringLiteral("/home/u/b/c.png"),
                             QStringLiteral("/x/y z.png"), tumblr, KLAppController::kLaunchFromLiteArgument }));
}

TEST(KLAppController, ASecondStartsAddressesArePostedByTheirSchemeAndItsFilesOpened)
{
    Launch launch;
    QStringList posted;
    const platform::ObserverToken observer = platform::NotificationCenter::defaultCenter().addObserver(
        kTumblrAuthNotification, [&](const platform::Notification &notification) {
            posted << notification.userInfo.value(kURLSchemeEventURLKey).toString();
        });
    const QString address = QStringLiteral("pixmosatumblr://callback?oauth_verifier=v");
    launch.controller.openArguments({ address, QStringLiteral("/a/b.png"), QStringLiteral("unknownscheme://x") });
    // The sign-in address is held until the notification service starts, so it is not lost when it
    // arrives early. An address with an unknown scheme is treated like a file and joins the
    // pending imports.
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(launch.controller.pendingImports(),
              (QStringList { QStringLiteral("/a/b.png"), QStringLiteral("unknownscheme://x") }));
    KLAppServices::appServices().serviceForKey<KLInterAppNotificationService>(kInterAppNotificationService)->startService();
    EXPECT_EQ(posted, QStringList { address });
}

namespace {

// The preferences window as far as it is asked to open.
class OpenedPanes : public KLPreferenceSession
{
public:
    void startSessionOnPane(quint64 pane) override { panes << pane; }
    void updateUI() override {}
    void setOverrideSystemDefaultState(qint64, bool) override {}
    // Counts as running once a pane has been asked for.
    bool isSessionRunning() const override { return !panes.isEmpty(); }
    void resumeSession() override {}

    QList<quint64> panes;
};

} // namespace

// Back from a sign-in in the browser: the cloud drive's scheme opens the
// Sharing pane, where the account now shows; other schemes do not.
TEST(KLAppController, TheCloudDrivesSignInAddressOpensTheSharingPane)
{
    const struct
    {
        QString scheme;
        QList<quint64> panes;
    } cases[] = { { kDropboxURLSchemeValue, { 5 } }, { QStringLiteral("TumblrURLScheme"), {} } };
    for (const auto &c : cases) {
        // No launchAppUI() is needed: a constructed controller already reacts to the notification.
        Launch launch;
        const auto session = std::make_shared<OpenedPanes>();
        KLAppServices::appServices().registerServiceObject(session, kPreferenceUISessionService);
        platform::NotificationCenter::defaultCenter().post(kURLSchemeDidActivateAppNotification, nullptr,
                                                           { { kURLSchemeNotificationInfoKey, c.scheme } });
        EXPECT_EQ(session->panes, c.panes) << c.scheme.toStdString();
        // The services are shared, so this session is removed before the next case registers its
        // own.
        KLAppServices::appServices().unregisterService(kPreferenceUISessionService);
    }
}
