#include "helper/shell/KLHelperHotKeys.h"

#include "KLHelperStrings.h"

#include "helper/hotkeys/KLHelperHotkeyHandler.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/shell/KLHelperCaptures.h"
#include "helper/shell/KLHelperCommands.h"
#include "helper/shell/KLHelperRecordings.h"
#include "helper/shell/KLHelperUsageCounters.h"
#include "helper/status/KLStatusMenuController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/KLApplication.h"
#include "shared/values/KLValue.h"

#include "platform/capture/CaptureError.h"
#include "platform/capture/GlobalHotKeys.h"

namespace {

using Ops = KLOwnerOperations;

// Why the hot keys could not be held when the user was last told so.
const QString kUnavailableReasonShownKey = QStringLiteral("HotKeysUnavailableReasonShown");

} // namespace

KLHelperHotKeys::KLHelperHotKeys(KLApplication &application, Parts parts, platform::GlobalHotKeys &hotKeys)
    : mApplication(application), mParts(parts), mHotKeys(hotKeys)
{
    mHotKeys.setBindingsHandler([this] {
        // Refused by the desktop after the fact, and none other holds them.
        if (const platform::GlobalHotKeys::Bindings held = mHotKeys.bindings(); held.heldBy.isEmpty())
            tellUnavailable(held.problem);
        tellBindings();
    });
}

KLHelperHotKeys::~KLHelperHotKeys()
{
    mHotKeys.setBindingsHandler({});
    dropHandler();
}

void KLHelperHotKeys::startHandlingHotKeyWithInfo(const QVariantList &hotKeys, bool isAuthenticated)
{
    const bool wasEditing = mHotKeyHandler && mHotKeyHandler->inHotkeyEditingMode();
    QList<KLHotKeyRecord> records;
    for (const QVariant &record : hotKeys)
        records.append(KLHotKeyRecord::fromVariant(record));
    auto handler = std::make_unique<KLHelperHotkeyHandler>(records, mHotKeys);
    handler->setActionHandler([this](int index) { handleAction(index); });
    handler->setEditingTimeLimitHandler([] {});
    // The new keys are held over the earlier handler's, which never go free in between.
    if (mHotKeyHandler)
        handler->takeOverFrom(*mHotKeyHandler);
    else
        handler->registerHotKeys(true);
    mHotKeyHandler = std::move(handler);
    tellIfUnavailable(mHotKeyHandler->registrationError());
    if (mParts.link.isMainAppLaunched()) {
        // The desktop asks no permission for the helper's hot keys.
        mParts.link.tell(Ops::kSetOverrideSystemDefaultHotkeyState, { isAuthenticated });
        if (wasEditing)
            mHotKeyHandler->setInHotkeyEditingMode(true);
        tellBindings();
    }
    // The keys act from the moment they are held.
    mAppEnabled = true;
    if (mEnabledHandler)
        mEnabledHandler();
}

void KLHelperHotKeys::tellIfUnavailable(const platform::Error &failure)
{
    if (failure.isNull())
        KLUserDefaults::removeObjectForKey(kUnavailableReasonShownKey);
    else if (failure.code() == platform::kCaptureUnavailable)
        tellUnavailable(failure.localizedDescription());
}

void KLHelperHotKeys::tellUnavailable(const QString &reason)
{
    // Once for each reason: the Shortcut Keys pane says it from then on.
    if (KLUserDefaults::stringForKey(kUnavailableReasonShownKey) == reason)
        return;
    KLUserDefaults::setObject(reason, kUnavailableReasonShownKey);
    showHelperAlert(localizedHelperString(QStringLiteral("Some of the hot keys could not be enabled!")),
                    formattedHelperString(QStringLiteral("HotKeysUnavailableInformation"),
                                          { KLAppInfo::appName(), KLHelperCommands::exampleCommand() }));
}

void KLHelperHotKeys::startHandlingStoredHotKeys()
{
    const std::optional<KLHotKeyTable> table = KLHotKeyTable::stored();
    QVariantList records;
    for (const KLHotKeyRecord &record : KLHelperHotkeyHandler::hotKeysList(table))
        records.append(record.toVariant());
    startHandlingHotKeyWithInfo(records, true);
    if (table)
        mParts.statusMenu.applyKeyEquivalents(table->records());
}

void KLHelperHotKeys::dropHandler()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(false);
    mHotKeyHandler.reset();
}

void KLHelperHotKeys::setHotkeyEditingMode(bool editing)
{
    if (mHotKeyHandler)
        mHotKeyHandler->setInHotkeyEditingMode(editing);
}

void KLHelperHotKeys::turnOffHotKeys()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(false);
}

void KLHelperHotKeys::turnOnHotKeys()
{
    if (mHotKeyHandler)
        mHotKeyHandler->registerHotKeys(true);
}

void KLHelperHotKeys::showHotKeyAlert()
{
    // The desktop needs no permission for the helper's hot keys.
    if (mParts.link.isMainAppLaunched())
        mParts.link.tell(Ops::kDidCompleteHotKeyAlert);
}

void KLHelperHotKeys::tellBindings()
{
    if (mHotKeyHandler && mParts.link.isMainAppLaunched())
        mParts.link.tell(Ops::kHotKeyBindingsDidChange, { mHotKeyHandler->bindings().toVariant() });
}

bool KLHelperHotKeys::mayAct() const
{
    // A modal window or sheet of either program switches this program's interface off.
    if (!mAppEnabled || !mApplication.enabled() || KLAppStatus::hasOwnModalWindow() || KLAppStatus::hasOwnAttachedSheet())
        return false;
    const bool linked = mParts.link.isMainAppLaunched();
    if (linked && mParts.recordings.isExternalDeviceRecording())
        return false;
    return !KLAppStatus::appStatus().tutorialMode() && !(linked && mMainApplicationTutorialMode);
}

void KLHelperHotKeys::chooseItem(int tag, const QString &action)
{
    if (QAction *item = mParts.statusMenu.menus().statusItemWithTag(tag); item && mParts.statusMenu.isItemAvailable(*item))
        mParts.statusMenu.performAction(action, item);
}

void KLHelperHotKeys::startRecordingItem(int tag)
{
    // From its request until its result a recording keeps the next one from starting.
    const KLRecordingState state = mParts.recordings.recording().state();
    const bool busy = state != KLRecordingState::Idle && state != KLRecordingState::Failed;
    if (!busy && !mParts.recordings.isDeviceInstallationInProgress())
        chooseItem(tag, Ops::kScreenRecord);
}

void KLHelperHotKeys::handleAction(int index)
{
    if (!mayAct())
        return;
    const bool connected = mParts.link.isMainAppLaunched();
    switch (index) {
    case 0: return chooseItem(KLStatusMenus::kShowAppTag, Ops::kShowKelvano);
    case 1: return chooseItem(KLStatusMenus::kFullScreenTag, Ops::kCaptureImage);
    case 2: return chooseItem(KLStatusMenus::kTimedFullScreenTag, Ops::kCaptureImage);
    case 3: return chooseItem(KLStatusMenus::kSelectionTag, Ops::kCaptureImage);
    case 4: return chooseItem(KLStatusMenus::kWindowTag, Ops::kCaptureImage);
    case 5:
        if (connected)
            chooseItem(KLStatusMenus::kMenuCaptureTag, Ops::kCaptureImage);
        else
            mParts.captures.startCapture(KLCaptureRequest { KLCaptureKind::MenuCaptureSecondStep, std::nullopt });
        mParts.usage.menuCaptureTriggerCount(2);
        return;
    case 6: return startRecordingItem(KLStatusMenus::kFullScreenRecordingTag);
    case 7: return startRecordingItem(KLStatusMenus::kSelectionRecordingTag);
    case 8: return chooseItem(KLStatusMenus::kSnapBrowserURLTag, Ops::kCaptureURLFromActiveBrowser);
    case 9:
        if (KLValue::shouldShowBrowserMenuOptions())
            chooseItem(KLStatusMenus::kOpenBrowserURLTag, Ops::kOpenActiveBrowserURL);
        return;
    case 10:
        mParts.statusMenu.performAction(mParts.recordings.recording().isPreparing() ? Ops::kCancelRecording : Ops::kStopRecording, nullptr);
        return;
    case 11:
        if (mParts.recordings.recording().isRecording())
            mParts.statusMenu.performAction(Ops::kPauseOrResumeRecording, nullptr);
        return;
    case 12:
        if (connected)
            chooseItem(KLStatusMenus::kFloatingPanelsTag, Ops::kCaptureImage);
        else
            mParts.captures.startCapture(KLCaptureRequest { KLCaptureKind::FrozenScreen, std::nullopt });
        return;
    default:
        return;
    }
}
