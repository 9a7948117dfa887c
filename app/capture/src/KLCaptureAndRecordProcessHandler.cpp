/*
 * Links this program with its helper process in both directions. connectToHelper looks the helper
 * up by name and keeps a proxy for outgoing calls, while registerOwnerConnection registers a name
 * under which the helper calls the operations listed in servedProtocol, many of them passed on to
 * the members for results, menus and captures. Connection, proxy and death observer are shared
 * state that clearHelperLink drops together. linkAtLaunch does the work of the first link,
 * registerConnection that of a later one. When the link dies, a running capture is ended and the
 * link is checked again, unless the program is quitting. terminateProcess takes down both
 * directions.
 */
#include "app/capture/KLCaptureAndRecordProcessHandler.h"

#include "app/capture/KLCaptureProcessDelegate.h"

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
#include "shared/records/KLLinkOperations.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ipc/LinkConnection.h"
#include "platform/ipc/LinkServer.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <QWidget>

namespace {

// The category string is the same one the request and result handlers use, so one logging rule
// turns all three on or off.
Q_LOGGING_CATEGORY(lcLink, "pixmosa.app.capture")

using Helper = KLHelperOperations;

const QString kHotKeyAlteredKey = QStringLiteral("HotKeyAltered");
const QString kEnableAssistiveDeviceStateKey = QStringLiteral("EnableAssistiveDeviceState");
const QString kShowKelvanoInKey = QStringLiteral("ShowKelvanoIn");
const QString kMainWindowDidUnHide = QStringLiteral("MainWindowDidUnHideNotification");

} // namespace

// The members receive a reference to this object while it is still being built, so their
// constructors may store it but must not call through it.
KLCaptureAndRecordProcessHandler::KLCaptureAndRecordProcessHandler(KLAppInstance &application,
                                                                   KLCaptureProcessDelegate &delegate,
                                                                   KLCaptureDocumentCreator &documents)
    : mApplication(application), mDelegate(delegate), mResults(*this, documents), mMenuServices(*this), mLaunch(*this), mCaptures(*this), mRecording(*this), mDocumentNames([] { return QVariantMap(); })
{
    // Observing starts before a link exists. Until there is one, tellHelper drops what the
    // observers report, and announceLaunchToHelper catches up later.
    observeStatusForHelper();
}

KLCaptureAndRecordProcessHandler::~KLCaptureAndRecordProcessHandler()
{
    // The death observer goes with the link, so no late notification can reach
    // helperConnectionDied on an object that is being destroyed.
    clearHelperLink();
    if (mOwnerServer)
        mOwnerServer->invalidate();
}

// Maps operation names to methods. An entry with one member pointer runs on this handler itself;
// with two, the first returns the member object and the second runs on it, so kCaptureWillBegin
// ends in captures().captureWillBeginWithId.
const platform::ServedProtocol<KLCaptureAndRecordProcessHandler> &KLCaptureAndRecordProcessHandler::servedProtocol()
{
    using Ops = KLOwnerOperations;
    using H = KLCaptureAndRecordProcessHandler;
    using R = KLCaptureResultsHandler;
    using M = KLHelperMenuServices;
    using C = KLCaptureRequests;
    // Built on the first call and reused afterwards. An operation the helper is to call on this
    // object needs its entry here.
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
                                     .add(Ops::kSetOptionKeyIsPressed, &H::captures, &C::setOptionkeyIsPressed)
                                     .add(Ops::kCaptureWillBegin, &H::captures, &C::captureWillBeginWithId)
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
                                     .add(Ops::kSaveExternalDeviceRecording, &H::menuServices, &M::saveExternalDeviceRecording)
                                     .add(Ops::kCancelExternalDeviceRecording, &H::menuServices, &M::cancelExternalDeviceRecording)
                                     .add(Ops::kExternalDeviceRecordDuration, &H::menuServices, &M::externalDeviceRecordDuration)
                                     .add(Ops::kDidCompleteHotKeyAlert, &H::menuServices, &M::didCompleteHotKeyAlert)
                                     .add(Ops::kSetOverrideSystemDefaultHotkeyState, &H::menuServices, &M::setOverrideSystemDefaultHotkeyState)
                                     .add(Ops::kHotKeyBindingsDidChange, &H::menuServices, &M::hotKeyBindingsDidChange);
    return protocol;
}

// --- The link --------------------------------------------------------------------------------

bool KLCaptureAndRecordProcessHandler::registerOwnerConnection()
{
    // Calling this again while the server is valid changes nothing, whereas a server that has
    // become invalid is replaced. As the helper links back once it is told of the launch, the name
    // has to be registered before announceLaunchToHelper runs.
    if (mOwnerServer && mOwnerServer->isValid())
        return true;
    auto server = platform::LinkServer::registerName(KLAppInfo::mainAppConnectionName(), servedProtocol().serve(*this));
    if (!server) {
        qCWarning(lcLink).noquote() << "KelvanoOwner failed:" << server.error().localizedDescription();
        return false;
    }
    mOwnerServer = std::move(server).value();
    // Besides this handler, the same registered name gives the helper two more objects, the
    // application instance and the standard user defaults, each found by its own object name.
    mOwnerServer->vendObject(kAppInstanceObjectName, KLAppInstance::servedProtocol().serve(mApplication));
    mOwnerServer->vendObject(KLServedUserDefaults::kObjectName,
                             std::make_shared<KLServedUserDefaults>(platform::UserDefaults::standardUserDefaults()));
    return true;
}

// Makes sure there is a valid connection and a proxy on it, and returns false when the helper's
// name cannot be looked up. It tells the helper nothing; that is left to linkAtLaunch and
// registerConnection.
bool KLCaptureAndRecordProcessHandler::connectToHelper()
{
    // Both resets happen even when the link is already there, so each call forgets a quit begun by
    // the helper and the kind of the last capture. A caller that needs either value has to read it
    // first.
    mIsTerminateActionInitiatedFromHelper = false;
    mCaptures.clearLastCaptureMode();
    if (mConnection && mConnection->isValid())
        return true;
    // A connection that is present but no longer valid still has its proxy, observer and
    // registered service. They are removed before the lookup, so a failed lookup leaves no link at
    // all rather than a stale one.
    clearHelperLink();
    auto connection = platform::LinkConnection::lookup(KLAppInfo::helperAppConnectionName());
    if (!connection)
        return false;
    mConnection = std::move(connection).value();
    mProxy = mConnection->rootProxy();
    // Code elsewhere reaches the helper through this service instead of through the handler. It
    // wraps the current proxy, so it has to be registered anew for each connection, and
    // clearHelperLink has to remove it.
    KLAppServices::appServices().registerServiceObject(
        std::make_shared<KLLinkedProgram>(mProxy, Helper::kProtocol), kProxyService);
    // The observer is bound to this one connection object, so the death of another connection does
    // not count as the loss of the helper.
    mDeathObserver = platform::NotificationCenter::defaultCenter().addObserver(platform::kConnectionDidDieNotification,
                                                                               mConnection.get(), [this](const platform::Notification &) { helperConnectionDied(); });
    return true;
}

// Used for the first link of a run. Beyond what registerConnection does, it brings over settings
// after an update or a fresh installation and activates the application. Without a helper it
// returns false before any of that.
bool KLCaptureAndRecordProcessHandler::linkAtLaunch()
{
    if (!connectToHelper())
        return false;
    const quint64 type = KLAppStatus::appStatus().launchType();
    // The settings are synced before the package location is read below, so the path sent to the
    // helper is the one that holds after the sync.
    if (KLUserDefaults::shouldSyncAfterUpdate(type, KLUserDefaults::stringForKey(kLastActiveAppVersionKey)))
        KLUserDefaults::syncHelperAppToMainApp_1_2_4_Update();
    if (type == KLLaunchType::FreshInstallation)
        KLUserDefaults::syncHelperAppLaunchDateToMainApp();
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    KLUserDefaults::registerHelperDeafults();
    announceLaunchToHelper();
    mApplication.activateIgnoringOtherApps();
    // A failed call counts as true through valueOr(true), which leaves the hot keys alone. The
    // alternative ones are set when the helper clearly answers false after an update and the user
    // has not altered the hot keys.
    if (type == KLLaunchType::Update && !callHelper(Helper::kIsUIElementEnabled).valueOr(true).toBool()
        && !KLUserDefaults::boolForKey(kHotKeyAlteredKey))
        KLHotKeyClient::setAlternativeHotKeys();
    qCInfo(lcLink).noquote() << "linked to the helper";
    return true;
}

// The helper links back to this program, takes over the library and lets its
// own hot keys go for ours; it learns what its hot keys need of this program.
void KLCaptureAndRecordProcessHandler::announceLaunchToHelper()
{
    tellHelper(Helper::kParentAppDidLaunch);
    registerHotkeysInHelper();
    mRecording.adoptRecordingOfLinkedHelper();
    // The observers report changes only, so a newly linked helper would not learn of a mode that
    // was switched on earlier. These two states are therefore sent here if they are on; nothing is
    // sent if they are off.
    if (KLAppStatus::appStatus().tutorialMode())
        tellHelper(Helper::kTutorialModeDidChange, { true });
    if (KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording)
        tellHelper(Helper::kExternalDeviceRecordingDidBegin);
}

// May be called at any time during a run, since it neither syncs settings nor activates the
// application. If the link already exists, the package location and the announcement are simply
// sent again.
bool KLCaptureAndRecordProcessHandler::registerConnection()
{
    if (!connectToHelper())
        return false;
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    announceLaunchToHelper();
    qCInfo(lcLink).noquote() << "linked to the helper again";
    return true;
}

void KLCaptureAndRecordProcessHandler::observeStatusForHelper()
{
    platform::NotificationCenter &center = platform::NotificationCenter::defaultCenter();
    const void *status = &KLAppStatus::appStatus();
    mStatusObservers.push_back(center.addObserver(kAppStatusChangeNotification, status, [this](const platform::Notification &note) {
        // The value in the notification serves only to see whether the external recording bit is
        // concerned; other status changes are not passed on.
        if (!(note.userInfo.value(kNewStatusKey).toLongLong() & KLAppStatus::ExternalDeviceRecording))
            return;
        // Whether the recording began or ended comes from the current status, not from the
        // notification. If the bit is concerned but no longer set, the helper is told DidEnd.
        const bool recording = KLAppStatus::appStatus().getAppStatus() & KLAppStatus::ExternalDeviceRecording;
        tellHelper(recording ? Helper::kExternalDeviceRecordingDidBegin : Helper::kExternalDeviceRecordingDidEnd);
    }));
    mStatusObservers.push_back(center.addObserver(kTutorialModeChangeNotification, status, [this](const platform::Notification &) {
        tellHelper(Helper::kTutorialModeDidChange, { KLAppStatus::appStatus().tutorialMode() });
    }));
}

void KLCaptureAndRecordProcessHandler::clearHelperLink()
{
    // The observer has to go before the connection is invalidated. Otherwise a death notification
    // caused by our own clean-up could run helperConnectionDied and start the helper again.
    mDeathObserver.reset();
    // The test needs the old proxy and connection, so the service is unregistered before they are
    // emptied. A second call in a row finds neither and does nothing.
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
    // The dead link is cleared first, so the steps below see no helper and do not try to call the
    // old one.
    clearHelperLink();
    mCaptures.endCaptureLostWithHelper();
    mRecording.helperDidGoAway();
    // This program never stays without its helper: it comes back with the hot keys and the status item.
    if (!mTerminationInitiated)
        mLaunch.verifyConnection();
}

// Returns the helper's answer or the error to the caller, who has to deal with a failure.
// tellHelper is for calls whose failure needs no more than a log line.
platform::Result<QVariant> KLCaptureAndRecordProcessHandler::callHelper(const QString &operation,
                                                                        const QVariantList &arguments) const
{
    return mProxy.call(operation, arguments);
}

void KLCaptureAndRecordProcessHandler::tellHelper(const QString &operation, const QVariantList &arguments) const
{
    // Without a link the message is dropped silently, not queued. What the helper must know after
    // a later link has to be sent again by announceLaunchToHelper.
    if (!mProxy.isValid())
        return;
    const platform::Result<QVariant> answer = mProxy.call(operation, arguments);
    if (!answer)
        qCWarning(lcLink).noquote() << "the helper did not take" << operation << "-" << answer.error().localizedDescription();
}

// Uses send instead of call: an error here means the message could not be handed over, and no
// answer from the helper comes back. Unlike tellHelper it does not check for a link, so its caller
// does.
void KLCaptureAndRecordProcessHandler::sendToHelper(const QString &operation, const QVariantList &arguments) const
{
    if (const platform::Error sent = mProxy.send(operation, arguments); !sent.isNull())
        qCWarning(lcLink).noquote() << "the helper was not handed" << operation << "-" << sent.localizedDescription();
}

// False also stands for no link and for a failed call, so it does not prove that the helper is
// idle.
bool KLCaptureAndRecordProcessHandler::isDeviceInstallationInProgress() const
{
    if (!mProxy.isValid())
        return false;
    const platform::Result<QVariant> answer = mProxy.call(Helper::kIsDeviceInstallationInProgress);
    return answer && answer.value().toBool();
}

// For callers without a reference to the handler: it is looked up among the application's
// services, and if none is registered the answer is false.
bool KLCaptureAndRecordProcessHandler::isRegisteredHelperInstallingDevice()
{
    const auto handler = KLAppServices::appServices().serviceForKey<KLCaptureAndRecordProcessHandler>(kCaptureProcessService);
    return handler && handler->isDeviceInstallationInProgress();
}

void KLCaptureAndRecordProcessHandler::invokeSecondaryPendingActions()
{
    tellHelper(Helper::kInvokeSecondaryPendingActions);
}

void KLCaptureAndRecordProcessHandler::secureAcces()
{
    // The recording settings are written and the package location is sent before kSecureAccess, so
    // both are up to date when the helper handles it.
    KLHelperRecording::writeRecordingSettings();
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    tellHelper(Helper::kSecureAccess);
}

// --- Hot keys and the status item ------------------------------------------------------------

void KLCaptureAndRecordProcessHandler::registerHotkeysInHelper()
{
    if (!mProxy.isValid())
        return;
    QVariantList records;
    // If no table is stored, a default one is used, so the helper receives a record for each
    // action in listOrder and not just for those the user changed.
    const KLHotKeyTable table = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    for (const QString &action : KLHotKeyActions::listOrder())
        records.append(table.record(action).toVariant());
    // The complete list is sent each time, on linking, when editing ends and before a quit that
    // leaves the helper running, together with the assistive device setting.
    sendToHelper(Helper::kStartHandlingHotKeys, { records, KLUserDefaults::boolForKey(kEnableAssistiveDeviceStateKey) });
}

// True means that a helper was linked when the request was made. Whether it accepted the request
// shows only in the log.
bool KLCaptureAndRecordProcessHandler::showHotKeyAlert()
{
    if (!mProxy.isValid())
        return false;
    tellHelper(Helper::kShowHotKeyAlert);
    return true;
}

void KLCaptureAndRecordProcessHandler::setHotkeyEditingMode(bool editing)
{
    // A lost link is set up again first. That already sends the hot keys, and the editing mode
    // follows after them; if linking fails, the messages below are dropped.
    if (!mProxy.isValid())
        registerConnection();
    tellHelper(Helper::kSetHotkeyEditingMode, { editing });
    // The end of editing sends the stored table again, so changes made meanwhile reach the helper.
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

// --- The quit -----------------------------------------------------------------------------------

void KLCaptureAndRecordProcessHandler::terminateProcess(bool quitHelper)
{
    // The helper has to hear of the quit in either case below, so a missing link is tried once
    // more before anything is sent.
    if (!mProxy.isValid())
        registerConnection();
    KLHelperRecording::writeRecordingSettings();
    tellHelper(Helper::kSetLaunchType, { qint64(KLAppStatus::appStatus().launchType()) });
    // Set before the helper is told to stop: if the link dies during the following calls,
    // helperConnectionDied then does not bring the helper back.
    mTerminationInitiated = true;
    // A quit that began in the helper ends the helper too, even with quitHelper false. The flag is
    // read here and then cleared.
    const bool helperQuits = quitHelper || mIsTerminateActionInitiatedFromHelper;
    mIsTerminateActionInitiatedFromHelper = false;
    if (helperQuits) {
        tellHelper(Helper::kStopConnection);
    } else {
        // The helper stays behind without this program, so it gets the current hot keys and its
        // status menu before it is told that the parent goes.
        registerHotkeysInHelper();
        tellHelper(Helper::kActivateStatusMenu);
        tellHelper(Helper::kParentAppWillTerminate);
    }
    // The served name is withdrawn after the calls above, so the helper can still call back while
    // it handles them.
    if (mOwnerServer)
        mOwnerServer->invalidate();
    mOwnerServer.reset();
    clearHelperLink();
}

void KLCaptureAndRecordProcessHandler::requestForRelaunch()
{
    // Without a link this message is dropped, but registerConnection below sends the same location
    // itself, so the helper has it before kRelaunchKelvano either way.
    tellHelper(Helper::kChangePackageLocation, { KLUserDefaults::stringForKey(kPackageLocationKey) });
    if (!mProxy.isValid())
        registerConnection();
    if (mProxy.isValid())
        tellHelper(Helper::kRelaunchKelvano);
    else
        qCWarning(lcLink).noquote() << "Unable to requestForRelaunch. No active connection!";
}

void KLCaptureAndRecordProcessHandler::stopAfterInitiatingTermination()
{
    // Set before the recording is stopped, because its result may arrive afterwards:
    // recordingDidEndWithInfo then stores the movie without bringing windows back.
    mTerminationInitiated = true;
    mRecording.stopRecording();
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
    // Only the stored number 1 asks for the status menu; any other value gives false.
    return KLUserDefaults::integerForKey(kShowKelvanoInKey) == 1;
}

void KLCaptureAndRecordProcessHandler::processIsHidden()
{
    // The window follows the helper only while the capture bit is set. A menu capture does not
    // hold that bit, so this call and processIsUnhidden leave the window alone then.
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
    mCaptures.endCaptureLostWithHelper();
}

void KLCaptureAndRecordProcessHandler::resetAppStatus(qint32 bits)
{
    // One common bit is enough for the whole mask to be passed on. With status 6 and bits 3 the
    // test gives 2, and resetAppStatus(3) runs; with status 4 and bits 3 it gives 0 and nothing
    // happens.
    if (KLAppStatus::appStatus().getAppStatus() & bits)
        KLAppStatus::appStatus().resetAppStatus(bits);
}

QString KLCaptureAndRecordProcessHandler::packageLocation() const
{
    return KLUserDefaults::stringForKey(kPackageLocationKey);
}

QVariantMap KLCaptureAndRecordProcessHandler::documentNameList() const
{
    // The names come from a function held in a member. The one set in the constructor returns an
    // empty map.
    return mDocumentNames();
}

void KLCaptureAndRecordProcessHandler::showAllWindow()
{
    QWidget *window = mDelegate.mainWindow();
    // The window is brought back only if the setting is 1 and a main window exists that is not
    // visible yet.
    if (KLUserDefaults::integerForKey(KLCaptureResultsHandler::kShowKelvanoAfterCaptureKey) == 1 && window
        && !window->isVisible())
        mDelegate.showKelvano();
    // Posted in every case, even if the window stayed hidden, so observers must not take it as
    // proof that the window is on the screen.
    platform::NotificationCenter::defaultCenter().post(kMainWindowDidUnHide, this);
}

void KLCaptureAndRecordProcessHandler::updatePreferenceUI()
{
    if (const auto session = KLPreferenceSession::registered())
        session->updateUI();
}

void KLCaptureAndRecordProcessHandler::restartMainAppWithDelay(double seconds)
{
    // The call returns to the helper at once and the restart follows from the event loop.
    // Fractions below a millisecond are cut off: 0.5 gives 500 ms, 1.2345 gives 1234 ms. The timer
    // is tied to this object and does not fire after its destruction.
    QTimer::singleShot(std::chrono::milliseconds(qint64(seconds * 1000)), this, [this] { mDelegate.restartApplication(); });
}
