#pragma once

#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/shell/KLInterAppNotificationService.h"
#include "app/shell/KLLaunchChecks.h"
#include "app/shell/KLLaunchTriggerHandler.h"
#include "app/shell/KLQuitDecision.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Responder.h"

#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class KLAboutController;
class KLCaptureAndRecordProcessHandler;
class KLEulaController;
class KLKelvanoDBMigrateAction;
class KLLibraryLoadAction;
class KLMainWindowController;
class KLShellApplication;
class KLWebHandOverServer;

// The application delegate of the main application: the launch (checks, the
// agreement, launch stages 0 to 4, the launch triggers, menus on when every
// trigger has reported, the re-check after 80 s), the quit decision and the
// last steps before the process ends, reopening, and the files and addresses
// that reach the program from outside. Main thread only.
class KLAppController : public platform::Responder, public KLCaptureProcessDelegate
{
public:
    enum LaunchStage : quint64 {
        NotLaunched = 0,    // nothing launched
        Checked = 1,        // the launch checks passed; preparation and agreement run
        PostLaunch = 2,     // the main window exists, menus off
        LoadingLibrary = 3, // library packages opened from outside are no longer taken
        Launched = 4,       // the launch is complete
    };

    // Ends the process at once with a status, without the quit path.
    using ExitHandler = std::function<void(int status)>;
    using URLOpener = std::function<void(const QUrl &url)>;
    // Loads the library and calls its argument once it has loaded.
    using LibraryLoader = std::function<void(std::function<void()> loaded)>;

    static constexpr std::chrono::seconds kRecheckDelay { 80 };
    static constexpr std::chrono::seconds kFreshInstallWindowDelay { 1 };
    // The launch argument of a start by the helper application.
    inline static const QString kLaunchFromLiteArgument = QStringLiteral("LaunchFromLite:true");

    explicit KLAppController(KLShellApplication &application);
    ~KLAppController() override;

    // --- What tests and the program may replace -----------------------------
    void setExitHandler(ExitHandler handler) { mExit = std::move(handler); }
    void setURLOpener(URLOpener opener) { mOpenURL = std::move(opener); }
    void setLaunchChecks(KLLaunchChecks checks) { mChecks = std::move(checks); }
    void setLibraryLoader(LibraryLoader loader) { mLibraryLoader = std::move(loader); }
    // The groups of launch triggers; the bundle's list when none are set.
    void setTriggerGroups(KLLaunchTriggerHandler::Groups groups) { mTriggerGroups = std::move(groups); }
    // Told of every stage change, for tests.
    void setStageObserver(std::function<void(quint64)> observer) { mStageObserver = std::move(observer); }
    // Whether the hand-over server is started at the end of the launch.
    void setStartsHandOverServer(bool starts) { mStartsHandOverServer = starts; }

    // --- Launch -------------------------------------------------------------
    quint64 appLaunchStage() const { return mAppLaunchStage; }
    void setAppLaunchStage(quint64 stage);
    bool isAppLaunchStageCompleted() const { return mAppLaunchStage == Launched; }
    bool isFirstRun() const override;
    // While the earlier library's migration runs (at launch, before the library loads).
    bool isDBMigrationInProgress() const { return bool(mDbMigrateAction); }
    // Whether every launch trigger has reported.
    bool isLaunchCompleted() const { return mLaunchCompleted; }

    // The arguments of the command line (without the program), or of a second start.
    void applicationDidFinishLaunching(const QStringList &arguments);
    void launchAppUI(const QVariantMap &info = {});
    // The checks of a running copy of the product under its earlier name; on
    // Linux there never was such a copy, so they pass.
    bool validateAppLaunch();
    bool prepareForLaunch();
    void handlePostLaunch(const QVariantMap &info);
    // Stage 3: the library loads, then the launch triggers run.
    void loadLibrary(const QVariantMap &info);
    void validateForKelvanoApp();
    bool isRecheckScheduled() const { return mRecheckTimer.isActive(); }

    KLMainWindowController *mainWindowController() const { return mMainWindowController.get(); }
    KLEulaController *eulaController() const { return mEulaController.get(); }
    KLWebHandOverServer *handOverServer() const { return mHandOverServer.get(); }
    void setEnabledToolbar(bool enabled);

    // --- Files and addresses from outside -------------------------------------
    // Each argument in its absolute form: paths against folder, file URLs as paths.
    static QStringList normalizedArguments(const QStringList &arguments, const QString &folder);
    // Arguments of a second start: sign-in addresses go to the URL-scheme
    // service, the rest are opened as files; the program comes forward.
    void openArguments(const QStringList &arguments);
    void openFiles(const QStringList &paths);
    bool applicationShouldHandleReopen();
    void importPaths(const QStringList &paths) override;
    void handlePendingImports();
    QStringList pendingImports() const { return mTempImportArray; }

    // --- What the link to the helper asks ---------------------------------------
    QWidget *mainWindow() const override;
    void showKelvano() override;
    void manualUpdate() override;
    bool canCheckForUpdates() const override;
    void showAboutWindow() override;
    void terminateApplication(bool external) override;
    void restartApplication() override;
    bool isActive() const override;
    void openActiveBrowserURL() override;
    void captureURLFromActiveBrowser() override;
    bool canCaptureURLFromActiveBrowser() const override;

    // --- Quitting -------------------------------------------------------------
    KLQuitDecision::Outcome applicationShouldTerminate();
    void saveDatABeforeTermination();
    void applicationWillTerminate();
    // The keep-helper question, a sheet on the main window.
    void showHelperWarning();
    void helperWarningConfirmation(bool quitHelper);

private:
    static std::shared_ptr<KLCaptureAndRecordProcessHandler> captureProcessHandler();
    void launchCompleted();
    void continueAfterAgreement(bool agreed, const QVariantMap &info);
    void libraryDidLoad(const QVariantMap &info);
    void launchServer();
    void urlSchemeDidActivateApp(const platform::Notification &notification);
    void exitNow();

    KLShellApplication &mApplication;
    quint64 mAppLaunchStage = NotLaunched;
    bool mLaunchCompleted = false;
    // Whether the launch's migration made a new package the library.
    bool mLibraryMigrated = false;
    bool mTerminated = false;
    ExitHandler mExit;
    URLOpener mOpenURL;
    KLLaunchChecks mChecks;
    LibraryLoader mLibraryLoader;
    std::optional<KLLaunchTriggerHandler::Groups> mTriggerGroups;
    std::function<void(quint64)> mStageObserver;
    bool mStartsHandOverServer = true;

    std::unique_ptr<KLEulaController> mEulaController;
    std::unique_ptr<KLAboutController> mAboutController;
    std::shared_ptr<KLMainWindowController> mMainWindowController;
    std::unique_ptr<KLLibraryLoadAction> mLibraryLoadAction;
    std::unique_ptr<KLKelvanoDBMigrateAction> mDbMigrateAction;
    std::unique_ptr<KLWebHandOverServer> mHandOverServer;
    // The addresses of the program's URL schemes, listed in the registry for the launch.
    std::shared_ptr<KLInterAppNotificationService> mInterAppNotifications = std::make_shared<KLInterAppNotificationService>();
    QStringList mTempImportArray;
    QTimer mRecheckTimer;
    platform::ObserverToken mURLSchemeObserver;
};
