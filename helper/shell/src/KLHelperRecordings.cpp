/*
 * Takes a recording from its request to its end. A request passes the state in mRecording, a
 * recorder is made for its kind, and that recorder reports back through the methods that begin,
 * end, fail or cancel a recording. Later changes go through advanceRecording, which refuses events
 * that do not fit and publishes the new state, so a method acts on the status menu, the link or
 * the recorder after its event was accepted. The recorder is held in mRecordController until
 * dropRecorder. External-device recordings bypass this state and touch a flag and the status menu.
 */
#include "helper/shell/KLHelperRecordings.h"

#include "KLHelperStrings.h"

#include "helper/capture/KLResultRouter.h"
#include "helper/link/KLMainAppLink.h"
#include "helper/recording/KLRecordingTempFolder.h"
#include "helper/shell/KLHelperUsageCounters.h"
#include "helper/status/KLStatusMenuController.h"

#include "shared/appservices/KLAppInfo.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLRecordingStatus.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"
#include "shared/ui/NSAlertExtension.h"

#include <QLoggingCategory>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcRecordings, "pixmosa.helper.shell")

using Ops = KLOwnerOperations;
using Images = KLStatusItemImages;

const QString kStatusMenuRequiredAfterRecordingKey = QStringLiteral("StatusMenuRequiredAfterRecording");
constexpr qint64 kDiskFullMovieError = -34;
// Nothing was recorded: the screen or a sound device chosen could not be opened.
constexpr qint64 kNothingRecordedMovieError = -1;

} // namespace

KLHelperRecordings::KLHelperRecordings(KLMainAppLink &link, KLStatusMenuController &statusMenu, KLResultRouter &router,
                                       KLHelperUsageCounters &usage, KLRecorderFactory makeRecorder)
    : mLink(link), mStatusMenu(statusMenu), mRouter(router), mUsage(usage), mMakeRecorder(std::move(makeRecorder))
{
}

KLHelperRecordings::~KLHelperRecordings() = default;

// --- Requests ------------------------------------------------------------------------------

platform::Error KLHelperRecordings::startRecordingWithId(qint32 recordId, const QVariant &recordingInfo)
{
    const platform::Result<KLRecordRequest> request
        = KLRecordRequest::fromPropertyList(QVariantList { qint64(recordId), recordingInfo });
    if (!request) {
        qCWarning(lcRecordings).noquote() << "refused a recording request:" << request.error().localizedDescription();
        return request.error();
    }
    // The empty error says that the request could be read, not that a recording began:
    // startRecording may still turn it down or cancel it.
    startRecording(*request);
    return {};
}

void KLHelperRecordings::startRecording(const KLRecordRequest &request)
{
    // A refused request leaves the present recorder and the published status as they are.
    if (!mRecording.prepare(request))
        return;
    // prepare changes the state without advanceRecording, so the new state has to be published
    // here.
    applyRecordingStatus();
    mRecordController = mMakeRecorder ? mMakeRecorder(request.kind, *this) : nullptr;
    // The state is prepared by now, so a missing recorder must go through the cancel path to bring
    // state and menu back. An empty factory ends here too.
    if (!mRecordController) {
        qCInfo(lcRecordings).noquote() << "no recorder for record id" << recordId(request.kind);
        recordDidCancelled();
        return;
    }
    // The callback may run inside the recorder that recordDidCancelled drops; the delayed release
    // in dropRecorder lets it return first. The icon for a missing permission is set last, after
    // the cancel path has put back the idle image.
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

void KLHelperRecordings::stopAndSaveRecording()
{
    // Told even when there is nothing to stop.
    mLink.tell(Ops::kUpdatePreferenceUI);
    // The state moves before the recorder is called, so an end reported from within stopRecording
    // finds Stop already handled. If Stop is refused, the recorder is not asked.
    if (mRecordController && advanceRecording(KLRecordingEvent::Stop))
        mRecordController->stopRecording();
}

void KLHelperRecordings::stopBeforeTermination()
{
    // Stricter than stopAndSaveRecording: the state must be a recording one, and the main
    // application is not told to update its interface.
    if (mRecordController && mRecording.isRecording() && advanceRecording(KLRecordingEvent::Stop))
        mRecordController->stopRecording();
}

void KLHelperRecordings::recoverLeftOverRecordings(const QString &temporaryFolder)
{
    // With a recorder present, the files of the current recording could be mistaken for
    // left-overs.
    if (mRecordController)
        return;
    // Collects the paths of recordings that already wait in the queue for the main application, so
    // that takeLeftOvers can tell them from forgotten ones and they are not routed twice.
    QStringList waiting;
    for (const KLPendingActionQueue::Entry &entry : mLink.pendingActions().entries()) {
        // The recording result is the first argument of such a call; entries without arguments are
        // passed over, and so are results that cannot be read.
        if (entry.call != KLPendingActionQueue::Call::RecordingDidEndWithInfo || !entry.action.argumentList || entry.action.argumentList->isEmpty())
            continue;
        if (const platform::Result<KLRecordingResult> queued = KLRecordingResult::fromPropertyList(entry.action.argumentList->first()))
            waiting.append(queued->recordDocumentPath);
    }
    const QStringList kept = KLRecordingTempFolder(temporaryFolder).takeLeftOvers(waiting);
    for (const QString &folder : kept) {
        qCInfo(lcRecordings).noquote() << "an interrupted recording goes to the library:" << folder;
        mRouter.routeRecording(KLRecordingResult { folder, true, false });
    }
    // Told without waiting for an answer: the start goes on, and with it the link that takes the movie.
    if (!kept.isEmpty())
        showHelperNotice(localizedHelperString(QStringLiteral("Interrupted Recording Recovered Title")),
                         localizedHelperString(QStringLiteral("Interrupted Recording Recovered Message")));
}

void KLHelperRecordings::cancelRecording()
{
    // mAskingToCancel keeps a second request from opening another question while the first is
    // unanswered.
    if (!mRecordController || !mRecording.isRecording() || mAskingToCancel)
        return;
    // Read before pauseRecording changes it. A running recording gives false and resumes when the
    // user continues; one that the user had paused gives true and stays paused.
    const bool wasPaused = mRecording.isPaused();
    pauseRecording();
    mAskingToCancel = true;
    // Asked without waiting: the main application's call is answered at once.
    NSAlertExtension::beginModal(
        NSAlertExtension::alertWithButtons(localizedHelperString(QStringLiteral("Cancel Recording")),
                                           localizedHelperString(QStringLiteral("Cancel Recording Message")),
                                           { localizedHelperString(QStringLiteral("Confirm")),
                                             localizedHelperString(QStringLiteral("Continue recording")) }),
        [self = QPointer(this), wasPaused](qint64 response) {
            // The answer may come after this object is gone. Confirm is listed first, so it is the
            // first button.
            if (self)
                self->answerCancelQuestion(response == NSAlertExtension::kAlertFirstButtonReturn, wasPaused);
        });
}

void KLHelperRecordings::answerCancelQuestion(bool confirmed, bool wasPaused)
{
    // Cleared before the checks below: an early return with the flag still set would block later
    // cancel requests.
    mAskingToCancel = false;
    // The recording may have ended by itself while the question was open.
    if (!mRecordController || !mRecording.isRecording())
        return;
    if (confirmed) {
        // The state is not moved here; that happens in recordDidCancelled.
        mRecordController->cancelRecording();
        return;
    }
    if (!wasPaused)
        resumeRecording();
}

void KLHelperRecordings::pauseRecording()
{
    if (!mRecordController || !advanceRecording(KLRecordingEvent::Pause))
        return;
    // resumeRecording measures the length of the pause from this date.
    mRecordingPauseDate = QDateTime::currentDateTimeUtc();
    mStatusMenu.updateRecordingDuration();
    mStatusMenu.stopAnimating();
    mStatusMenu.updateStatusBarImage(Images::Paused);
    mStatusMenu.showRecordingPaused(true);
    mRecordController->pauseRecording();
}

void KLHelperRecordings::resumeRecording()
{
    if (!mRecordController || !advanceRecording(KLRecordingEvent::Resume))
        return;
    // Paused time does not count.
    const qint64 paused = mRecordingPauseDate.msecsTo(QDateTime::currentDateTimeUtc());
    // Moving the start date forward takes the pause out of the duration. Started at 10:00, paused
    // at 10:05 and resumed at 10:07, the start becomes 10:02, and the duration goes on from five
    // minutes.
    mStatusMenu.setRecordingStartDate(mStatusMenu.recordingStartDate().addMSecs(paused));
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.startAnimating();
    mStatusMenu.showRecordingPaused(false);
    mRecordController->resumeRecording();
}

// Returns false, with nothing published, when the state refuses the event. Callers use that as
// their guard, so a repeated or late report has no effect on menu and link. Callers that need a
// recorder test for it first, so the state does not move without one.
bool KLHelperRecordings::advanceRecording(KLRecordingEvent event)
{
    if (!mRecording.handle(event))
        return false;
    applyRecordingStatus();
    return true;
}

void KLHelperRecordings::applyRecordingStatus()
{
    KLRecordingStatus::apply(KLAppStatus::appStatus(), mRecording.state(), KLRecordingStatus::Holder::Helper);
}

// --- Questions -----------------------------------------------------------------------------

bool KLHelperRecordings::isDeviceInstallationInProgress() const
{
    return mRecordController && mRecordController->isInstallationInProgress();
}

bool KLHelperRecordings::isRecoringPanelVisible() const
{
    return mRecordController && mRecordController->isRecoringPanelVisible();
}

void KLHelperRecordings::bringRecordingPanelFront()
{
    if (mRecordController)
        mRecordController->bringRecordingPanelFront();
}

// --- The recorder's reports ------------------------------------------------------------------

void KLHelperRecordings::recordingDidBegin()
{
    // A begin report that does not fit the state must not switch the menu or tell the main
    // application.
    if (!advanceRecording(KLRecordingEvent::Begin))
        return;
    qCInfo(lcRecordings).noquote() << "a recording began";
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::Recording);
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.setImageIndex(0);
    mStatusMenu.showRecordingPaused(false);
    mLink.tell(Ops::kRecordingDidBegin);
    // Replaces the date of an earlier recording before the animation starts; the recorded seconds
    // are later counted from it.
    mStatusMenu.setRecordingStartDate(QDateTime::currentDateTimeUtc());
    mStatusMenu.startAnimating();
}

void KLHelperRecordings::recordingDidEnterBlockingMode()
{
    mLink.tell(Ops::kRecordingDidEnterBlockingMode);
}

void KLHelperRecordings::recordingDidEndWithInfo(const KLRecordingResult &result)
{
    // Start date and kind are read before Finish changes the state. resumeRecording has shifted
    // the start, so pauses that ended are not in the seconds counted; without a valid start they
    // are 0.
    const QDateTime start = mStatusMenu.recordingStartDate();
    if (const std::optional<KLRecordKind> kind = mRecording.kind())
        mUsage.updateRecordInfoCount(*kind, start.isValid() ? start.secsTo(QDateTime::currentDateTimeUtc()) : 0);
    // What was recorded is kept, even when its end comes unexpected.
    if (!advanceRecording(KLRecordingEvent::Finish))
        qCWarning(lcRecordings).noquote() << "a recording ended that was not under way; it is kept all the same";
    qCInfo(lcRecordings).noquote() << "a recording ended:" << result.recordDocumentPath;
    endRecording();
    showStatusMenuAfterRecording();
    mRouter.routeRecording(result);
    // Dropped after the result was routed. The release waits for the event loop, so the result can
    // still be read below even if it belongs to the recorder.
    dropRecorder();
    if (result.completionInterrupted) {
        showHelperAlert(formattedHelperString(QStringLiteral("Computer Audio Record Interrupted Title"), { KLAppInfo::appName() }),
                        localizedHelperString(QStringLiteral("Computer Audio Record Interrupted Message")));
    }
}

void KLHelperRecordings::recordingDidEndwithError(const QVariantMap &errorInfo)
{
    // Unlike a regular end, a failure that does not fit the state is ignored completely.
    if (!advanceRecording(KLRecordingEvent::Fail))
        return;
    endRecording();
    showStatusMenuAfterRecording();
    // One side shows the error: the main application when it runs, otherwise the helper with its
    // own alert.
    if (mLink.isMainAppLaunched()) {
        mLink.tell(Ops::kUpdatePreferenceUI);
        mLink.tell(Ops::kRecordingDidEndWithError, { errorInfo });
    } else {
        showRecordingError(errorInfo.value(QStringLiteral("MovieError")).toLongLong());
    }
    // A failed recording is over: nothing to confirm, nothing to resume.
    dropRecorder();
}

void KLHelperRecordings::showRecordingError(qint64 code)
{
    // The code comes from "MovieError"; if that entry is missing it is 0, which leads to the
    // general message with 0 in its text.
    if (code == kDiskFullMovieError)
        showHelperAlert(formattedHelperString(QStringLiteral("MovieDiskFullErrorTitle"), { KLAppInfo::appName() }),
                        localizedHelperString(QStringLiteral("DiskFullErrorMessage")));
    else if (code == kNothingRecordedMovieError)
        showHelperAlert(localizedHelperString(QStringLiteral("MovieNotStartedTitle")),
                        localizedHelperString(QStringLiteral("MovieNotStartedMessage")));
    else
        showHelperAlert(localizedHelperString(QStringLiteral("MovieErrorTitle")),
                        formattedHelperString(QStringLiteral("MovieErrorMessage"), { code }));
}

void KLHelperRecordings::recordDidCancelled()
{
    // A second cancel report for the same recording stops here if the state refuses it.
    if (!advanceRecording(KLRecordingEvent::Cancel))
        return;
    // Done before the link is told, so a question about the recording panel asked in response
    // already finds no recorder. If none was ever made, this does nothing.
    dropRecorder();
    mLink.tell(Ops::kUpdatePreferenceUI);
    endRecording();
    showStatusMenuAfterRecording();
    mLink.tell(Ops::kRecordDidCancelled);
}

// Resets the menu alone, not the state or the recorder, which is why external-device recordings
// can share it.
void KLHelperRecordings::endRecording()
{
    mStatusMenu.stopAnimating();
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::Status);
    mStatusMenu.updateStatusBarImage(Images::Idle);
}

// Called after endRecording has switched back to the status menu. While the main application runs,
// its own demand decides whether the menu stays; otherwise the stored setting does.
void KLHelperRecordings::showStatusMenuAfterRecording()
{
    const bool required = mLink.isMainAppLaunched() ? mStatusMenu.isRequiredByMainApplication()
                                                    : KLUserDefaults::boolForKey(kStatusMenuRequiredAfterRecordingKey);
    if (!required)
        mStatusMenu.removeStatusMenu();
}

void KLHelperRecordings::dropRecorder()
{
    // The recorder may be the caller that reported the end.
    std::shared_ptr<KLRecorderController> ended(std::move(mRecordController));
    // The move above has emptied mRecordController. The copy in the timer's function keeps the
    // recorder alive until control is back in the event loop; destroying it at once could delete
    // an object whose method is still running.
    if (ended)
        QTimer::singleShot(0, this, [ended] {});
}

// --- External-device recording -----------------------------------------------------------------

void KLHelperRecordings::externalDeviceRecordingDidBegin()
{
    // No recorder and no recording state are involved, so the pause, stop and cancel methods do
    // not act on such a recording.
    mExternalDeviceRecording = true;
    mStatusMenu.showMenu(KLStatusMenuController::ShownMenu::ExternalDevice);
    mStatusMenu.updateStatusBarImage(Images::Recording);
    mStatusMenu.setImageIndex(0);
    mStatusMenu.startAnimating();
}

void KLHelperRecordings::externalDeviceRecordingDidEnd()
{
    mExternalDeviceRecording = false;
    endRecording();
}
