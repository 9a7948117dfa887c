/*
 * Answers the helper's menus and hot keys inside the main application. The helper asks which items
 * are enabled, hidden or bound to keys, and these answers are built from the application status,
 * the stored hot key table and the feature switches. Commands are passed on to the delegate, the
 * recording session or the external device session. Work that may put up an alert is deferred by a
 * timer, so the helper's call returns first. Quitting during a recording takes the longest path:
 * pause, ask, then either resume or stop and terminate.
 */
#include "app/capture/KLHelperMenuServices.h"

#include "KLCaptureStrings.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLCaptureProcessDelegate.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLActionItemValidator.h"
#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLPreferenceSession.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLHotKeyActions.h"
#include "shared/defaults/KLHotKeyAlertCompletion.h"
#include "shared/defaults/KLHotKeyBindings.h"
#include "shared/defaults/KLHotKeyTable.h"
#include "shared/devicecapture/KLExternalDeviceRecordingService.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/NSAlertExtension.h"
#include "shared/values/KLValue.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

using Actions = KLHotKeyActions;

// Pairs a menu item's tag with its hot key action. The action is held by reference, so it must
// name a string that outlives the tables; a temporary would leave the reference dangling.
struct TaggedAction
{
    int tag;
    const QString &action;
};

// The status menu's items and the hot keys whose key equivalents they show.
const TaggedAction kStatusMenuActions[] = {
    { 5, Actions::kShowKelvano },
    { captureId(KLCaptureKind::FullScreen), Actions::kFullscreenCapture },
    { captureId(KLCaptureKind::TimedFullScreen), Actions::kTimedFullscreenCapture },
    { captureId(KLCaptureKind::FrozenScreen), Actions::kCaptureFloatingPanels },
    { captureId(KLCaptureKind::PreviousSelectionMode), Actions::kSelectionCapture },
    { captureId(KLCaptureKind::Window), Actions::kObjectCapture },
    { captureId(KLCaptureKind::MenuCapture), Actions::kMenuCapture },
    { 20, Actions::kOpenCurrentURL },
    { 21, Actions::kSnapActiveBrowserURL },
    { recordId(KLRecordKind::WholeScreen), Actions::kFullscreenRecording },
    { recordId(KLRecordKind::Area), Actions::kSelectionRecording },
};
// Tags 1 and 2 share one action. Since the records are keyed by action, asking for both tags gives
// a single entry.
const TaggedAction kRecordMenuActions[] = {
    { 6, Actions::kStopVideoRecording },
    { 1, Actions::kPauseVideoRecording },
    { 2, Actions::kPauseVideoRecording },
};

// Must stay equal to the tag of the kOpenCurrentURL row above, because keyEquivalents picks the
// item to hide by this number.
constexpr int kOpenBrowserURLTag = 20;
constexpr std::chrono::milliseconds kPauseBeforeAlert { 100 };
constexpr std::chrono::milliseconds kResumeDelay { 500 };

// True when at least one bit of the mask is set in the current status.
bool isSet(qint32 bit)
{
    return (KLAppStatus::appStatus().getAppStatus() & bit) != 0;
}

// The records of the switched-on hot keys of the items asked about.
template<size_t N>
QVariantMap keyEquivalents(const TaggedAction (&actions)[N], const QVariantList &tags, QVariantList &hidden)
{
    // With no stored table, a default-constructed one supplies the records.
    const KLHotKeyTable table = KLHotKeyTable::stored().value_or(KLHotKeyTable());
    QVariantMap records;
    for (const TaggedAction &entry : actions) {
        if (!tags.contains(QVariant(qint64(entry.tag))))
            continue;
        // Checked before the hot key is read, so a hidden item gets no record even if its key is
        // switched on.
        if (entry.tag == kOpenBrowserURLTag && !KLValue::shouldShowBrowserMenuOptions()) {
            hidden.append(entry.tag);
            continue;
        }
        const KLHotKeyRecord record = table.record(entry.action);
        // A hot key that is not switched on is left out of the map, which tells the helper that
        // there is no key equivalent to show.
        if (record.hotkeyEnabledState() == KLHotKeyRecord::kYes)
            records.insert(entry.action, record.toVariant());
    }
    return records;
}

} // namespace

// The general vetoes come first: a recording being prepared or a refusing validator disables every
// item, whatever its action. Only then do the rules of single actions count, and an action without
// a rule is enabled.
bool KLHelperMenuServices::validateMenuItem(const QVariantMap &item) const
{
    const QString action = item.value(kActionKey).toString();
    if (isSet(KLAppStatus::PrepareRecording))
        return false;
    // The validator also answers for a modal window or a sheet in either program.
    if (!KLActionItemValidator::actionItemValidator()->shouldValidateActionItems())
        return false;
    if (action == KLOwnerOperations::kScreenRecord)
        return !isSet(KLAppStatus::RecordingSession);
    if (action == KLOwnerOperations::kCaptureURLFromActiveBrowser)
        return mProcess.delegate().canCaptureURLFromActiveBrowser();
    if (action == KLOwnerOperations::kManualUpdate)
        return mProcess.delegate().canCheckForUpdates();
    return true;
}

QVariantMap KLHelperMenuServices::applyKeCodeToStatusMenu(const QVariantList &tags) const
{
    QVariantList hidden;
    const QVariantMap records = keyEquivalents(kStatusMenuActions, tags, hidden);
    // These two tags are added whether or not the helper asked about them, unlike the browser
    // item, which is hidden only when its tag is in the list.
    if (!KLValue::shouldSupportUpdateFeature())
        hidden << qint64(103) << qint64(104);
    return { { kHotKeysValuesKey, records }, { kHiddenTagsKey, hidden } };
}

QVariantMap KLHelperMenuServices::applyKeCodeToRecordStatusMenu(const QVariantList &tags) const
{
    // Stays empty: the record table has no row with the one tag that keyEquivalents can hide.
    QVariantList hidden;
    return { { kHotKeysValuesKey, keyEquivalents(kRecordMenuActions, tags, hidden) }, { kHiddenTagsKey, hidden } };
}

// The tag itself is the record type. Both settings are made before startSession, so that the
// session starts with them.
void KLHelperMenuServices::screenRecord(const QVariant &tag)
{
    const std::shared_ptr<KLRecordSessionService> session = KLRecordSessionService::sessionHandler();
    session->setExitFullScreen(false);
    session->setRecordType(qint32(tag.toLongLong()));
    session->startSession();
}

void KLHelperMenuServices::showKelvano(const QVariant &)
{
    mProcess.delegate().showKelvano();
}

void KLHelperMenuServices::manualUpdate(const QVariant &)
{
    mProcess.delegate().manualUpdate();
}

void KLHelperMenuServices::aboutKelvano(const QVariant &)
{
    mProcess.delegate().showAboutWindow();
}

void KLHelperMenuServices::preferences(const QVariant &)
{
    // Without a registered preference session the request is dropped.
    if (const auto session = KLPreferenceSession::registered())
        session->startSessionOnPane(0);
}

void KLHelperMenuServices::setOverrideSystemDefaultHotkeyState(bool enabled)
{
    if (const auto session = KLPreferenceSession::registered())
        session->setOverrideSystemDefaultState(enabled ? 1 : 0, true);
}

void KLHelperMenuServices::hotKeyBindingsDidChange(const QVariantMap &bindings)
{
    KLHotKeyBindingsReport::shared().setLatest(KLHotKeyBindings::fromVariant(bindings));
}

// Both may ask the user or tell of a failure: they run once the helper's call has its answer.
void KLHelperMenuServices::openActiveBrowserURLInKelvano(const QVariant &)
{
    // With mProcess as the context, the pending call is dropped if that object is destroyed first.
    QTimer::singleShot(0, &mProcess, [this] { mProcess.delegate().openActiveBrowserURL(); });
}

void KLHelperMenuServices::captureURLFromActiveBrowser(const QVariant &)
{
    QTimer::singleShot(0, &mProcess, [this] { mProcess.delegate().captureURLFromActiveBrowser(); });
}

void KLHelperMenuServices::quitKelvano(const QVariant &)
{
    quit(true, false);
}

void KLHelperMenuServices::quitKelvanoExternally(const QVariant &)
{
    quit(true, true);
}

void KLHelperMenuServices::quitKelvanoFromHotKey()
{
    quit(false, false);
}

// Without a recording the application terminates directly. With one, nothing is ended here: the
// recording is paused and the user's answer decides. fromHelper and external travel along
// unchanged, so that the later termination acts as the direct one would.
void KLHelperMenuServices::quit(bool fromHelper, bool external)
{
    if (!isSet(KLAppStatus::Recording)) {
        // Set before terminateApplication, so the mark is already in place when termination
        // begins.
        if (fromHelper)
            mProcess.setTerminateActionInitiatedFromHelper(true);
        mProcess.delegate().terminateApplication(external);
        return;
    }
    if (fromHelper)
        mProcess.application().activateIgnoringOtherApps();
    mProcess.recording().pauseRecording();
    // Asked after the helper's call has been answered, a moment after the pause.
    QTimer::singleShot(kPauseBeforeAlert, &mProcess, [this, fromHelper, external] { askToStopRecordingAndQuit(fromHelper, external); });
}

void KLHelperMenuServices::askToStopRecordingAndQuit(bool fromHelper, bool external)
{
    // The first button means quit; every other response counts as cancel and lets the recording go
    // on.
    NSAlertExtension::beginModal(
        NSAlertExtension::alertWithButtons(localizedCaptureString(QStringLiteral("RecordingInProgressQuitTitle")),
                                           localizedCaptureString(QStringLiteral("RecordingInProgressQuitMsg")),
                                           { localizedCaptureString(QStringLiteral("RecordingInProgressQuitQuitTitle")),
                                             localizedCaptureString(QStringLiteral("RecordingInProgressQuitCancelTitle")) }),
        [this, fromHelper, external, process = QPointer(&mProcess)](qint64 response) {
            // The answer comes later, when the link handler may be gone. The guarded pointer is
            // then null and the answer is ignored.
            if (process)
                answerStopRecordingAndQuit(response == NSAlertExtension::kAlertFirstButtonReturn, fromHelper, external);
        });
}

void KLHelperMenuServices::answerStopRecordingAndQuit(bool stop, bool fromHelper, bool external)
{
    // Cancelling undoes the pause made in quit, after half a second. The termination mark has not
    // been set by then, so there is nothing else to take back.
    if (!stop) {
        QTimer::singleShot(kResumeDelay, &mProcess, [this] { mProcess.recording().resumeRecording(); });
        return;
    }
    // The recording is stopped before termination is asked for.
    mProcess.recording().stopRecording();
    if (fromHelper)
        mProcess.setTerminateActionInitiatedFromHelper(true);
    mProcess.delegate().terminateApplication(external);
}

void KLHelperMenuServices::stopRecording(const QVariant &)
{
    KLRecordSessionService::sessionHandler()->endSession();
}

void KLHelperMenuServices::cancelRecording(const QVariant &)
{
    KLRecordSessionService::sessionHandler()->cancelSession();
}

// The main window is shown 300 ms after finalizing ends, whatever result the completion reports.
// Without a device session nothing happens.
void KLHelperMenuServices::saveExternalDeviceRecording()
{
    const auto session = KLAppServices::appServices().serviceForKey<KLExternalDeviceRecordingService>(kExternalDeviceSessionService);
    if (!session)
        return;
    KLCaptureAndRecordProcessHandler *process = &mProcess;
    session->finalizeRecordingWithCompletionHandler([process](bool) {
        // The link handler lives as long as the program.
        QTimer::singleShot(300, QCoreApplication::instance(), [process] { process->delegate().showKelvano(); });
    });
}

void KLHelperMenuServices::cancelExternalDeviceRecording()
{
    if (const auto session
        = KLAppServices::appServices().serviceForKey<KLExternalDeviceRecordingService>(kExternalDeviceSessionService))
        session->canceDeviceRecording();
}

qint64 KLHelperMenuServices::externalDeviceRecordDuration() const
{
    const auto session = KLAppServices::appServices().serviceForKey<KLExternalDeviceRecordingService>(kExternalDeviceSessionService);
    // Zero stands for no device session; otherwise the duration is converted to a whole number.
    return session ? qint64(session->deviceRecordDuration()) : 0;
}

// The recording's state here is the helper's, also of one it started before this program linked to it.
void KLHelperMenuServices::pauseOrResumeRecording(const QVariant &)
{
    const std::shared_ptr<KLRecordSessionService> session = KLRecordSessionService::sessionHandler();
    if (mProcess.recording().isPaused())
        session->resumeSession();
    else
        session->pauseSession();
}

void KLHelperMenuServices::didCompleteHotKeyAlert()
{
    // The hot keys are registered in the helper first, then whoever waits for the alert's end is
    // told, if such a service exists.
    mProcess.registerHotkeysInHelper();
    if (const auto completion
        = KLAppServices::appServices().serviceForKey<KLHotKeyAlertCompletion>(kHotKeyAlertService))
        completion->didCompleteHotKeyAlert();
}
