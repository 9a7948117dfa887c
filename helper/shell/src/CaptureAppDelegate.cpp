#include "helper/shell/CaptureAppDelegate.h"

#include "KLHelperDefaultsKeys.h"
#include "KLHelperStrings.h"

#include "helper/capture/KLCaptureSaver.h"
#include "helper/capture/KLScreenCaptureAccess.h"
#include "helper/hotkeys/KLHelperHotkeyHandler.h"
#include "helper/selection/KLSelectionCaptureController.h"
#include "helper/shell/KLHelperDaemonLaunchTask.h"
#include "helper/shell/KLHelperDaemonWarning.h"
#include "helper/shell/KLMainApplicationWindows.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLOtherProgram.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/records/KLCaptureError.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLApplication.h"
#include "shared/utilities/KLAudioDriverHandler.h"
#include "shared/values/KLValue.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeys.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ui/ActionItem.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {

Q_LOGGING_CATEGORY(lcHelper, "pixmosa.helper.shell")

using Ops = KLOwnerOperations;
using Call = KLPendingActionQueue::Call;
using Images = KLStatusItemImages;

const QString kFullScreenKey = QStringLiteral("isApplicationRunningInFullScreen");
const QString kRecordDocumentPathKey = QStringLiteral("RecordDocumentPath");
const QString kRecordFilePathKey = QStringLiteral("RecordFilePath");
const QString kSavedDocumentsNameListKey = QStringLiteral("SavedDocumentsNameList");
const QString kLastSavedDocumentKey = QStringLiteral("LastSavedDocumentDetails");
const QString kHelperVersionKey = QStringLiteral("HelperVersion");
const QString kPreviousSelectedShapeKey = QStringLiteral("PreviousSelectedShape");
const QString kStatusMenuRequiredAfterRecordingKey = QStringLiteral("StatusMenuRequiredAfterRecording");
// What the helper's capture code posts when it clears status bits the main application shares.
const QString kHelperAppStatusChangeNotification = QStringLiteral("AppStatusChangeNotification");
const QString kResetAppStatusKey = QStringLiteral("ResetAppStatus");
const QString kAppWindowDidOpenNotification = QStringLiteral("AppWindowDidOpenNotification");
const QString kParentAppDidLaunchNotification = QStringLiteral("ParentAppDidLaunch");
const QString kParentAppDidTerminateNotification = QStringLiteral("ParentAppDidTerminate");
// The only notifications of the main application the helper passes on.
const QStringList kInterAppNotifications { QStringLiteral("DropboxAuthNotification"),
                                           QStringLiteral("TumblrAuthNotification"), QStringLiteral("GoogleDriveAuthNotification") };

constexpr qint64 kDiskSpaceErrorCode = 7777;
constexpr qint64 kDiskFullMovieError = -34;

void showAlert(const QString &title, const QString &message)
{
    KLAlertPresenter::show(KLAlertRequest { title, message, localizedHelperString(QStringLiteral("OK")), {}, {}, false });
}

// The main application of this user's session holds its instance name in the link's folder.
// The recording assistant's choices with the keys the recorder needs, and the recording's places.
void recordingPropertiesFromUserDefaultsDictionary()
{
    const QVariant stored = KLUserDefaults::objectForKey(kAssistantValuesKey);
    QVariantMap values;
    if (stored.typeId() == QMetaType::QVariantMap) {
        values = stored.toMap();
        for (const QString &key : { QStringLiteral("HeighlightMouseCursor"), QStringLiteral("RemoveDuplicateFrame") }) {
            if (!values.contains(key))
                values.insert(key, qint64(0));
        }
    } else {
        values = { { QStringLiteral("RecordAudio"), qint64(1) }, { QStringLiteral("RecordSystemAudio"), qint64(0) }, { QStringLiteral("CaptureMouseCursor"), qint64(1) }, { QStringLiteral("HeighlightMouseCursor"), qint64(0) }, { QStringLiteral("RemoveDuplicateFrame"), qint64(0) } };
    }
    KLUserDefaults::setObject(values, kAssistantValuesKey);
    if (!KLUserDefaults::objectForKey(kPackageLocationKey).isValid())
        KLUserDefaults::setObject(KLAppInfo::defaultPackageLocation(), kPackageLocationKey);
}

} // namespace

CaptureAppDelegate::CaptureAppDelegate(KLApplication &application, Collaborators collaborators)
    : mApplication(application), mLink(application, std::move(collaborators.queue)), mRouter(mLink), mStatusMenu(mLink, *this), mUsage(std::move(collaborators.postEvent)), mHotKeys(collaborators.hotKeys ? collaborators.hotKeys : &platform::GlobalHotKeys::shared()), mMakeSaver(std::move(collaborators.makeSaver)), mMakeRecorder(std::move(collaborators.makeRecorder)), mTerminate([] { QCoreApplication::quit(); })
{
    mCaptureController.setDelegate(this);
    mCaptureController.setSelectionModeFactory(
        [this] { return std::make_unique<KLSelectionCaptureController>(mCaptureController); });
    mLink.setConnectionDiedHandler([this] { stopConnection(); });
    mAppEnableTimer.setSingleShot(true);
    mAppEnableTimer.setInterval(kAppEnableDelay);
    connect(&mAppEnableTimer, &QTimer::timeout, this, [this] { mAppEnabled = true; });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { applicationWillTerminate(); });
}

CaptureAppDelegate::~CaptureAppDelegate()
{
    mCaptureController.setDelegate(nullptr);
}

const platform::ServedProtocol<CaptureAppDelegate> &CaptureAppDelegate::servedProtocol()
{
    using Helper = KLHelperOperations;
    using D = CaptureAppDelegate;
    static const auto protocol = platform::ServedProtocol<D>(Helper::kProtocol)
                                     .add(Helper::kStartCapture, &D::startCaptureWithId)
                                     .add(Helper::kStartRecording, &D::startRecordingWithId)
                                     .add(Helper::kStopAndSaveRecording, &D::stopAndSaveRecording)
                                     .add(Helper::kCancelRecording, &D::cancelRecording)
                                     .add(Helper::kPauseRecording, &D::pauseRecording)
                                     .add(Helper::kResumeRecording, &D::resumeRecording)
                                     .add(Helper::kRecordingState, &D::recordingState)
                                     .add(Helper::kIsDeviceInstallationInProgress, &D::isDeviceInstallationInProgress)
                                     .add(Helper::kIsRecordingPanelVisible, &D::isRecoringPanelVisible)
                                     .add(Helper::kBringRecordingPanelFront, &D::bringRecordingPanelFront)
                                     .add(Helper::kStopConnection, &D::stopConnection)
                                     .add(Helper::kGetAppStatus, &D::getAppStatus)
                                     .add(Helper::kUpdateAppStatus, &D::updateAppStatus)
                                     .add(Helper::kIsUIElementEnabled, &D::isUIElementEnabled)
                                     .add(Helper::kShowHotKeyAlert, &D::showHotKeyAlert)
                                     .add(Helper::kStartHandlingHotKeys, &D::startHandlingHotKeyWithInfo)
                                     .add(Helper::kSetHotkeyEditingMode, &D::setHotkeyEditingMode)
                                     .add(Helper::kTurnOffHotKeys, &D::turnOffHotKeys)
                                     .add(Helper::kTurnOnHotKeys, &D::turnOnHotKeys)
                                     .add(Helper::kApplicationIsHidden, &D::applicationIsHidden)
                                     .add(Helper::kApplicationIsUnhidden, &D::applicationIsUnhidden)
                                     .add(Helper::kKelvanoIsDeactive, &D::kelvanoIsDeactive)
                                     .add(Helper::kIsInTimedCaptureMode, &D::isInTimedCaptureMode)
                                     .add(Helper::kHandleEvent, &D::handleEvent)
                                     .add(Helper::kRemoveStatusMenu, &D::removeStatusMenu)
                                     .add(Helper::kActivateStatusMenu, &D::activateStatusMenu)
                                     .add(Helper::kParentAppDidLaunch, &D::parentAppDidLaunch)
                                     .add(Helper::kParentAppWillTerminate, &D::parentAppWillTerminate)
                                     .add(Helper::kRelaunchKelvano, &D::relaunchKelvano)
                                     .add(Helper::kSetAppParams, &D::setAppParams)
                                     .add(Helper::kSetLaunchType, &D::setLaunchType)
                                     .add(Helper::kChangePackageLocation, &D::changePackageLocation)
                                     .add(Helper::kExternalDeviceRecordingDidBegin, &D::externalDeviceRecordingDidBegin)
                                     .add(Helper::kExternalDeviceRecordingDidEnd, &D::externalDeviceRecordingDidEnd)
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
    mAppEnabled = false;
    mQuitShortcutParked = false;
    if (const platform::Error served = mLink.registerServedConnection(servedProtocol().serve(*this)); !served.isNull())
        return served;
    doInitialization();
    handleLaunchTasks();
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
    const std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    QVariantList records;
    for (const KLHotKeyRecord &record : KLHelperHotkeyHandler::hotKeysList(table))
        records.append(record.toVariant());
    startHandlingHotKeyWithInfo(records, isUIElementEnabled());
    if (table)
        mStatusMenu.applyKeyEquivalents(table->records());
    observeHelperNotifications();
    makeSaveHandler(KLUserDefaults::objectForKey(kSavedDocumentsNameListKey).toStringList());
}

void CaptureAppDelegate::observeHelperNotifications()
{
    mAppStatusObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kHelperAppStatusChangeNotification, [this](const platform::Notification &note) { appStatusChanged(note); });
}

void CaptureAppDelegate::appStatusChanged(const platform::Notification &notification)
{
    if (mLink.isMainAppLaunched())
        mLink.tell(Ops::kResetAppStatus, { notification.userInfo.value(kResetAppStatusKey).toLongLong() });
}

void CaptureAppDelegate::applicationWillTerminate()
{
    // A logout or shutdown during a recording keeps what was recorded.
    if (mRecordController && mRecording.isRecording() && advanceRecording(KLRecordingEvent::Stop))
        mRecordController->stopRecording();
    mUsage.stopLibrarySizePostTimer();
    KLUserDefaults::synchronize();
    mLink.tell(Ops::kProcessWillTerminate);
    if (!KLValue::shouldRunHelperDaemonOnQuit())
        KLHelperDaemonLaunchTask().terminateHelperDaemon();
    dropHotKeyHandler();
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
    dropHotKeyHandler();
    mLink.registerConnection();
    mStatusMenu.hideUnUsedOptions(false);
    if (statusMenuRequired())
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
    mUsage.postLibrarySize(mLink.call(Ops::kPackageLocation).valueOr(KLUserDefaults::stringForKey(kPackageLocationKey)).toString());
    observeHelperNotifications();
    platform::NotificationCenter::defaultCenter().post(kAppWindowDidOpenNotification, this);
    platform::NotificationCenter::defaultCenter().post(kParentAppDidLaunchNotification, this);
    startPostLaunchServices();
}

bool CaptureAppDelegate::statusMenuRequired()
{
    return mLink.call(Ops::kStatusMenuRequired).valueOr(true).toBool();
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
}

void CaptureAppDelegate::stopConnection()
{
    clearConnection();
    dropHotKeyHandler();
    // After the answer to the call that asked for it, if a call did.
    QTimer::singleShot(0, this, [this] { mLink.stopServing(); });
    if (mCaptureMode) {
        qCInfo(lcHelper).noquote() << "the main application went during a capture; the helper ends once it is kept";
        mQuitAfterCapture = true;
        return;
    }
    quitPixmosaHelper(true, true);
}

void CaptureAppDelegate::endCaptureMode()
{
    mCaptureMode.reset();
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

void CaptureAppDelegate::startPostLaunchServices()
{
    KLHelperDaemonLaunchTask().applicationDidFinishLaunching([] {});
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

// --- Hot keys -------------------------------------------------------------------------------

void CaptureAppDelegate::startHandlingHotKeyWithInfo(const QVariantList &hotKeys, bool isAuthenticated)
{
    const bool wasEditing = mHotKeyHandler && mHotKeyHandler->inHotkeyEditingMode();
    dropHotKeyHandler();
    QList<KLHotKeyRecord> records;
    for (const QVariant &record : hotKeys)
        records.append(KLHotKeyRecord::fromVariant(record));
    mHotKeyHandler = std::make_unique<KLHelperHotkeyHandler>(records, *mHotKeys);
    mHotKeyHandler->setActionHandler([this](int index) { handleAction(index); });
    mHotKeyHandler->setEditingTimeLimitHandler([] {});
    mHotKeyHandler->registerHotKeys(true);
    const platform::Error &failure = mHotKeyHandler->registrationError();
    if (!failure.isNull() && failure.code() == platform::kCaptureUnavailable) {
        showAlert(localizedHelperString(QStringLiteral("Some of the hot keys could not be enabled!")),
                  formattedHelperString(QStringLiteral("HotKeysUnavailableInformation"), { KLAppInfo::appName() }));
    }
    if (mLink.isMainAppLaunched()) {
        mLink.tell(Ops::kSetOverrideSystemDefaultHotkeyState, { isAuthenticated && isUIElementEnabled() });
        if (wasEditing)
            mHotKeyHandler->setInHotkeyEditingMode(true);
    }
    mAppEnableTimer.start();
}

void CaptureAppDelegate::dropHotKeyHandler()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(false);
    mHotKeyHandler.reset();
}

void CaptureAppDelegate::setHotkeyEditingMode(bool editing)
{
    if (mHotKeyHandler)
        mHotKeyHandler->setInHotkeyEditingMode(editing);
}

void CaptureAppDelegate::turnOffHotKeys()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(false);
}

void CaptureAppDelegate::turnOnHotKeys()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(true);
}

void CaptureAppDelegate::showHotKeyAlert()
{
    // The desktop needs no permission for the helper's hot keys.
    if (mLink.isMainAppLaunched())
        mLink.tell(Ops::kDidCompleteHotKeyAlert);
}

bool CaptureAppDelegate::isTutorialModeOnAnywhere()
{
    const auto other = KLAppServices::appServices().serviceForKey<KLOtherProgram>(kProxyService);
    return KLAppStatus::appStatus().tutorialMode() || (other && other->tutorialMode());
}

void CaptureAppDelegate::handleAction(int index)
{
    KLAppStatus &status = KLAppStatus::appStatus();
    if (!mAppEnabled || status.modalStatus() || status.modalSheet())
        return;
    if (mLink.isMainAppLaunched()
        && (mLink.call(Ops::kGetAppStatus).valueOr(qint64(0)).toLongLong() & KLAppStatus::ExternalDeviceRecording))
        return;
    if (isTutorialModeOnAnywhere() || index < 0 || index > 12)
        return;
    const KLStatusMenus &menus = mStatusMenu.menus();
    const auto choose = [this, &menus](int tag, const QString &action) {
        if (QAction *item = menus.statusItemWithTag(tag); item && mStatusMenu.isItemAvailable(*item))
            mStatusMenu.performAction(action, item);
    };
    const bool connected = mLink.isMainAppLaunched();
    const qint32 bits = status.getAppStatus();
    const bool recordingBusy = (bits & (KLAppStatus::Recording | KLAppStatus::PrepareRecording))
        || isDeviceInstallationInProgress();
    switch (index) {
    case 0: return choose(KLStatusMenus::kShowAppTag, Ops::kShowKelvano);
    case 1: return choose(KLStatusMenus::kFullScreenTag, Ops::kCaptureImage);
    case 2: return choose(KLStatusMenus::kTimedFullScreenTag, Ops::kCaptureImage);
    case 3: return choose(KLStatusMenus::kSelectionTag, Ops::kCaptureImage);
    case 4: return choose(KLStatusMenus::kWindowTag, Ops::kCaptureImage);
    case 5:
        if (connected)
            choose(KLStatusMenus::kMenuCaptureTag, Ops::kCaptureImage);
        else
            startCapture(KLCaptureRequest { KLCaptureKind::MenuCaptureSecondStep, std::nullopt });
        mUsage.menuCaptureTriggerCount(2);
        return;
    case 6:
        if (!recordingBusy)
            choose(KLStatusMenus::kFullScreenRecordingTag, Ops::kScreenRecord);
        return;
    case 7:
        if (!recordingBusy)
            choose(KLStatusMenus::kSelectionRecordingTag, Ops::kScreenRecord);
        return;
    case 8: return choose(KLStatusMenus::kSnapBrowserURLTag, Ops::kCaptureURLFromActiveBrowser);
    case 9:
        if (KLValue::shouldShowBrowserMenuOptions())
            choose(KLStatusMenus::kOpenBrowserURLTag, Ops::kOpenActiveBrowserURL);
        return;
    case 10:
        mStatusMenu.performAction(mRecording.isPreparing() ? Ops::kCancelRecording : Ops::kStopRecording, nullptr);
        return;
    case 11:
        if (mRecording.isRecording())
            mStatusMenu.performAction(Ops::kPauseOrResumeRecording, nullptr);
        return;
    case 12:
        if (connected)
            choose(KLStatusMenus::kFloatingPanelsTag, Ops::kCaptureImage);
        else
            startCapture(KLCaptureRequest { KLCaptureKind::FrozenScreen, std::nullopt });
        return;
    default:
        return;
    }
}

// --- Captures ---------------------------------------------------------------------------------

platform::Error CaptureAppDelegate::startCaptureWithId(qint32 captureId, const QVariant &captureInfo)
{
    const platform::Result<KLCaptureRequest> request
        = KLCaptureRequest::fromPropertyList(QVariantList { qint64(captureId), captureInfo });
    if (!request) {
        qCWarning(lcHelper).noquote() << "refused a capture request:" << request.error().localizedDescription();
        return request.error();
    }
    startCapture(*request);
    return {};
}

void CaptureAppDelegate::startCapture(const KLCaptureRequest &request)
{
    const KLCaptureKind kind = startingKind(request.kind);
    if (!isUnderWay(kind) && hasScreenAccess())
        beginCapture(kind);
}

void CaptureAppDelegate::startCapture(KLCaptureKind kind, bool keepWindows)
{
    const bool linked = mLink.isMainAppLaunched();
    if (linked && kind == KLCaptureKind::MenuCapture) {
        if (!KLUserPreferences::checkIfMenuPreferenceIsSet()) {
            qCInfo(lcHelper).noquote() << "menu capture has no hot key; nothing to capture";
            return;
        }
        // With the main application behind, the open menu is taken at once.
        if (!mFrontApplication.isMainApplicationActive())
            kind = KLCaptureKind::MenuCaptureSecondStep;
    }
    kind = startingKind(kind);
    if (isUnderWay(kind))
        return;
    // The main application gets out of the way first; a refusal below reaches it as a cancel.
    if (linked) {
        QVariantList arguments = KLCaptureRequest { kind, std::nullopt }.toPropertyList();
        arguments.append(keepWindows);
        mLink.tell(Ops::kCaptureWillBegin, arguments);
    }
    if (hasScreenAccess())
        beginCapture(kind);
}

bool CaptureAppDelegate::isUnderWay(KLCaptureKind kind) const
{
    // A frozen screen or a full screen under way is not started a second time.
    if ((kind == KLCaptureKind::FrozenScreen || isFullScreenCaptureKind(kind)) && mCaptureMode == kind) {
        qCInfo(lcHelper).noquote() << "a capture of the" << captureKindName(kind) << "runs already";
        return true;
    }
    return false;
}

bool CaptureAppDelegate::hasScreenAccess()
{
    bool granted = false;
    KLScreenCaptureAccess::requestScreenAccessWithCompletionHandler([&granted](bool allowed) { granted = allowed; });
    if (granted)
        return true;
    QTimer::singleShot(0, this, [this] { captureDidCancelled(); });
    QTimer::singleShot(kPermissionHintDelay, this,
                       [this] { mStatusMenu.screenRecordCancelMenuIconWithMode(QStringLiteral("Screen capture")); });
    return false;
}

KLCaptureKind CaptureAppDelegate::startingKind(KLCaptureKind kind)
{
    if (kind != KLCaptureKind::PreviousSelectionMode)
        return kind;
    const QVariant previous = KLUserDefaults::objectForKey(kPreviousSelectedShapeKey);
    const std::optional<KLCaptureKind> stored = previous.isValid() ? captureKindFromId(previous.toLongLong()) : std::nullopt;
    return stored && isSelectionCaptureKind(*stored) ? *stored : KLCaptureKind::AreaRectangle;
}

void CaptureAppDelegate::beginCapture(KLCaptureKind kind)
{
    if (kind == KLCaptureKind::MenuCapture)
        mUsage.menuCaptureTriggerCount(0);
    mCaptureMode = kind;
    mCaptureController.captureWithKind(kind);
}

void CaptureAppDelegate::captureDidEndWithInfo(const KLCaptureResult &result)
{
    switch (mCaptureMode.value_or(KLCaptureKind::PreviousSelectionMode)) {
    case KLCaptureKind::Window: mUsage.objectCaptureCount(); break;
    case KLCaptureKind::FullScreen: mUsage.fullScreenCaptureCount(); break;
    case KLCaptureKind::TimedFullScreen: mUsage.timedFullScreenCaptureCount(); break;
    case KLCaptureKind::MenuCaptureSecondStep: mUsage.menuCaptureTriggerCount(1); break;
    default: break;
    }
    mUsage.captureInfoCount();
    mFrontApplication.activateFrontMostApp();
    mRouter.routeCapture(result);
    endCaptureMode();
}

void CaptureAppDelegate::captureDidEndWithImage(const KLCaptureImage &image)
{
    mFrontApplication.activateFrontMostApp();
    mRouter.routeCaptureImage(image);
    endCaptureMode();
}

void CaptureAppDelegate::captureDidEndWithError(const platform::Error &error)
{
    mFrontApplication.activateFrontMostApp();
    endCaptureMode();
    if (KLScreenCaptureAccess::isRefusal(error)) {
        captureDidCancelled();
        QTimer::singleShot(kPermissionHintDelay, this,
                           [this] { mStatusMenu.screenRecordCancelMenuIconWithMode(QStringLiteral("Screen capture")); });
        return;
    }
    // The main application shows it, brings its window back and clears its capture bit.
    if (mLink.isMainAppLaunched()) {
        mLink.tell(Ops::kCaptureDidEndWithError, { KLCaptureError::toPropertyList(error) });
        return;
    }
    const bool diskSpace = error.code() == kDiskSpaceErrorCode;
    showAlert(localizedHelperString(diskSpace ? QStringLiteral("Image Capture Disk Space Error Title")
                                              : QStringLiteral("Image Capture Error Title")),
              localizedHelperString(diskSpace ? QStringLiteral("Image Capture Disk Space Error Message")
                                              : QStringLiteral("Image Capture Error Message")));
}

void CaptureAppDelegate::captureDidCancelled()
{
    mLink.tell(Ops::kUpdatePreferenceUI);
    mLink.tell(Ops::kCaptureDidCancelled);
    mFrontApplication.activateFrontMostApp();
    endCaptureMode();
}

void CaptureAppDelegate::showAllWindow()
{
    mLink.tell(Ops::kShowAllWindow);
}

void CaptureAppDelegate::handleEvent(qint64 event)
{
    mCaptureController.handleEvent(event);
}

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

// --- Recordings -------------------------------------------------------------------------------

void CaptureAppDelegate::startRecordingIntoLibrary(KLRecordKind kind)
{
    startRecording(KLRecordRequest { kind, std::nullopt });
}

platform::Error CaptureAppDelegate::startRecordingWithId(qint32 recordId, const QVariant &recordingInfo)
{
    const platform::Result<KLRecordRequest> request
        = KLRecordRequest::fromPropertyList(QVariantList { qint64(recordId), recordingInfo });
    if (!request) {
        qCWarning(lcHelper).noquote() << "refused a recording request:" << request.error().localizedDescription();
        return request.error();
    }
    startRecording(*request);
    return {};
}

void CaptureAppDelegate::startRecording(const KLRecordRequest &request)
{
    // A recording under way keeps its recorder: a second request is refused.
    if (!mRecording.prepare(request))
        return;
    applyRecordingStatus();
    mRecordController = mMakeRecorder ? mMakeRecorder(request.kind, *this) : nullptr;
    if (!mRecordController) {
        qCInfo(lcHelper).noquote() << "no recorder for record id" << recordId(request.kind);
        recordDidCancelled();
        return;
    }
    mRecordController->prepareWithCompletionHandler([this](bool ready, bool permissionMissing) {
        if (ready) {
            mLink.tell(Ops::kRecordingDidEnterBlockingMode);
            return;
        }
        recordDidCancelled();
        if (permissionMissing)
            mStatusMenu.screenRecordCancelMenuIconWithMode(QStringLiteral("Recording"));
    });
}

bool CaptureAppDelegate::advanceRecording(KLRecordingEvent event)
{
    if (!mRecording.handle(event))
        return false;
    applyRecordingStatus();
    return true;
}

void CaptureAppDelegate::applyRecordingStatus()
{
    KLAppStatus &status = KLAppStatus::appStatus();
    const KLRecordingState state = mRecording.state();
    if (state == KLRecordingState::Preparing)
        status.setAppStatus(KLAppStatus::PrepareRecording);
    else
        status.resetAppStatus(KLAppStatus::PrepareRecording);
    if (mRecording.isRecording() || state == KLRecordingState::Stopping)
        status.setAppStatus(KLAppStatus::Recording);
    else
        status.resetAppStatus(KLAppStatus::Recording);
}

void CaptureAppDelegate::recordingDidBegin()
{
    if (!advanceRecording(KLRecordingEvent::Begin))
        return;
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::Recording);
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.setImageIndex(0);
    mStatusMenu.showRecordingPaused(false);
    mLink.tell(Ops::kRecordingDidBegin);
    mStatusMenu.setRecordingStartDate(QDateTime::currentDateTimeUtc());
    mStatusMenu.startAnimating();
}

void CaptureAppDelegate::recordingDidEnterBlockingMode()
{
    mLink.tell(Ops::kRecordingDidEnterBlockingMode);
}

void CaptureAppDelegate::pauseRecording()
{
    if (!mRecordController || !advanceRecording(KLRecordingEvent::Pause))
        return;
    mRecordingPauseDate = QDateTime::currentDateTimeUtc();
    mStatusMenu.updateRecordingDuration();
    mStatusMenu.stopAnimating();
    mStatusMenu.updateStatusBarImage(Images::Paused);
    mStatusMenu.showRecordingPaused(true);
    mRecordController->pauseRecording();
}

void CaptureAppDelegate::resumeRecording()
{
    if (!mRecordController || !advanceRecording(KLRecordingEvent::Resume))
        return;
    // Paused time does not count.
    const qint64 paused = mRecordingPauseDate.msecsTo(QDateTime::currentDateTimeUtc());
    mStatusMenu.setRecordingStartDate(mStatusMenu.recordingStartDate().addMSecs(paused));
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.startAnimating();
    mStatusMenu.showRecordingPaused(false);
    mRecordController->resumeRecording();
}

qint32 CaptureAppDelegate::recordingState() const
{
    return mRecording.isPaused() ? 1 : 0;
}

void CaptureAppDelegate::stopAndSaveRecording()
{
    mLink.tell(Ops::kUpdatePreferenceUI);
    if (mRecordController && advanceRecording(KLRecordingEvent::Stop))
        mRecordController->stopRecording();
}

void CaptureAppDelegate::cancelRecording()
{
    if (!mRecordController || !mRecording.isRecording())
        return;
    const bool wasPaused = mRecording.isPaused();
    pauseRecording();
    QMessageBox box;
    box.setText(localizedHelperString(QStringLiteral("Cancel Recording")));
    box.setInformativeText(localizedHelperString(QStringLiteral("Cancel Recording Message")));
    QPushButton *confirm = box.addButton(localizedHelperString(QStringLiteral("Confirm")), QMessageBox::AcceptRole);
    box.addButton(localizedHelperString(QStringLiteral("Continue recording")), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == confirm && mRecordController) {
        mRecordController->cancelRecording();
        return;
    }
    if (!wasPaused)
        resumeRecording();
}

bool CaptureAppDelegate::isDeviceInstallationInProgress() const
{
    return mRecordController && mRecordController->isInstallationInProgress();
}

bool CaptureAppDelegate::isRecoringPanelVisible() const
{
    return mRecordController && mRecordController->isRecoringPanelVisible();
}

void CaptureAppDelegate::bringRecordingPanelFront()
{
    if (mRecordController)
        mRecordController->bringRecordingPanelFront();
}

void CaptureAppDelegate::endRecording()
{
    mStatusMenu.stopAnimating();
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::Status);
    mStatusMenu.updateStatusBarImage(Images::Idle);
}

void CaptureAppDelegate::showStatusMenuAfterRecording(bool statusItemRequiredFallback)
{
    const bool required = mLink.isMainAppLaunched() ? statusMenuRequired() : statusItemRequiredFallback;
    if (!required)
        mStatusMenu.removeStatusMenu();
}

void CaptureAppDelegate::recordingDidEndWithInfo(const KLRecordingResult &result)
{
    const QDateTime start = mStatusMenu.recordingStartDate();
    mRecordedDuration = start.isValid() ? start.secsTo(QDateTime::currentDateTimeUtc()) : 0;
    if (const std::optional<KLRecordKind> kind = mRecording.kind())
        mUsage.updateRecordInfoCount(*kind, mRecordedDuration);
    // What was recorded is kept, even when its end comes unexpected.
    if (!advanceRecording(KLRecordingEvent::Finish))
        qCWarning(lcHelper).noquote() << "a recording ended that was not under way; it is kept all the same";
    endRecording();
    showStatusMenuAfterRecording(KLUserDefaults::boolForKey(kStatusMenuRequiredAfterRecordingKey));
    mRouter.routeRecording(result);
    dropRecorder();
    if (result.completionInterrupted) {
        showAlert(formattedHelperString(QStringLiteral("Computer Audio Record Interrupted Title"), { KLAppInfo::appName() }),
                  localizedHelperString(QStringLiteral("Computer Audio Record Interrupted Message")));
    }
}

void CaptureAppDelegate::recordingDidEndwithError(const QVariantMap &errorInfo)
{
    if (!advanceRecording(KLRecordingEvent::Fail))
        return;
    endRecording();
    showStatusMenuAfterRecording(KLUserDefaults::boolForKey(kStatusMenuRequiredAfterRecordingKey));
    if (mLink.isMainAppLaunched()) {
        mLink.tell(Ops::kUpdatePreferenceUI);
        mLink.tell(Ops::kRecordingDidEndWithError, { errorInfo });
    } else {
        const qint64 code = errorInfo.value(QStringLiteral("MovieError")).toLongLong();
        if (code == kDiskFullMovieError)
            showAlert(formattedHelperString(QStringLiteral("MovieDiskFullErrorTitle"), { KLAppInfo::appName() }),
                      localizedHelperString(QStringLiteral("DiskFullErrorMessage")));
        else
            showAlert(localizedHelperString(QStringLiteral("MovieErrorTitle")),
                      formattedHelperString(QStringLiteral("MovieErrorMessage"), { code }));
    }
    // A failed recording is over: nothing to confirm, nothing to resume.
    dropRecorder();
}

void CaptureAppDelegate::recordDidCancelled()
{
    if (!advanceRecording(KLRecordingEvent::Cancel))
        return;
    dropRecorder();
    mLink.tell(Ops::kUpdatePreferenceUI);
    endRecording();
    showStatusMenuAfterRecording(KLUserDefaults::boolForKey(kStatusMenuRequiredAfterRecordingKey));
    mLink.tell(Ops::kRecordDidCancelled);
}

void CaptureAppDelegate::dropRecorder()
{
    // The recorder may be the caller that reported the end.
    std::shared_ptr<KLRecorderController> ended(std::move(mRecordController));
    if (ended)
        QTimer::singleShot(0, this, [ended] {});
}

void CaptureAppDelegate::externalDeviceRecordingDidBegin()
{
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::ExternalDevice);
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.setImageIndex(0);
    mStatusMenu.startAnimating();
}

void CaptureAppDelegate::externalDeviceRecordingDidEnd()
{
    endRecording();
}
