#include "helper/shell/CaptureAppDelegate.h"

#include "KLHelperDefaultsKeys.h"

#include "helper/capture/KLCaptureSaver.h"
#include "helper/hotkeys/KLHelperHotkeyHandler.h"
#include "helper/recording/KLAudioDeviceHandler.h"
#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLVideoRecorderCreator.h"
#include "helper/shell/KLHelperDaemonLaunchTask.h"
#include "helper/shell/KLHelperDaemonWarning.h"
#include "helper/shell/KLMainApplicationWindows.h"
#include "shared/analytics/KLAnalyticsManager.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLApplication.h"
#include "shared/utilities/KLAudioDriverHandler.h"
#include "shared/values/KLValue.h"

#include "platform/capture/GlobalHotKeys.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkConnection.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcHelper, "pixmosa.helper.shell")

using Ops = KLOwnerOperations;

const QString kFullScreenKey = QStringLiteral("isApplicationRunningInFullScreen");
const QString kSavedDocumentsNameListKey = QStringLiteral("SavedDocumentsNameList");
const QString kLastSavedDocumentKey = QStringLiteral("LastSavedDocumentDetails");
const QString kHelperVersionKey = QStringLiteral("HelperVersion");
// What the helper's capture code posts when it clears status bits the main application shares.
const QString kHelperAppStatusChangeNotification = QStringLiteral("AppStatusChangeNotification");
const QString kResetAppStatusKey = QStringLiteral("ResetAppStatus");
const QString kAppWindowDidOpenNotification = QStringLiteral("AppWindowDidOpenNotification");
const QString kParentAppDidLaunchNotification = QStringLiteral("ParentAppDidLaunch");
const QString kParentAppDidTerminateNotification = QStringLiteral("ParentAppDidTerminate");
// The user's "Keep Pixmosa Helper running" after the main application has gone.
const QString kRunHelperAfterQuitKey = QStringLiteral("RunHelperAfterKelvanoQuit");
// The only notifications of the main application the helper passes on.
const QStringList kInterAppNotifications { QStringLiteral("DropboxAuthNotification"),
                                           QStringLiteral("TumblrAuthNotification"), QStringLiteral("GoogleDriveAuthNotification") };

// The recording assistant's choices with the keys the recorder needs, and the recording's places.
void recordingPropertiesFromUserDefaultsDictionary()
{
    const QVariant stored = KLUserDefaults::objectForKey(kAssistantValuesKey);
    QVariantMap values;
    if (stored.typeId() == QMetaType::QVariantMap) {
        values = stored.toMap();
        for (const QString &key : { KLRecordingAssistantValues::kHeighlightMouseCursorKey, KLRecordingAssistantValues::kRemoveDuplicateFrameKey }) {
            if (!values.contains(key))
                values.insert(key, qint64(0));
        }
    } else {
        values = { { KLRecordingAssistantValues::kRecordAudioKey, qint64(1) },
                   { KLRecordingAssistantValues::kRecordSystemAudioKey, qint64(0) },
                   { KLRecordingAssistantValues::kCaptureMouseCursorKey, qint64(1) },
                   { KLRecordingAssistantValues::kHeighlightMouseCursorKey, qint64(0) },
                   { KLRecordingAssistantValues::kRemoveDuplicateFrameKey, qint64(0) } };
    }
    KLUserDefaults::setObject(values, kAssistantValuesKey);
    if (!KLUserDefaults::objectForKey(kPackageLocationKey).isValid())
        KLUserDefaults::setObject(KLAppInfo::defaultPackageLocation(), kPackageLocationKey);
}

} // namespace

CaptureAppDelegate::CaptureAppDelegate(KLApplication &application, Collaborators collaborators)
    : mApplication(application), mLink(application, std::move(collaborators.queue)), mRouter(mLink), mStatusMenu(mLink, *this), mUsage(std::move(collaborators.postEvent)), mCaptures(mLink, mRouter, mStatusMenu, mFrontApplication, mUsage), mRecordings(mLink, mStatusMenu, mRouter, mUsage, std::move(collaborators.makeRecorder)), mHotKeys(application, { mLink, mStatusMenu, mCaptures, mRecordings, mUsage }, collaborators.hotKeys ? *collaborators.hotKeys : platform::GlobalHotKeys::shared()), mMakeSaver(std::move(collaborators.makeSaver)), mTerminate([] { QCoreApplication::quit(); })
{
    mCaptures.setCaptureEndHandler([this] { captureDidEnd(); });
    mHotKeys.setEnabledHandler([this] { mCommands.hotKeysDidBecomeEnabled(); });
    mLink.setConnectionDiedHandler([this] { mainApplicationDied(); });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { applicationWillTerminate(); });
}

CaptureAppDelegate::~CaptureAppDelegate() = default;

const platform::ServedProtocol<CaptureAppDelegate> &CaptureAppDelegate::servedProtocol()
{
    using Helper = KLHelperOperations;
    using D = CaptureAppDelegate;
    using C = KLHelperCaptures;
    using R = KLHelperRecordings;
    using K = KLHelperHotKeys;
    using S = KLStatusMenuController;
    static const auto protocol = platform::ServedProtocol<D>(Helper::kProtocol)
                                     .add(Helper::kStartCapture, &D::captures, &C::startCaptureWithId)
                                     .add(Helper::kStartRecording, &D::recordings, &R::startRecordingWithId)
                                     .add(Helper::kStopAndSaveRecording, &D::recordings, &R::stopAndSaveRecording)
                                     .add(Helper::kCancelRecording, &D::recordings, &R::cancelRecording)
                                     .add(Helper::kPauseRecording, &D::recordings, &R::pauseRecording)
                                     .add(Helper::kResumeRecording, &D::recordings, &R::resumeRecording)
                                     .add(Helper::kRecordingState, &D::recordings, &R::recordingState)
                                     .add(Helper::kIsDeviceInstallationInProgress, &D::recordings, &R::isDeviceInstallationInProgress)
                                     .add(Helper::kIsRecordingPanelVisible, &D::recordings, &R::isRecoringPanelVisible)
                                     .add(Helper::kBringRecordingPanelFront, &D::recordings, &R::bringRecordingPanelFront)
                                     .add(Helper::kExternalDeviceRecordingDidBegin, &D::recordings, &R::externalDeviceRecordingDidBegin)
                                     .add(Helper::kExternalDeviceRecordingDidEnd, &D::recordings, &R::externalDeviceRecordingDidEnd)
                                     .add(Helper::kStopConnection, &D::stopConnection)
                                     .add(Helper::kGetAppStatus, &D::getAppStatus)
                                     .add(Helper::kUpdateAppStatus, &D::updateAppStatus)
                                     .add(Helper::kIsUIElementEnabled, &D::isUIElementEnabled)
                                     .add(Helper::kShowHotKeyAlert, &D::hotKeys, &K::showHotKeyAlert)
                                     .add(Helper::kStartHandlingHotKeys, &D::hotKeys, &K::startHandlingHotKeyWithInfo)
                                     .add(Helper::kSetHotkeyEditingMode, &D::hotKeys, &K::setHotkeyEditingMode)
                                     .add(Helper::kTurnOffHotKeys, &D::hotKeys, &K::turnOffHotKeys)
                                     .add(Helper::kTurnOnHotKeys, &D::hotKeys, &K::turnOnHotKeys)
                                     .add(Helper::kTutorialModeDidChange, &D::hotKeys, &K::tutorialModeDidChange)
                                     .add(Helper::kPerformCommandLine, &D::commands, &KLHelperCommands::performCommandLine)
                                     .add(Helper::kApplicationIsHidden, &D::applicationIsHidden)
                                     .add(Helper::kApplicationIsUnhidden, &D::applicationIsUnhidden)
                                     .add(Helper::kKelvanoIsDeactive, &D::captureController, &KLCaptureController::kelvanoIsDeactive)
                                     .add(Helper::kIsInTimedCaptureMode, &D::captureController, &KLCaptureController::isInTimedCaptureMode)
                                     .add(Helper::kHandleEvent, &D::captureController, &KLCaptureController::handleEvent)
                                     .add(Helper::kRemoveStatusMenu, &D::statusMenu, &S::removeStatusMenu)
                                     .add(Helper::kActivateStatusMenu, &D::statusMenu, &S::activateStatusMenu)
                                     .add(Helper::kParentAppDidLaunch, &D::parentAppDidLaunch)
                                     .add(Helper::kParentAppWillTerminate, &D::parentAppWillTerminate)
                                     .add(Helper::kRelaunchKelvano, &D::link, &KLMainAppLink::relaunchWhenMainAppHasQuit)
                                     .add(Helper::kSetAppParams, &D::setAppParams)
                                     .add(Helper::kSetLaunchType, &D::setLaunchType)
                                     .add(Helper::kChangePackageLocation, &D::changePackageLocation)
                                     .add(Helper::kDidAppWindowBecomeKeyWindow, &D::didAppWindowBecomeKeyWindow)
                                     .add(Helper::kSecureAccess, &D::secureAcess)
                                     .add(Helper::kInvokeSecondaryPendingActions, &D::invokeSecondaryPendingActions)
                                     .add(Helper::kCapturesWereKept, &D::capturesWereKept)
                                     .add(Helper::kDidReceiveInterAppNotification, &D::didReceiveInterAppNotification);
    return protocol;
}

// --- Life cycle ---------------------------------------------------------------------------

platform::Error CaptureAppDelegate::applicationDidFinishLaunching()
{
    platform::UserDefaults::standardUserDefaults().setInteger(1, kShowDaemonAlertKey);
    mHotKeys.setAppEnabled(false);
    mQuitShortcutParked = false;
    if (const platform::Error served = mLink.registerServedConnection(servedProtocol().serve(*this)); !served.isNull())
        return served;
    doInitialization();
    mRecordings.recoverLeftOverRecordings(KLVideoRecorderCreator::temporaryRecordingFolder());
    handleLaunchTasks();
    // Starts nothing unless the build has usage statistics and the user consents.
    KLAnalyticsManager::sharedAnalyticsManager().applyStoredConsent();
    mUsage.startLibrarySizePostTimer([] { return KLUserDefaults::stringForKey(kPackageLocationKey); });
    if (KLAudioDriverHandler::isDriverInstalled() && !KLUserDefaults::boolForKey(kDeviceInstalledKey)) {
        mUsage.postPixmosaDeviceInstallCount();
        KLUserDefaults::setBool(true, kDeviceInstalledKey);
    }
    return {};
}

void CaptureAppDelegate::handleLaunchTasks()
{
    QTimer::singleShot(KLEarlierProductCheck::kDelay, this, [this] {
        mEarlierProduct.validateAppLaunch(
            mLink.isMainAppLaunched(),
            [this](bool mayRun) {
                if (!mayRun)
                    quitPixmosaHelper(false, false);
            },
            // The earlier helper held the hot keys and the tray until now.
            [this] { doInitialization(); });
    });
}

platform::Error CaptureAppDelegate::confirmRun()
{
    const auto main = platform::LinkConnection::lookup(KLAppInfo::mainAppInstanceName());
    return main ? platform::Error() : main.error();
}

void CaptureAppDelegate::doInitialization()
{
    mStatusMenu.activateStatusMenu();
    mStatusMenu.hideUnUsedOptions(true);
    KLUserDefaults::setObject(QStringLiteral("0"), kFullScreenKey);
    recordingPropertiesFromUserDefaultsDictionary();
    mHotKeys.startHandlingStoredHotKeys();
    observeHelperNotifications();
    mOutputGuard = std::make_unique<KLAudioDeviceHandler>();
    mOutputGuard->listenForAccidentalAudioOutputDeviceChange();
    makeSaveHandler(KLUserDefaults::objectForKey(kSavedDocumentsNameListKey).toStringList());
}

void CaptureAppDelegate::observeHelperNotifications()
{
    mAppStatusObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kHelperAppStatusChangeNotification, [this](const platform::Notification &notification) {
            if (mLink.isMainAppLaunched())
                mLink.tell(Ops::kResetAppStatus, { notification.userInfo.value(kResetAppStatusKey).toLongLong() });
        });
}

void CaptureAppDelegate::applicationWillTerminate()
{
    // A logout or shutdown during a recording keeps what was recorded.
    mRecordings.stopBeforeTermination();
    mUsage.stopLibrarySizePostTimer();
    KLUserDefaults::synchronize();
    mLink.tell(Ops::kProcessWillTerminate);
    if (mOutputGuard)
        mOutputGuard->stopListeningForAudioOutputDeviceChange();
    KLAudioDriverHandler::hideOwnDevice();
    if (!KLValue::shouldRunHelperDaemonOnQuit())
        KLHelperDaemonLaunchTask().terminateHelperDaemon();
    mHotKeys.dropHandler();
}

void CaptureAppDelegate::quitPixmosaHelper(bool direct, bool forceAlert)
{
    if (KLHelperDaemonWarning::shouldShow(forceAlert, mLink.isMainAppLaunched()))
        KLHelperDaemonWarning::show();
    if (direct) {
        terminateNow();
        return;
    }
    if (mLink.isMainAppLaunched()) {
        // The main application quits and then ends the helper.
        mLink.tell(Ops::kQuitKelvano, { QVariant() });
        return;
    }
    if (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Recording) {
        qCInfo(lcHelper).noquote() << "not quitting during a recording";
        return;
    }
    terminateNow();
}

void CaptureAppDelegate::terminateNow()
{
    QTimer::singleShot(0, this, [this] { mTerminate(); });
}

// --- The link -----------------------------------------------------------------------------

void CaptureAppDelegate::parentAppDidLaunch()
{
    // The stored keys stay held until the main application's list replaces them.
    mLink.registerConnection();
    mStatusMenu.hideUnUsedOptions(false);
    if (mStatusMenu.isRequiredByMainApplication())
        mStatusMenu.activateStatusMenu();
    else if (mStatusMenu.shownMenu() == KLStatusMenuController::ShownMenu::Status)
        mStatusMenu.removeStatusMenu();
    if (mQuitShortcutParked) {
        mStatusMenu.menus().quitItem->setShortcut(mParkedQuitShortcut);
        mQuitShortcutParked = false;
    }
    endSaving();
    QTimer::singleShot(kReplayDelay, this, [this] {
        mLink.invokePendingActions();
        updateDocumentSelectionIfRequired();
    });
    if (!KLUserDefaults::objectForKey(kHelperVersionKey).isValid()) {
        KLUserDefaults::setObject(
            platform::Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")), kHelperVersionKey);
        mStatusMenu.spotlightStatusMenuIcon(KLMainApplicationWindows::shownWindows());
        KLUserDefaults::synchronize();
    }
    mLink.tell(Ops::kUpdatePreferenceUI);
    KLUserDefaults::syncMainAppToHelper();
    // The consent may have changed while the link was down.
    KLAnalyticsManager::sharedAnalyticsManager().applyStoredConsent();
    mUsage.postLibrarySize(mLink.call(Ops::kPackageLocation).valueOr(KLUserDefaults::stringForKey(kPackageLocationKey)).toString());
    observeHelperNotifications();
    platform::NotificationCenter::defaultCenter().post(kAppWindowDidOpenNotification, this);
    platform::NotificationCenter::defaultCenter().post(kParentAppDidLaunchNotification, this);
    KLHelperDaemonLaunchTask().applicationDidFinishLaunching([] {});
}

void CaptureAppDelegate::parentAppWillTerminate()
{
    const platform::Result<QVariant> names = mLink.call(Ops::kDocumentNameList);
    clearConnection();
    QStringList documentNames;
    if (names) {
        documentNames = names->toMap().keys();
        KLUserDefaults::setObject(documentNames, kSavedDocumentsNameListKey);
        KLUserDefaults::synchronize();
    }
    makeSaveHandler(documentNames);
    platform::NotificationCenter::defaultCenter().post(kParentAppDidTerminateNotification, this);
    qCInfo(lcHelper).noquote() << "the main application handed over; the helper saves captures itself";
}

void CaptureAppDelegate::mainApplicationDied()
{
    if (!KLUserDefaults::boolForKey(kRunHelperAfterQuitKey)) {
        stopConnection();
        return;
    }
    // As after a hand-over, but with what the main application left in the settings.
    clearConnection();
    mStatusMenu.activateStatusMenu();
    mHotKeys.startHandlingStoredHotKeys();
    makeSaveHandler(KLUserDefaults::objectForKey(kSavedDocumentsNameListKey).toStringList());
    platform::NotificationCenter::defaultCenter().post(kParentAppDidTerminateNotification, this);
    qCInfo(lcHelper).noquote() << "the main application ended without handing over; the helper keeps running, as set";
}

void CaptureAppDelegate::clearConnection()
{
    KLUserDefaults::synchronize();
    if (mLink.isMainAppLaunched()) {
        mStatusMenu.refreshKeyEquivalents(mStatusMenu.menus().statusMenu.get());
        mStatusMenu.refreshKeyEquivalents(mStatusMenu.menus().recordStatusMenu.get());
    }
    // The quit item's key equivalent is the main application's; it comes back on the next connection.
    QAction *quit = mStatusMenu.menus().quitItem;
    mParkedQuitShortcut = quit->shortcut();
    mQuitShortcutParked = true;
    quit->setShortcut(QKeySequence());
    mStatusMenu.hideUnUsedOptions(true);
    mLink.clearConnection();
    // What the main application told of itself went with it; a modal session it left open ends here.
    mHotKeys.tutorialModeDidChange(false);
    if (mRecordings.isExternalDeviceRecording())
        mRecordings.externalDeviceRecordingDidEnd();
    if (!KLAppStatus::hasOwnModalWindow())
        mApplication.setEnabled(true);
}

void CaptureAppDelegate::stopConnection()
{
    clearConnection();
    mHotKeys.dropHandler();
    // After the answer to the call that asked for it, if a call did.
    QTimer::singleShot(0, this, [this] { mLink.stopServing(); });
    if (mCaptures.captureMode()) {
        qCInfo(lcHelper).noquote() << "the main application went during a capture; the helper ends once it is kept";
        mQuitAfterCapture = true;
        return;
    }
    // The user may be asked about the sound guard: only once the call that
    // ended the link, if one did, has its answer.
    QTimer::singleShot(0, this, [this] { quitPixmosaHelper(true, true); });
}

void CaptureAppDelegate::captureDidEnd()
{
    if (std::exchange(mQuitAfterCapture, false))
        quitPixmosaHelper(true, true);
}

void CaptureAppDelegate::capturesWereKept(const QVariantList &identifiers)
{
    QStringList kept;
    for (const QVariant &identifier : identifiers)
        kept.append(identifier.toString());
    mLink.pendingActions().confirmKept(kept);
}

void CaptureAppDelegate::invokeSecondaryPendingActions()
{
    mLink.invokePendingActions();
    updateDocumentSelectionIfRequired();
}

void CaptureAppDelegate::updateDocumentSelectionIfRequired()
{
    const QVariant stored = KLUserDefaults::objectForKey(kLastSavedDocumentKey);
    if (stored.typeId() != QMetaType::QVariantMap || !mLink.isMainAppLaunched())
        return;
    KLUserDefaults::removeObjectForKey(kLastSavedDocumentKey);
    const QVariantMap document = stored.toMap();
    mLink.tell(Ops::kUpdateSelection,
               { document.value(QStringLiteral("DocumentKey")), document.value(QStringLiteral("DocumentMediaType")).toLongLong() });
}

void CaptureAppDelegate::didReceiveInterAppNotification(const QVariantMap &notification)
{
    const QString name = notification.value(QStringLiteral("name")).toString();
    if (!kInterAppNotifications.contains(name))
        return;
    platform::NotificationCenter::defaultCenter().post(
        name, this, notification.value(QStringLiteral("userInfo")).toMap());
}

void CaptureAppDelegate::didAppWindowBecomeKeyWindow()
{
    platform::NotificationCenter::defaultCenter().post(kAppWindowDidOpenNotification, this);
}

void CaptureAppDelegate::changePackageLocation(const QString &path)
{
    if (KLUserDefaults::stringForKey(kPackageLocationKey) != path)
        KLUserDefaults::setObject(path, kPackageLocationKey);
}

void CaptureAppDelegate::makeSaveHandler(const QStringList &documentNames)
{
    // The previous handler closes the library's database before the next opens it.
    mRouter.setSaver(nullptr);
    mSaveHandler.reset();
    mSaveHandler = mMakeSaver ? mMakeSaver(documentNames) : nullptr;
    mRouter.setSaver(mSaveHandler.get());
}

void CaptureAppDelegate::endSaving()
{
    mRouter.setSaver(nullptr);
    mSaveHandler.reset();
}

// --- The program ---------------------------------------------------------------------------

void CaptureAppDelegate::applicationIsHidden()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        window->hide();
}

void CaptureAppDelegate::applicationIsUnhidden()
{
    mApplication.activateIgnoringOtherApps();
}

qint64 CaptureAppDelegate::getAppStatus() const
{
    return KLAppStatus::appStatus().getAppStatus();
}

void CaptureAppDelegate::updateAppStatus(qint32 bits)
{
    KLAppStatus::appStatus().changeAppStatus(bits);
}
