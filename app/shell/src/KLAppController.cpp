/*
 * Takes the main program from its start to its end. The launch is a chain: checks, user agreement,
 * offer of a library migration, library load and launch triggers, where a step that has to wait
 * starts the next from its completion. mAppLaunchStage records how far the chain has come, and
 * files from outside are routed by it: held at first, imported at once when the launch is through.
 * A quit is first decided, with the data saved if it may go ahead; applicationWillTerminate() then
 * stops the server and settles restart and helper.
 */
#include "app/shell/KLAppController.h"

#include "KLShellLogging.h"
#include "KLShellStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/defaults/KLLoginItemClient.h"
#include "app/mainwindow/KLMainWindowController.h"
#include "app/mainwindow/KLMainWindowKeys.h"
#include "app/migration/KLKelvanoDBMigrateAction.h"
#include "app/shell/KLAboutController.h"
#include "app/shell/KLApplicationExt.h"
#include "app/shell/KLComponentValidator.h"
#include "app/shell/KLEulaController.h"
#include "app/shell/KLImportEntry.h"
#include "app/shell/KLInterAppNotificationService.h"
#include "app/shell/KLLibraryLoadAction.h"
#include "app/shell/KLPackageController.h"
#include "app/shell/KLShellApplication.h"
#include "app/shell/KLWebHandOverServer.h"
#include "app/update/KLUpdateHandler.h"
#include "app/webcapture/KLWebBrowserAction.h"

#include "shared/analytics/KLAnalyticsManager.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/database/KLDatabaseBuilder.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/library/KLOrganizerHandler.h"
#include "shared/values/KLValue.h"

#include "shared/appservices/KLShareService.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/ProcessLauncher.h"
#include "platform/system/Workspace.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Set by openFiles() when the launch option arrives and cleared by launchCompleted(), so it still
// reads true while the launch triggers run.
const QString kLaunchFromLiteKey = QStringLiteral("LaunchFromLite");
const QString kLaunchModeKey = QStringLiteral("LaunchMode");
const QString kRunHelperAfterQuitKey = QStringLiteral("RunHelperAfterKelvanoQuit");
const QString kHelperWarningShownKey = QStringLiteral("HelperWarningMessageShown");
const QString kAppRelaunchedKey = QStringLiteral("AppRelaunched");
const QString kShowDaemonAlertKey = QStringLiteral("ShowDaemonAlert");

} // namespace

KLAppController::KLAppController(KLShellApplication &application)
    : mApplication(application), mExit([](int status) { QCoreApplication::exit(status); }), mOpenURL([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
    declareAction(QStringLiteral("aboutKelvano:"), [this](QObject *) { showAboutWindow(); });
    mRecheckTimer.setSingleShot(true);
    // A failed recheck asks through terminate(), so the quit decision applies and data can be
    // saved; the check at launch leaves through exitNow() instead.
    QObject::connect(&mRecheckTimer, &QTimer::timeout, [this] {
        if (!validateAppLaunch())
            mApplication.terminate();
    });
    mURLSchemeObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kURLSchemeDidActivateAppNotification,
        [this](const platform::Notification &notification) { urlSchemeDidActivateApp(notification); });
    KLAppServices::appServices().registerServiceObject(mInterAppNotifications, kInterAppNotificationService);
}

KLAppController::~KLAppController()
{
    KLAppServices &services = KLAppServices::appServices();
    if (mMainWindowController)
        services.unregisterService(kMainLayoutService);
    // Another object may have been registered under the key since; it is left in place.
    if (services.serviceObjectForKey(kInterAppNotificationService) == mInterAppNotifications)
        services.unregisterService(kInterAppNotificationService);
}

// --- Launch ----------------------------------------------------------------

void KLAppController::setAppLaunchStage(quint64 stage)
{
    // Other methods compare stages with <= and >=, so their values must rise in launch order, with
    // PostLaunch before LoadingLibrary and that before Launched. The value is stored before the
    // observer runs, which therefore sees the new stage.
    mAppLaunchStage = stage;
    qCInfo(lcShell).noquote() << "launch stage" << stage;
    if (mStageObserver)
        mStageObserver(stage);
}

bool KLAppController::isFirstRun() const
{
    return KLAppStatus::appStatus().launchType() == KLLaunchType::FreshInstallation;
}

void KLAppController::applicationDidFinishLaunching(const QStringList &arguments)
{
    if (KLValue::supportAppLaunchMode() && KLUserDefaults::integerForKey(kLaunchModeKey) == 1) {
        // The background start of the helper's restart; this build never offers it.
        KLUserDefaults::setInteger(0, kLaunchModeKey);
        KLUserDefaults::standardUserDefaults().setBool(true, kShowDaemonAlertKey);
        // The mode was put back to 0 above, so it holds for a single start. This start ends here,
        // with no checks, window or library.
        return;
    }
    // Has to precede the launch: a package among the arguments is then stored as the library's
    // location before the library loads, and other files wait in mTempImportArray.
    openArguments(arguments);
    launchAppUI();
}

void KLAppController::launchAppUI(const QVariantMap &info)
{
    if (KLValue::isTestBuild())
        qCInfo(lcShell).noquote() << "PixmosaTestMode App ON";
    if (!validateAppLaunch()) {
        exitNow();
        return;
    }
    setAppLaunchStage(Checked);
    // Starts nothing unless the build has usage statistics and the user consents.
    KLAnalyticsManager::sharedAnalyticsManager().startServices();
    if (!prepareForLaunch()) {
        exitNow();
        return;
    }
    // With the agreement given earlier the launch goes straight on. Otherwise this method returns
    // while the agreement window is up, and continueAfterAgreement() picks the launch up again
    // with its own copy of info.
    if (KLEulaController::didAgreeForEULA()) {
        handlePostLaunch(info);
        return;
    }
    // Held in a member because the window outlives this call, and because
    // applicationShouldHandleReopen() asks it whether the agreement is showing.
    mEulaController = std::make_unique<KLEulaController>();
    mEulaController->handleEULAWithCompletionHandler(
        [this, info](bool agreed) { continueAfterAgreement(agreed, info); });
}

void KLAppController::continueAfterAgreement(bool agreed, const QVariantMap &info)
{
    if (!agreed) {
        exitNow();
        return;
    }
    // The window goes once its button's click has been handled.
    platform::dispatchMain([this] { mEulaController.reset(); });
    // Asked here, before handlePostLaunch() updates the launch type. A launch that is no fresh
    // installation but had to ask for the agreement again skips the page and the delay.
    if (!isFirstRun()) {
        handlePostLaunch(info);
        return;
    }
    mOpenURL(KLValue::getThankyouPageURLforFreshInstall());
    // The main window follows the page after the delay. The timer holds a plain this, so the
    // controller must still exist when it fires.
    platform::dispatchAfter(kFreshInstallWindowDelay, [this, info] { handlePostLaunch(info); });
}

bool KLAppController::validateAppLaunch()
{
    return true;
}

bool KLAppController::prepareForLaunch()
{
    return mChecks.prepareForLaunch();
}

void KLAppController::handlePostLaunch(const QVariantMap &info)
{
    // From here a reopen may show the main window, while openFiles() still takes a package, as the
    // library has not begun to load.
    setAppLaunchStage(PostLaunch);
    KLAppStatus::appStatus().updateLaunchType();

    mMainWindowController = KLMainWindowController::make([this](QMenuBar *menuBar) { mApplication.fillAppMenu(menuBar); });
    mMainWindowController->showWindow(QCoreApplication::arguments());
    // Menus and toolbar stay off until launchCompleted(), so no command from them meets a library
    // that is still loading.
    mApplication.setMenuEnabled(false);
    mMainWindowController->setEnabledToolbar(false);

    KLLoginItemClient::synchronizeHelperLaunchState();
    KLComponentValidator().scanForHazardeousComponents();

    // The earlier product's library is offered before the library loads, so
    // that a migrated one is the library this launch opens.
    mDbMigrateAction = std::make_unique<KLKelvanoDBMigrateAction>(mMainWindowController->mainWindow());
    mDbMigrateAction->didTriggerAppLaunchWithInfo(info, [this, info](bool migrated) {
        mLibraryMigrated = migrated;
        // The action is still inside this completion, so it is destroyed in a later turn of the
        // main loop. Resetting it directly could free this lambda, and the info it holds, before
        // loadLibrary() has used it.
        platform::dispatchMain([this] { mDbMigrateAction.reset(); });
        // Runs whether or not a library was migrated; the launch would stop here otherwise.
        loadLibrary(info);
    });
}

void KLAppController::loadLibrary(const QVariantMap &info)
{
    setAppLaunchStage(LoadingLibrary);
    auto loaded = [this, info] { libraryDidLoad(info); };
    // A loader that has been set replaces the whole load action. It must call loaded, or the
    // launch stays at LoadingLibrary with the menus off.
    if (mLibraryLoader) {
        mLibraryLoader(loaded);
        return;
    }
    mLibraryLoadAction = std::make_unique<KLLibraryLoadAction>(mMainWindowController->mainWindow(), [] {
        // Without an organizer there is no library to take from the database.
        KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler();
        return !organizer || organizer->loadData();
    });
    mLibraryLoadAction->loadLibraryWithCompletionHandler(loaded);
}

void KLAppController::libraryDidLoad(const QVariantMap &info)
{
    // The action goes once its completion has returned.
    platform::dispatchMain([this] { mLibraryLoadAction.reset(); });
    // Files held since the start go to the import queue now that there is a library to receive
    // them.
    handlePendingImports();
    mMainWindowController->didLoadLibrary();

    // Started after the load because a handed-over image becomes a document of the library.
    if (mStartsHandOverServer)
        launchServer();
    validateForKelvanoApp();
    // Set before the triggers run: from here openFiles() imports at once and a quit saves the
    // library, although the menus wait for launchCompleted().
    setAppLaunchStage(Launched);

    auto handler = KLLaunchTriggerHandler::make();
    auto completion = [this] { launchCompleted(); };
    // Trigger groups that have been set replace the handler's own choice; both ways end in
    // launchCompleted().
    if (mTriggerGroups)
        handler->runGroups(*mTriggerGroups, info, completion);
    else
        handler->didLaunchAppWithInfo(info, completion);
}

void KLAppController::launchCompleted()
{
    KLUserDefaults::setBool(false, kLaunchFromLiteKey);
    // Must be true before the toolbar is switched on below, because the application object passes
    // on false as long as the launch has not completed.
    mLaunchCompleted = true;
    mApplication.setMenuEnabled(true);
    mApplication.setEnabledToolbar(true);
    qCInfo(lcShell).noquote() << "every launch trigger has reported; menus are on";
    if (const auto helperLink = captureProcessHandler()) {
        // The helper's copies of the library's settings follow the migrated library.
        if (mLibraryMigrated)
            helperLink->secureAcces();
        // Comes after the settings copies are renewed, so actions that had been waiting meet the
        // migrated library.
        helperLink->invokeSecondaryPendingActions();
    }
}

void KLAppController::validateForKelvanoApp()
{
    // Starting a running timer begins its delay afresh, so calling this again postpones the
    // recheck and does not add a second one.
    mRecheckTimer.start(kRecheckDelay);
}

void KLAppController::launchServer()
{
    // The window is looked up when an alert needs it, not now, so the server keeps no pointer to a
    // window that may have gone.
    mHandOverServer = std::make_unique<KLWebHandOverServer>([this] {
        return mMainWindowController ? static_cast<QWidget *>(mMainWindowController->mainWindow()) : nullptr;
    });
    mHandOverServer->launchServer();
}

void KLAppController::setEnabledToolbar(bool enabled)
{
    // A call before the main window exists is dropped and not remembered.
    if (mMainWindowController)
        mMainWindowController->setEnabledToolbar(enabled);
}

void KLAppController::exitNow()
{
    // Marks the end as already handled, so applicationWillTerminate() returns at once: nothing is
    // saved, and neither restart nor helper is dealt with.
    mTerminated = true;
    mExit(0);
}

// --- Files and addresses from outside ----------------------------------------

QStringList KLAppController::normalizedArguments(const QStringList &arguments, const QString &folder)
{
    QStringList normalized;
    for (const QString &argument : arguments) {
        // The start at login is the main window's to read, no file to open.
        if (argument == kAutostartArgument)
            continue;
        if (argument == kLaunchFromLiteArgument || KLInterAppNotificationService::isSchemeAddress(argument)) {
            normalized << argument;
            continue;
        }
        // A plain path has no scheme, so it does not count as a local file address and is used as
        // it stands.
        const QUrl url(argument);
        const QString path = url.isLocalFile() ? url.toLocalFile() : argument;
        normalized << QDir::cleanPath(QDir(folder).absoluteFilePath(path));
    }
    return normalized;
}

void KLAppController::openArguments(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments) {
        if (KLInterAppNotificationService::isSchemeAddress(argument))
            mInterAppNotifications->didTriggerURLSchemeEvent(argument);
        else
            files << argument;
    }
    if (!files.isEmpty())
        openFiles(files);
    // The sizes match when there was no scheme address, which also holds for an empty list (0 and
    // 0): starting the running program again with no arguments brings its window up. One file and
    // one address give 1 and 2, and what to show is left to the handling of the address.
    if (files.size() == arguments.size() && mAppLaunchStage >= PostLaunch)
        applicationShouldHandleReopen();
}

void KLAppController::openFiles(const QStringList &paths)
{
    QStringList imports;
    for (const QString &path : paths) {
        if (path == kLaunchFromLiteArgument) {
            // The option travels in the list with the files and has to be caught here, or it would
            // be imported as a path.
            KLUserDefaults::setBool(true, kLaunchFromLiteKey);
        } else if (QFileInfo(path).suffix() == KLAppInfo::packageExtension()) {
            // Once loading has begun the open library can no longer change, so a later package is
            // logged and dropped. An earlier one replaces the stored location, provided it is an
            // existing folder.
            if (mAppLaunchStage <= PostLaunch)
                KLPackageController::setPackagePath(path);
            else
                qCInfo(lcShell).noquote() << "a library opened once the library has loaded is not taken:" << path;
        } else {
            imports << path;
        }
    }
    if (imports.isEmpty())
        return;
    // Before that stage the paths are added to those already waiting; libraryDidLoad() sends them
    // on together.
    if (mAppLaunchStage == Launched)
        importPaths(imports);
    else
        mTempImportArray << imports;
}

bool KLAppController::applicationShouldHandleReopen()
{
    // No window is brought up while the agreement is being asked for or when the program runs as a
    // DMG launch.
    if (mChecks.isDMGLaunch() || (mEulaController && mEulaController->isULAVisible()))
        return false;
    // The status is a set of bits, so capture is tested with a mask, whatever else is under way.
    // During a capture the main window is hidden, as showing it would put it in front of what is
    // being captured.
    if (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture) {
        if (mMainWindowController)
            mMainWindowController->mainWindow()->hide();
    } else if (mMainWindowController) {
        mMainWindowController->showKelvano();
    }
    return true;
}

void KLAppController::importPaths(const QStringList &paths)
{
    KLImportEntry::importPaths(mApplication.queuedImports(), paths);
}

void KLAppController::handlePendingImports()
{
    if (mTempImportArray.isEmpty())
        return;
    // The list is emptied before the import starts, so paths added meanwhile are kept and none is
    // imported twice.
    importPaths(std::exchange(mTempImportArray, {}));
}

void KLAppController::urlSchemeDidActivateApp(const platform::Notification &notification)
{
    // Activations by other scheme values leave window and settings alone.
    if (notification.userInfo.value(kURLSchemeNotificationInfoKey).toString() != kDropboxURLSchemeValue)
        return;
    if (mMainWindowController)
        mMainWindowController->showKelvano();
    // Back from the cloud drive's sign-in: the account shows in the Sharing pane.
    KLPreferenceSession::openOnPane(KLPreferenceSession::kSharingPane);
}

// --- Quitting ----------------------------------------------------------------

KLQuitDecision::Outcome KLAppController::applicationShouldTerminate()
{
    KLQuitDecision::State state;
    state.publishing = KLAppStatus::isPublishInProgress();
    state.recording = (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Recording) != 0;
    state.externalQuit = mApplication.isExternalQuit();
    state.runHelperAfterQuit = KLUserDefaults::boolForKey(kRunHelperAfterQuitKey);
    // Any stored value counts as shown, even false; only a missing key lets the question come up.
    state.helperWarningShown = KLUserDefaults::objectForKey(kHelperWarningShownKey).isValid();
    state.relaunching = KLUserDefaults::boolForKey(kAppRelaunchedKey);
    state.migrating = isDBMigrationInProgress();
    const auto helperLink = captureProcessHandler();
    // Without a link to the helper both helper flags are false, so the keep-helper question does
    // not arise.
    state.helperLaunched = helperLink && helperLink->isHelperLaunched();
    state.helperQuitCommand = helperLink && helperLink->isTerminateActionInitiatedFromHelper();
    const KLQuitDecision::Outcome outcome = KLQuitDecision::decide(state);
    switch (outcome) {
    case KLQuitDecision::Outcome::ConfirmUpload:
        if (const auto share = KLShareService::registered()) {
            // Asked once this quit has been refused; a yes quits again.
            platform::dispatchMain([share, this] {
                // The captured share keeps the service alive until the sheet is up. A yes does not
                // end the program directly but goes through this whole decision again with freshly
                // read state.
                share->putConfirmationSheetBeforeQuitting([this] { platform::dispatchMain([this] { mApplication.terminate(); }); });
            });
        }
        qCInfo(lcShell).noquote() << "not quitting while an upload runs";
        return outcome;
    case KLQuitDecision::Outcome::ConfirmRecording:
    case KLQuitDecision::Outcome::ConfirmDeviceRecording:
        qCInfo(lcShell).noquote() << "not quitting while a recording runs";
        return outcome;
    case KLQuitDecision::Outcome::AskKeepHelper:
        // Cleared so that the next pass no longer reads the program as relaunching. The question
        // opens without waiting, so this quit is refused now and helperWarningConfirmation() asks
        // for a new one.
        KLUserDefaults::removeObjectForKey(kAppRelaunchedKey);
        showHelperWarning();
        return outcome;
    case KLQuitDecision::Outcome::Terminate:
        break;
    }
    if (state.externalQuit)
        KLUserDefaults::standardUserDefaults().setBool(false, kShowDaemonAlertKey);
    // Done while the decision is made, when the main window and the library are still in place;
    // applicationWillTerminate() saves nothing itself.
    saveDatABeforeTermination();
    return outcome;
}

void KLAppController::saveDatABeforeTermination()
{
    // Earlier the library may be missing or half loaded, and saving or backing it up could store
    // that state. The test also guarantees the main window controller, which is used below without
    // a null check.
    if (mAppLaunchStage != Launched)
        return;
    mMainWindowController->saveData();
    if (KLOrganizerHandler *organizer = KLOrganizerHandler::sharedOrganizerHandler())
        organizer->saveData();
    const QString packagePath = KLLibraryLoadAction::packagePath();
    // Follows both saves so that the backup holds the latest data. A failure is logged and does
    // not hold up the quit.
    const platform::Error backup = KLDatabaseBuilder::createDatabaseBackupAtPath(packagePath);
    if (!backup.isNull())
        qCWarning(lcShell).noquote() << "the library database was not backed up:" << backup.localizedDescription();
    mMainWindowController->saveToUserDefaults();
    // Last, so that the values just written by saveToUserDefaults() are included.
    KLUserDefaults::synchronize();
}

void KLAppController::applicationWillTerminate()
{
    // Lets the steps below run once, and not at all after exitNow().
    if (mTerminated)
        return;
    mTerminated = true;
    if (mHandOverServer)
        mHandOverServer->stopServer();
    if (mApplication.isRestart()) {
        // The helper, once linked, starts the program again; until then it
        // starts itself, writing its diagnostics where this process does.
        const platform::Error error = platform::ProcessLauncher::startAfterProcessEnds(
            QCoreApplication::applicationPid(), QCoreApplication::applicationFilePath(), {},
            platform::ProcessLauncher::OutputChannels::Shared);
        if (!error.isNull())
            qCWarning(lcShell).noquote() << "the program will not start again:" << error.localizedDescription();
    }
    const auto helperLink = captureProcessHandler();
    if (!helperLink)
        return;
    // Stands before the stage test, so a restart asked for during the launch still reaches the
    // helper.
    if (mApplication.isRestart())
        helperLink->requestForRelaunch();
    if (mAppLaunchStage <= LoadingLibrary)
        return;
    // A restart passes false. Otherwise the setting is turned round: with the helper to be kept
    // running it passes false, without that true.
    helperLink->terminateProcess(mApplication.isRestart() ? false : !KLUserDefaults::boolForKey(kRunHelperAfterQuitKey));
}

// --- What the link to the helper asks -----------------------------------------

QWidget *KLAppController::mainWindow() const
{
    return mMainWindowController ? mMainWindowController->mainWindow() : nullptr;
}

void KLAppController::showKelvano()
{
    if (mMainWindowController)
        mMainWindowController->showKelvano();
}

void KLAppController::manualUpdate()
{
    if (!KLValue::supprotsUpdate())
        return;
    // A build that cannot update itself opens the update page instead, and does nothing when no
    // address is set.
    if (!KLValue::supportsInAppUpdate()) {
        const QUrl page(KLValue::updateURL());
        if (!page.isEmpty())
            platform::Workspace::shared().openURL(page).ignore("the update page");
        return;
    }
    showKelvano();
    KLUpdateHandler::sharedHandler()->manualUpdate();
}

// The menu's check while nothing else is under way and the network can be
// reached; before the update handling has started, while no library is being
// migrated.
bool KLAppController::canCheckForUpdates() const
{
    if (!KLValue::supprotsUpdate())
        return false;
    if (const auto handler = KLAppServices::appServices().serviceForKey<KLUpdateHandler>(kAppUpdateService))
        return handler->canCheckManually();
    return !isDBMigrationInProgress();
}

void KLAppController::showAboutWindow()
{
    // The main window comes forward first, so that the About window raised afterwards ends up in
    // front of it.
    showKelvano();
    // Made at the first request and then kept, as closing the window merely hides it.
    if (!mAboutController)
        mAboutController = std::make_unique<KLAboutController>();
    mAboutController->showAboutWindow();
}

void KLAppController::terminateApplication(bool external)
{
    // Not inside the helper's call: the quit talks to the helper itself.
    platform::dispatchMain([this, external] {
        // The flag has to be set before terminate(), because applicationShouldTerminate() reads it
        // to tell an outside quit from the user's own.
        if (external)
            if (auto *application = KLApplicationExt::sharedApplication())
                application->setExternalQuitStatus();
        mApplication.terminate();
    });
}

void KLAppController::restartApplication()
{
    if (auto *application = KLApplicationExt::sharedApplication())
        application->restartApplication();
}

bool KLAppController::isActive() const
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void KLAppController::openActiveBrowserURL()
{
    KLWebBrowserAction::openActiveBrowserURLInKelvano(mainWindow());
}

void KLAppController::captureURLFromActiveBrowser()
{
    KLWebBrowserAction::captureURLFromActiveBrowser(mainWindow());
}

bool KLAppController::canCaptureURLFromActiveBrowser() const
{
    return KLWebBrowserAction::shouldEnableCaptureURLFromActiveBrowser();
}

std::shared_ptr<KLCaptureAndRecordProcessHandler> KLAppController::captureProcessHandler()
{
    // Looked up anew at each call and null while no link is registered, so callers test it before
    // use.
    return KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
}

void KLAppController::showHelperWarning()
{
    QWidget *window = mMainWindowController ? mMainWindowController->mainWindow() : nullptr;
    auto *box = new QMessageBox(window);
    // The box is shown without blocking and outlives this method, so it deletes itself when it
    // closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    const QString question = formattedShellString(QStringLiteral("HelperWarningTitle"), { KLAppInfo::appName() });
    box->setWindowTitle(question);
    box->setText(question);
    box->setInformativeText(
        formattedShellString(QStringLiteral("HelperWarningMessage"), { KLAppInfo::appName(), KLAppInfo::appName() }));
    QPushButton *quit = box->addButton(localizedShellString(QStringLiteral("Quit")), QMessageBox::AcceptRole);
    box->addButton(localizedShellString(QStringLiteral("KeepHelperOk")), QMessageBox::RejectRole);
    box->setDefaultButton(quit);
    // Ending the box by anything but the quit button, Escape included, counts as keeping the
    // helper. With the box as context the connection goes when the box does.
    QObject::connect(box, &QMessageBox::finished, box, [this, box, quit] {
        helperWarningConfirmation(box->clickedButton() == quit);
    });
    box->open();
}

void KLAppController::helperWarningConfirmation(bool quitHelper)
{
    // Stored for both answers and before the new quit, or the decision would come back to the same
    // question.
    KLUserDefaults::setBool(true, kHelperWarningShownKey);
    // Written for a kept helper alone; the other answer leaves the setting as it was.
    if (!quitHelper)
        KLUserDefaults::setBool(true, kRunHelperAfterQuitKey);
    // Delayed until the box has finished its signal, so that quitting does not start inside the
    // handler of a window that is closing.
    platform::dispatchMain([this] { mApplication.terminate(); });
}
