#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/capture/KLHelperProcesses.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppInstance.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLLinkedProgram.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyClient.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLServedUserDefaults.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/defaults/KLUserPreferences.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/values/KLValue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkServer.h"
#include "platform/system/ProcessLauncher.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace {

Q_LOGGING_CATEGORY(lcLink, "pixmosa.app.capture")

using Helper = KLHelperOperations;

const QString kRunningCaptureAppVersionKey = QStringLiteral("RunningCaptureAppVersion");
const QString kHotKeyAlteredKey = QStringLiteral("HotKeyAltered");
const QString kEnableAssistiveDeviceStateKey = QStringLiteral("EnableAssistiveDeviceState");
const QString kShowKelvanoInKey = QStringLiteral("ShowKelvanoIn");
const QString kRecordFilePathKey = QStringLiteral("RecordFilePath");
const QString kCustomRecordingKey = QStringLiteral("CustomRecording");
const QString kMainWindowDidHide = QStringLiteral("MainWindowDidHideNotification");
const QString kPreferenceWindowDidHide = QStringLiteral("PreferenceWindowDidHideNotification");
const QString kMainWindowDidUnHide = QStringLiteral("MainWindowDidUnHideNotification");

QString bundleVersion(const platform::Bundle &bundle)
{
    return bundle.objectForInfoDictionaryKey(QStringLiteral("CFBundleVersion")).toString();
}

QString helperProgramPath()
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + KLAppInfo::helperAppNameWithoutExtension();
}

void startHelperProgram()
{
    // Its diagnostics go where the main application's go.
    const platform::Error error
        = platform::ProcessLauncher::start(helperProgramPath(), {}, platform::ProcessLauncher::OutputChannels::Shared);
    if (!error.isNull())
        qCWarning(lcLink).noquote() << "the helper did not start:" << error.localizedDescription();
}

} // namespace

KLCaptureAndRecordProcessHandler::KLCaptureAndRecordProcessHandler(KLAppInstance &application,
                                                                   KLCaptureProcessDelegate &delegate,
                                                                   KLCaptureDocumentCreator &documents)
    : mApplication(application), mDelegate(delegate), mResults(*this, documents), mMenuServices(*this), mLauncher(startHelperProgram), mDocumentNames([] { return QVariantMap(); })
{
    mStatusObserver = platform::NotificationCenter::defaultCenter().addObserver(
        kAppStatusChangeNotification, [this](const platform::Notification &note) { appStatusChanged(note); });
}

KLCaptureAndRecordProcessHandler::~KLCaptureAndRecordProcessHandler()
{
    clearHelperLink();
    if (mOwnerServer)
        mOwnerServer->invalidate();
}

const platform::ServedProtocol<KLCaptureAndRecordProcessHandler> &KLCaptureAndRecordProcessHandler::servedProtocol()
{
    using Ops = KLOwnerOperations;
    using H = KLCaptureAndRecordProcessHandler;
    using R = KLCaptureResultsHandler;
    using M = KLHelperMenuServices;
    static const auto protocol = platform::ServedProtocol<H>(Ops::kProtocol)
                                     .add(Ops::kGetAppStatus, &H::getAppStatus)
                                     .add(Ops::kLaunchType, &H::launchType)
                                     .add(Ops::kStatusMenuRequired, &H::statusMenuIRequired)
                                     .add(Ops::kProcessIsHidden, &H::processIsHidden)
                                     .add(Ops::kProcessIsUnhidden, &H::processIsUnhidden)
                                     .add(Ops::kProcessWillTerminate, &H::processWillTerminate)
                                     .add(Ops::kResetAppStatus, &H::resetAppStatus)
                                     .add(Ops::kPackageLocation, &H::packageLocation)
                                     .add(Ops::kDocumentNameList, &H::documentNameList)
                                     .add(Ops::kShowAllWindow, &H::showAllWindow)
                                     .add(Ops::kSetOptionKeyIsPressed, &H::setOptionkeyIsPressed)
                                     .add(Ops::kCaptureWillBegin, &H::captureWillBeginWithId)
                                     .add(Ops::kUpdatePreferenceUI, &H::updatePreferenceUI)
                                     .add(Ops::kRestartMainAppWithDelay, &H::restartMainAppWithDelay)
                                     .add(Ops::kUpdateSelection, &H::updateSelectionWithDocumentKey)
                                     .add(Ops::kCaptureDidEndWithInfo, &H::results, &R::captureDidEndWithInfo)
                                     .add(Ops::kCaptureDidEndWithImage, &H::results, &R::captureDidEndWithImage)
                                     .add(Ops::kCaptureDidEndWithError, &H::results, &R::captureDidEndwithError)
                                     .add(Ops::kCaptureDidCancelled, &H::results, &R::captureDidCancelled)
                                     .add(Ops::kRecordingDidBegin, &H::results, &R::recordingDidBegin)
                                     .add(Ops::kRecordingDidEnterBlockingMode, &H::results, &R::recordingDidEnterBlockingMode)
                                     .add(Ops::kRecordingDidEndWithInfo, &H::results, &R::recordingDidEndWithInfo)
                                     .add(Ops::kRecordingDidEndWithError, &H::results, &R::recordingDidEndwithError)
                                     .add(Ops::kRecordDidCancelled, &H::results, &R::recordDidCancelled)
                                     .add(Ops::kImportItems, &H::results, &R::importItems)
                                     .add(Ops::kValidateMenuItem, &H::menuServices, &M::validateMenuItem)
                                     .add(Ops::kApplyKeyCodeToStatusMenu, &H::menuServices, &M::applyKeCodeToStatusMenu)
                                     .add(Ops::kApplyKeyCodeToRecordStatusMenu, &H::menuServices, &M::applyKeCodeToRecordStatusMenu)
                                     .add(Ops::kScreenRecord, &H::menuServices, &M::screenRecord)
                                     .add(Ops::kOpenActiveBrowserURL, &H::menuServices, &M::openActiveBrowserURLInKelvano)
                                     .add(Ops::kCaptureURLFromActiveBrowser, &H::menuServices, &M::captureURLFromActiveBrowser)
                                     .add(Ops::kPreferences, &H::menuServices, &M::preferences)
                                     .add(Ops::kShowKelvano, &H::menuServices, &M::showKelvano)
                                     .add(Ops::kManualUpdate, &H::menuServices, &M::manualUpdate)
                                     .add(Ops::kAboutKelvano, &H::menuServices, &M::aboutKelvano)
                                     .add(Ops::kQuitKelvano, &H::menuServices, &M::quitKelvano)
                                     .add(Ops::kQuitKelvanoExternally, &H::menuServices, &M::quitKelvanoExternally)
                                     .add(Ops::kQuitKelvanoFromHotKey, &H::menuServices, &M::quitKelvanoFromHotKey)
                                     .add(Ops::kStopRecording, &H::menuServices, &M::stopRecording)
                                     .add(Ops::kCancelRecording, &H::menuServices, &M::cancelRecording)
                                     .add(Ops::kPauseOrResumeRecording, &H::menuServices, &M::pauseOrResumeRecording)
                                     .add(Ops::kDidCompleteHotKeyAlert, &H::menuServices, &M::didCompleteHotKeyAlert)
                                     .add(Ops::kSetOverrideSystemDefaultHotkeyState, &H::menuServices, &M::setOverrideSystemDefaultHotkeyState);
    return protocol;
}

// --- The launch ------------------------------------------------------------------------------

bool KLCaptureAndRecordProcessHandler::registerOwnerConnection()
{
    if (mOwnerServer && mOwnerServer->isValid())
        return true;
    auto server = platform::LinkServer::registerName(KLAppInfo::mainAppConnectionName(), servedProtocol().serve(*this));
    if (!server) {
        qCWarning(lcLink).noquote() << "KelvanoOwner failed:" << server.error().localizedDescription();
        return false;
    }
    mOwnerServer = std::move(server).value();
    mOwnerServer->vendObject(kAppInstanceObjectName, KLAppInstance::servedProtocol().serve(mApplication));
    mOwnerServer->vendObject(KLServedUserDefaults::kObjectName,
                             std::make_shared<KLServedUserDefaults>(platform::UserDefaults::standardUserDefaults()));
    return true;
}

void KLCaptureAndRecordProcessHandler::launchProcessWithCompletion(std::function<void()> completion)
{
    registerOwnerConnection();
    const KLHelperProcesses helpers;
    bool helperRuns = false;
    if (helpers.checkForProcess()) {
        const auto expected = platform::Bundle::bundleWithPath(KLAppInfo::helperAppPath());
        helperRuns = helpers.terminateStaleHelpers(KLAppInfo::helperAppPath(), expected ? bundleVersion(*expected) : QString(),
                                                   KLUserDefaults::stringForKey(kRunningCaptureAppVersionKey));
    }
    mCompletionHandler = std::move(completion);
    mConnectionTolerance = 0;
    if (helperRuns)
        handlePostHelperLaunchTask(true);
    else
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(false); });
}

void KLCaptureAndRecordProcessHandler::launchHelperWithCompletionHandler(std::function<void()> completion)
{
    // A login item and a start by the desktop come to the same here: the helper program is started.
    mLauncher();
    completion();
}

void KLCaptureAndRecordProcessHandler::handlePostHelperLaunchTask(bool helperWasRunning)
{
    KLUserDefaults::setObject(bundleVersion(platform::Bundle::mainBundle()), kRunningCaptureAppVersionKey);
    QTimer::singleShot(kConnectDelay, this, [this, helperWasRunning] { registerConnectionWithInfo(helperWasRunning); });
}

bool KLCaptureAndRecordProcessHandler::connectToHelper()
{
    mIsTerminateActionInitiatedFromHelper = false;
    mLastCaptureMode.reset();
    if (mConnection && mConnection->isValid())
        return true;
    clearHelperLink();
    auto connection = platform::LinkConnection::lookup(KLAppInfo::helperAppConnectionName());
    if (!connection)
        return false;
    mConnection = std::move(connection).value();
    mProxy = mConnection->rootProxy();
    KLAppServices::appServices().registerServiceObject(
        std::make_shared<KLLinkedProgram>(mProxy, Helper::kProtocol), kProxyService);
    mDeathObserver = platform::NotificationCenter::defaultCenter().addObserver(platform::kConnectionDidDieNotification,
                                                                               mConnection.get(), [this](const platform::Notification &) { helperConnectionDied(); });
    return true;
}

void KLCaptureAndRecordProcessHandler::registerConnectionWithInfo(bool helperWasRunning)
{
    if (!connectToHelper()) {
        retryConnection(helperWasRunning);
        return;
    }
    const quint64 type = KLAppStatus::appStatus().launchType();
    if (KLUserDefaults::shouldSyncAfterUpdate(type, KLUserDefaults::stringForKey(kLastActiveAppVersionKey)))
        KLUserDefaults::syncHelperAppToMainApp_1_2_4_Update();
    if (type == KLLaunchType::FreshInstallation)
        KLUserDefaults::syncHelperAppLaunchDateToMainApp();
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    KLUserDefaults::registerHelperDeafults();
    announceLaunchToHelper();
    mApplication.activateIgnoringOtherApps();
    if (type == KLLaunchType::Update && !callHelper(Helper::kIsUIElementEnabled).valueOr(true).toBool()
        && !KLUserDefaults::boolForKey(kHotKeyAlteredKey))
        KLHotKeyClient::setAlternativeHotKeys();
    qCInfo(lcLink).noquote() << "linked to the helper";
    completeLaunch();
}

void KLCaptureAndRecordProcessHandler::retryConnection(bool helperWasRunning)
{
    const bool throughWorkspace = KLValue::shouldLaunchHelperUsingWorkspace();
    if (throughWorkspace && mConnectionTolerance >= kWorkspaceLaunchAttempts) {
        mConnectionTolerance = 0;
        putUpHelperLaunchPermissionAlert();
        return;
    }
    if (!throughWorkspace && mConnectionTolerance >= kLoginItemLaunchAttempts) {
        // The launch goes on without the helper; a capture request tries again.
        qCWarning(lcLink).noquote() << "the helper did not answer; going on without it";
        completeLaunch();
        return;
    }
    ++mConnectionTolerance;
    QTimer::singleShot(kConnectDelay, this, [this, helperWasRunning] { registerConnectionWithInfo(helperWasRunning); });
}

void KLCaptureAndRecordProcessHandler::completeLaunch()
{
    if (auto completion = std::exchange(mCompletionHandler, {}))
        completion();
}

void KLCaptureAndRecordProcessHandler::putUpHelperLaunchPermissionAlert()
{
    const QString name = KLAppInfo::appName();
    QMessageBox box(mDelegate.mainWindow());
    box.setText(formattedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Title"), { name }));
    box.setInformativeText(formattedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Body"), { name, name, name }));
    QPushButton *launch = box.addButton(localizedCaptureString(QStringLiteral("Helper-Launch_PermissionAlert_Launch")),
                                        QMessageBox::AcceptRole);
    box.addButton(localizedCaptureString(QStringLiteral("CANCEL")), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == launch) {
        launchHelperWithCompletionHandler([this] { handlePostHelperLaunchTask(false); });
        return;
    }
    completeLaunch();
    mDelegate.terminateApplication(false);
}

// The helper links back to this program, takes over the library and lets its own hot keys go for ours.
void KLCaptureAndRecordProcessHandler::announceLaunchToHelper()
{
    tellHelper(Helper::kParentAppDidLaunch);
    registerHotkeysInHelper();
    if (callHelper(Helper::kGetAppStatus).valueOr(qint64(0)).toLongLong() & KLAppStatus::Recording) {
        KLAppStatus::appStatus().setAppStatus(KLAppStatus::Recording);
        KLAppStatus::appStatus().setAppStatus(KLAppStatus::RecordingSession);
    }
}

bool KLCaptureAndRecordProcessHandler::registerConnection()
{
    if (!connectToHelper())
        return false;
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    announceLaunchToHelper();
    qCInfo(lcLink).noquote() << "linked to the helper again";
    return true;
}

void KLCaptureAndRecordProcessHandler::verifyConnection()
{
    if (mRelinking || mProxy.isValid())
        return;
    mRelinking = true;
    mRelinkAttempts = 0;
    relinkAttempt();
}

void KLCaptureAndRecordProcessHandler::startHelper()
{
    mLauncher();
    if (const auto helper = platform::Bundle::bundleWithPath(KLAppInfo::helperAppPath()))
        KLUserDefaults::setObject(bundleVersion(*helper), kRunningCaptureAppVersionKey);
}

void KLCaptureAndRecordProcessHandler::relinkAttempt()
{
    if (mTerminationInitiated) {
        mRelinking = false;
        mWaitingRequests.clear();
        return;
    }
    if (registerConnection()) {
        endRelink(true);
        return;
    }
    if (mRelinkAttempts >= kLoginItemLaunchAttempts) {
        qCWarning(lcLink).noquote() << "the helper did not answer again";
        endRelink(false);
        return;
    }
    // A helper that ended on its way up is started once more.
    if (!KLHelperProcesses().checkForProcess())
        startHelper();
    ++mRelinkAttempts;
    QTimer::singleShot(kConnectDelay, this, [this] { relinkAttempt(); });
}

void KLCaptureAndRecordProcessHandler::endRelink(bool linked)
{
    mRelinking = false;
    for (const WaitingRequest &request : std::exchange(mWaitingRequests, {}))
        (linked ? request.send : request.giveUp)();
}

void KLCaptureAndRecordProcessHandler::whenLinked(WaitingRequest request)
{
    if (mProxy.isValid()) {
        request.send();
        return;
    }
    mWaitingRequests.push_back(std::move(request));
    verifyConnection();
}

void KLCaptureAndRecordProcessHandler::clearHelperLink()
{
    mDeathObserver.reset();
    if (mProxy.isValid() || mConnection)
        KLAppServices::appServices().unregisterService(kProxyService);
    mProxy = {};
    if (mConnection)
        mConnection->invalidate();
    mConnection.reset();
}

void KLCaptureAndRecordProcessHandler::helperConnectionDied()
{
    qCInfo(lcLink).noquote() << "the link to the helper died";
    clearHelperLink();
    endCaptureLostWithHelper();
    // This program never stays without its helper: it comes back with the hot keys and the status item.
    if (!mTerminationInitiated)
        verifyConnection();
}

// A capture the helper took with it sends no result: the window comes back.
void KLCaptureAndRecordProcessHandler::endCaptureLostWithHelper()
{
    if (!(KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture))
        return;
    qCInfo(lcLink).noquote() << "the capture ended with the helper";
    endCaptureWithoutResult();
}

void KLCaptureAndRecordProcessHandler::endCaptureWithoutResult()
{
    if (mAppWindow)
        mAppWindow->show();
    mResults.captureDidEnd();
    mLastCaptureMode.reset();
}

platform::Result<QVariant> KLCaptureAndRecordProcessHandler::callHelper(const QString &operation,
                                                                        const QVariantList &arguments) const
{
    return mProxy.call(operation, arguments);
}

bool KLCaptureAndRecordProcessHandler::isDeviceInstallationInProgress() const
{
    if (!mProxy.isValid())
        return false;
    const platform::Result<QVariant> answer = mProxy.call(Helper::kIsDeviceInstallationInProgress);
    return answer && answer.value().toBool();
}

bool KLCaptureAndRecordProcessHandler::isRegisteredHelperInstallingDevice()
{
    const auto handler = KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
    return handler && handler->isDeviceInstallationInProgress();
}

void KLCaptureAndRecordProcessHandler::tellHelper(const QString &operation, const QVariantList &arguments) const
{
    if (!mProxy.isValid())
        return;
    const platform::Result<QVariant> answer = mProxy.call(operation, arguments);
    if (!answer)
        qCWarning(lcLink).noquote() << "the helper did not take" << operation << "-" << answer.error().localizedDescription();
}

// --- Hot keys -------------------------------------------------------------------------------------

void KLCaptureAndRecordProcessHandler::registerHotkeysInHelper()
{
    if (!mProxy.isValid())
        return;
    QVariantList records;
    const KLHotKeyTable table = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    for (const QString &action : KLHotKeyActions::listOrder())
        records.append(table.record(action).toVariant());
    tellHelper(Helper::kStartHandlingHotKeys, { records, KLUserDefaults::boolForKey(kEnableAssistiveDeviceStateKey) });
}

bool KLCaptureAndRecordProcessHandler::showHotKeyAlert()
{
    if (!mProxy.isValid())
        return false;
    tellHelper(Helper::kShowHotKeyAlert);
    return true;
}

void KLCaptureAndRecordProcessHandler::setHotkeyEditingMode(bool editing)
{
    if (!mProxy.isValid())
        registerConnection();
    tellHelper(Helper::kSetHotkeyEditingMode, { editing });
    if (!editing)
        registerHotkeysInHelper();
}

void KLCaptureAndRecordProcessHandler::activateStatusMenu()
{
    tellHelper(Helper::kActivateStatusMenu);
}

void KLCaptureAndRecordProcessHandler::removeStatusMenu()
{
    tellHelper(Helper::kRemoveStatusMenu);
}

void KLCaptureAndRecordProcessHandler::updatePreferenceUI()
{
    if (const auto session = KLPreferenceSession::registered())
        session->updateUI();
}

// --- Requests ------------------------------------------------------------------------------------

void KLCaptureAndRecordProcessHandler::getOutOfTheWay(KLCaptureKind kind, bool keepWindows)
{
    // A menu capture does not hold the capture bit.
    if (kind == KLCaptureKind::MenuCapture || kind == KLCaptureKind::MenuCaptureSecondStep)
        mResults.captureDidEnd();
    else
        mResults.captureWillBegin();
    mAppWindow = mDelegate.mainWindow();
    if (!keepWindows && mAppWindow)
        mAppWindow->hide();
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidHide, this);
    platform::NotificationCenter::defaultCenter().post(kPreferenceWindowDidHide, this);
    mLastCaptureMode = kind;
}

platform::Error KLCaptureAndRecordProcessHandler::captureWillBeginWithId(qint32 captureId, const QVariant &captureInfo,
                                                                         bool keepWindows)
{
    const platform::Result<KLCaptureRequest> request
        = KLCaptureRequest::fromPropertyList(QVariantList { qint64(captureId), captureInfo });
    if (!request) {
        qCWarning(lcLink).noquote() << "refused the helper's capture:" << request.error().localizedDescription();
        return request.error();
    }
    qCInfo(lcLink).noquote() << "the helper takes capture" << captureKindName(request->kind) << "of its own";
    getOutOfTheWay(request->kind, keepWindows);
    return {};
}

void KLCaptureAndRecordProcessHandler::captureWithKind(KLCaptureKind kind)
{
    if (!mProxy.isValid())
        verifyConnection();
    const bool keepWindows = std::exchange(mOptionKeyIsPressed, false);
    const bool sameFullScreen = isFullScreenCaptureKind(kind) && mLastCaptureMode == kind;
    if ((KLAppStatus::appStatus().getAppStatus() & KLAppStatus::PrepareRecording) || sameFullScreen)
        return;
    if (kind == KLCaptureKind::MenuCapture) {
        if (!KLUserPreferences::checkIfMenuPreferenceIsSet()) {
            mResults.captureDidEnd();
            return;
        }
        if (!mDelegate.isActive() && mProxy.isValid())
            kind = KLCaptureKind::MenuCaptureSecondStep;
    }
    getOutOfTheWay(kind, keepWindows);
    // On the next turn, once the windows are gone; a helper that is being started again is waited for.
    QTimer::singleShot(0, this, [this, kind] {
        whenLinked({ [this, kind] { sendCapture(kind); }, [this] { captureNotSent(); } });
    });
}

void KLCaptureAndRecordProcessHandler::sendCapture(KLCaptureKind kind)
{
    // A helper linked again meanwhile has cleared the capture under way.
    mLastCaptureMode = kind;
    if (callHelper(Helper::kStartCapture, KLCaptureRequest { kind, std::nullopt }.toPropertyList())) {
        qCInfo(lcLink).noquote() << "the helper takes capture" << captureKindName(kind);
        return;
    }
    captureNotSent();
}

// The request did not reach the helper: nothing waits for a result.
void KLCaptureAndRecordProcessHandler::captureNotSent()
{
    qCWarning(lcLink).noquote() << "the capture request did not reach the helper";
    endCaptureWithoutResult();
    KLAlertPresenter::show(KLAlertRequest { localizedCaptureString(QStringLiteral("Error")),
                                            formattedCaptureString(QStringLiteral("CaptureNotSent"), { KLAppInfo::appName() }),
                                            localizedCaptureString(QStringLiteral("OK")),
                                            {},
                                            {},
                                            false });
}

void KLCaptureAndRecordProcessHandler::recordingPropertiesFromUserdefaults()
{
    KLUserDefaults::setBool(KLUserDefaults::boolForKey(kCustomRecordingKey), kCustomRecordingKey);
}

void KLCaptureAndRecordProcessHandler::initiateRecordingForType(KLRecordKind kind)
{
    if (!mProxy.isValid())
        verifyConnection();
    mOptionKeyIsPressed = false;
    recordingPropertiesFromUserdefaults();
    QTimer::singleShot(0, this, [this, kind] {
        whenLinked({ [this, kind] { tellHelper(Helper::kStartRecording, KLRecordRequest { kind, std::nullopt }.toPropertyList()); },
                     [] { qCWarning(lcLink).noquote() << "the recording request did not reach the helper"; } });
    });
}

void KLCaptureAndRecordProcessHandler::stopRecording()
{
    tellHelper(Helper::kStopAndSaveRecording);
}

void KLCaptureAndRecordProcessHandler::stopAfterInitiatingTermination()
{
    mTerminationInitiated = true;
    stopRecording();
}

void KLCaptureAndRecordProcessHandler::cancelRecording()
{
    tellHelper(Helper::kCancelRecording);
}

void KLCaptureAndRecordProcessHandler::pauseRecording()
{
    tellHelper(Helper::kPauseRecording);
}

void KLCaptureAndRecordProcessHandler::resumeRecording()
{
    tellHelper(Helper::kResumeRecording);
}

void KLCaptureAndRecordProcessHandler::invokeSecondaryPendingActions()
{
    tellHelper(Helper::kInvokeSecondaryPendingActions);
}

void KLCaptureAndRecordProcessHandler::secureAcces()
{
    recordingPropertiesFromUserdefaults();
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    tellHelper(Helper::kSecureAccess);
}

void KLCaptureAndRecordProcessHandler::appStatusChanged(const platform::Notification &notification)
{
    if (notification.sender != &KLAppStatus::appStatus())
        return;
    const qint64 passed = notification.userInfo.value(kNewStatusKey).toLongLong();
    if (!(passed & KLAppStatus::ExternalDeviceRecording))
        return;
    const bool recording = KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording;
    tellHelper(recording ? Helper::kExternalDeviceRecordingDidBegin : Helper::kExternalDeviceRecordingDidEnd);
}

// --- The quit -----------------------------------------------------------------------------------

void KLCaptureAndRecordProcessHandler::terminateProcess(bool quitHelper)
{
    if (!mProxy.isValid())
        registerConnection();
    recordingPropertiesFromUserdefaults();
    tellHelper(Helper::kSetLaunchType, { qint64(KLAppStatus::appStatus().launchType()) });
    mTerminationInitiated = true;
    const bool helperQuits = quitHelper || mIsTerminateActionInitiatedFromHelper;
    mIsTerminateActionInitiatedFromHelper = false;
    if (helperQuits) {
        tellHelper(Helper::kStopConnection);
    } else {
        registerHotkeysInHelper();
        tellHelper(Helper::kActivateStatusMenu);
        tellHelper(Helper::kParentAppWillTerminate);
    }
    if (mOwnerServer)
        mOwnerServer->invalidate();
    mOwnerServer.reset();
    clearHelperLink();
}

void KLCaptureAndRecordProcessHandler::requestForRelaunch()
{
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    if (!mProxy.isValid())
        registerConnection();
    if (mProxy.isValid())
        tellHelper(Helper::kRelaunchKelvano);
    else
        qCWarning(lcLink).noquote() << "Unable to requestForRelaunch. No active connection!";
}

// --- Served to the helper -------------------------------------------------------------------------

qint64 KLCaptureAndRecordProcessHandler::getAppStatus() const
{
    return KLAppStatus::appStatus().getAppStatus();
}

qint64 KLCaptureAndRecordProcessHandler::launchType() const
{
    return qint64(KLAppStatus::appStatus().launchType());
}

bool KLCaptureAndRecordProcessHandler::statusMenuIRequired() const
{
    return KLUserDefaults::integerForKey(kShowKelvanoInKey) == 1;
}

void KLCaptureAndRecordProcessHandler::processIsHidden()
{
    if ((KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture) && mDelegate.mainWindow())
        mDelegate.mainWindow()->hide();
}

void KLCaptureAndRecordProcessHandler::processIsUnhidden()
{
    if ((KLAppStatus::appStatus().getAppStatus() & KLAppStatus::Capture) && mDelegate.mainWindow())
        mDelegate.mainWindow()->show();
}

// The helper ending is no reason for this program to end, not even during a capture.
void KLCaptureAndRecordProcessHandler::processWillTerminate()
{
    endCaptureLostWithHelper();
}

void KLCaptureAndRecordProcessHandler::resetAppStatus(qint32 bits)
{
    if (KLAppStatus::appStatus().getAppStatus() & bits)
        KLAppStatus::appStatus().resetAppStatus(bits);
}

QString KLCaptureAndRecordProcessHandler::packageLocation() const
{
    return KLUserDefaults::stringForKey(kPackageLocationKey);
}

QVariantMap KLCaptureAndRecordProcessHandler::documentNameList() const
{
    return mDocumentNames();
}

void KLCaptureAndRecordProcessHandler::showAllWindow()
{
    QWidget *window = mDelegate.mainWindow();
    if (KLUserDefaults::integerForKey(KLCaptureResultsHandler::kShowKelvanoAfterCaptureKey) == 1 && window
        && !window->isVisible())
        mDelegate.showKelvano();
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidUnHide, this);
}

void KLCaptureAndRecordProcessHandler::restartMainAppWithDelay(double seconds)
{
    QTimer::singleShot(std::chrono::milliseconds(qint64(seconds * 1000)), this, [this] { mDelegate.restartApplication(); });
}
