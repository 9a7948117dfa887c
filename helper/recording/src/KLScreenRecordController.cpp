/*
 * Carries one recording from the access question through selection, assistant panel and countdown
 * to the recorders for screen, camera and computer sound, and tells the owner how it ended. The
 * finish reports of the screen and camera recorders are queued onto the main loop, where
 * finishWhenLastRecorderEnded waits until both recorders are gone and then judges the collected
 * outcome. A session ends by being kept, failed or cancelled, and mEnded, which is never taken
 * back, makes later calls and reports drop out. Each of these ends runs willStopRecording, then
 * works on the document folder, then runs didStopRecording, which forgets the folder's path, and
 * only then calls the owner.
 */
#include "helper/recording/KLScreenRecordController.h"

#include "RecordingLog.h"
#include "helper/recording/KLAVAudioRecorder.h"
#include "helper/recording/KLAVScreenRecorder.h"
#include "helper/recording/KLDesktopHideSettings.h"
#include "helper/recording/KLDeviceInstallationManager.h"
#include "helper/recording/KLRecordingAssistantValues.h"
#include "helper/recording/KLRecordingErrors.h"
#include "helper/recording/KLRecordingFolder.h"
#include "helper/recording/KLRecordingKeys.h"
#include "helper/recording/KLRecordingTempFolder.h"

#include "helper/capture/KLDiskSpaceValidator.h"

#include "shared/appservices/KLAlertPresenter.h"
#include "shared/appservices/KLAppInfo.h"
#include "shared/ui/KLTimer.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/StringFormat.h"

#include <QTimer>

namespace {

using Values = KLRecordingAssistantValues;

QString recordingString(const QString &key)
{
    return platform::Bundle::mainBundle().localizedString(key, QString(), QStringLiteral("Recording"));
}

void alert(const QString &title, const QString &message)
{
    KLAlertPresenter::show(KLAlertRequest { title, message, recordingString(QStringLiteral("OK")), {}, {}, false });
}

// Runs work once the current turn of the main loop has ended, unless context goes first.
void later(QObject *context, std::function<void()> work)
{
    // Can be called from any thread: the work runs on the thread that context lives in.
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

void stopAll(const std::vector<std::unique_ptr<KLAVAudioRecorder>> &recorders)
{
    // A normal stop comes here twice, from stopRecording and again when the result is made, so a
    // recorder's stop must bear a second call.
    for (const std::unique_ptr<KLAVAudioRecorder> &recorder : recorders)
        recorder->stop();
}

// Only a document folder inside the temporary recording folder is ever deleted.
void removeDocumentFolder(const QString &temporaryFolder, const QString &documentPath)
{
    // The path is empty until startRecorders has chosen one, so a session given up earlier deletes
    // nothing.
    if (!documentPath.isEmpty())
        KLRecordingTempFolder(temporaryFolder).removeDocument(documentPath);
}

} // namespace

KLScreenRecordController::KLScreenRecordController(KLRecordKind kind, KLVideoDelegate &owner, Collaborators collaborators)
    : mKind(kind), mOwner(owner), mParts(std::move(collaborators))
{
}

KLScreenRecordController::~KLScreenRecordController()
{
    // The owner is not told of this end. The camera's recorder came as a handle out of the
    // recording values and can outlive the controller, so it must lose its pointer back to it.
    blockSystemSleep(false);
    if (mExternalRecorder)
        mExternalRecorder->setRecorderDelegate(nullptr);
}

// --- Preparing -------------------------------------------------------------------------------

void KLScreenRecordController::prepareWithCompletionHandler(PrepareCompletion completion)
{
    mParts.requestAccess([this, completion = std::move(completion)](bool granted, bool askedFirst) {
        if (!granted) {
            mEnded = true;
            // The second value is true for a refusal that came without the user being asked just
            // now, and false when the user was asked first.
            completion(false, !askedFirst);
            return;
        }
        // The caller hears of the grant before the selection is made.
        completion(true, false);
        prepareForRecording();
    });
}

void KLScreenRecordController::prepareForRecording()
{
    mAssistantDragging = false;
    mSelection = mParts.makeSelection(mKind, *this);
    if (mKind == KLRecordKind::WholeScreen)
        mSelection->startScreenSelectionRecordingSession();
    else
        mSelection->startAreaSelectionRecordingSession();
    if (KLDesktopHideSettings::shouldHideDesktop())
        prepareDesktopHideSettings();
}

void KLScreenRecordController::addRecordingAssistentPanel()
{
    if (mEnded)
        return;
    // The installation comes first only when the computer's sound is wanted and its device is
    // missing; otherwise the panel appears at once.
    if (!Values::isRecordSystemAudioCheckboxChecked() || mParts.isVirtualDeviceInstalled()) {
        initaliseRecordingAssistantPanel();
        return;
    }
    installDeviceThenShowAssistant(false);
}

void KLScreenRecordController::abortRecordingSessionForDevicInstallRequest()
{
    if (mAssistant)
        mAssistant->removePanel();
    // The old panel is dropped for good; the end of the installation makes a new one.
    mAssistant.reset();
    installDeviceThenShowAssistant(true);
}

void KLScreenRecordController::installDeviceThenShowAssistant(bool abortedSession)
{
    // One installation at a time: a second request while one runs is ignored.
    if (mDeviceInstaller)
        return;
    mParts.postEvent(QStringLiteral("Pixmosa Audio Device"), { { QStringLiteral("Install"), QStringLiteral("Install-Triggered") } });
    mDeviceInstaller = mParts.makeInstaller();
    mDeviceInstaller->handleInstallationWithCompletion([this, abortedSession](quint64 result, bool) {
        // Queued because the work destroys the installer, which is still inside its own callback
        // here. The checkbox goes on after a success. After a failure it goes off if the
        // installation came before the first panel, and stays as it was if an open panel asked for
        // it.
        later(&mContext, [this, result, abortedSession] {
            // Nothing needs a restart here: the device works or the installer said why not.
            if (result == 0 || !abortedSession)
                Values::setRecordComputerAudioCheckbox(result == 0);
            mDeviceInstaller.reset();
            if (!mEnded)
                initaliseRecordingAssistantPanel();
        });
    });
}

void KLScreenRecordController::initaliseRecordingAssistantPanel()
{
    // With one display and a whole-screen recording there is nothing left to choose, so the panel
    // can offer the record button itself.
    const bool showRecordButton = mParts.displays().size() == 1 && mKind == KLRecordKind::WholeScreen;
    mAssistant = mParts.makeAssistant(*this, showRecordButton);
    // Needs the selection that prepareForRecording made; callers rule out an ended session first,
    // as its selection is gone.
    mSelection->didPrepareForRecording();
    if (mAssistant->isVisible() || mAssistant->isAnimating())
        return;
    mAssistant->putupPanelAtPoint(mParts.assistantCentre());
}

void KLScreenRecordController::removeRecordingAssistentPanel()
{
    if (mAssistant)
        mAssistant->removePanel();
}

bool KLScreenRecordController::isRecoringPanelVisible() const
{
    return mAssistant && mAssistant->isVisible();
}

void KLScreenRecordController::bringRecordingPanelFront()
{
    if (mAssistant)
        mAssistant->bringToFront();
}

bool KLScreenRecordController::validateEvent(QEvent::Type type, const QPointF &globalPoint)
{
    // During a drag the pointer can leave the panel's frame. The flag keeps such events coming
    // here, so a release outside the frame still reaches windowDidMove.
    if (mAssistant && (mAssistant->pointInRect(globalPoint) || mAssistantDragging)) {
        if (type == QEvent::MouseButtonPress)
            windowWillMove();
        else if (type == QEvent::MouseButtonRelease)
            windowDidMove();
    }
    // Read after the handlers above, so a change they make to the flag already counts for this
    // event.
    return !mAssistantDragging;
}

QRectF KLScreenRecordController::getOverlappingFrame() const
{
    return mAssistant && mAssistant->isVisible() ? mAssistant->frame() : QRectF();
}

// --- The assistant's actions -------------------------------------------------------------------

void KLScreenRecordController::continueRecording()
{
    if (mSelection && !mEnded)
        mSelection->continueRecording();
}

void KLScreenRecordController::startRecording()
{
    if (mSelection && !mEnded)
        mSelection->startRecording();
}

void KLScreenRecordController::performRecording()
{
    if (mAssistant && !mEnded)
        mAssistant->runCountDown();
}

bool KLScreenRecordController::willStartRecording()
{
    if (mEnded)
        return false;
    mSelection->willStartRecording();
    mDiskSpaceValidator = mParts.makeDiskGuard();
    // The delegate is set before the first check, so that a refusal from that check can reach this
    // controller.
    mDiskSpaceValidator->setDelegate(this);
    // A refusal stays up until the user answers it, which gives the session up.
    return mDiskSpaceValidator->startFreeSpaceValidation();
}

void KLScreenRecordController::didStartRecordingWithInfo(const QVariantMap &values)
{
    // A second start is ignored, so one session never sets up its recorders twice.
    if (mEnded || mStarted)
        return;
    mStarted = true;
    // Kept because startRecorders reads the values only once the selection has completed.
    mValues = values;
    // The session can end before the selection reports back, so mEnded is asked again inside.
    mSelection->didStartRecordingWithCompletion([this] {
        if (!mEnded)
            startRecorders();
    });
    mOwner.recordingDidBegin();
    platform::NotificationCenter::defaultCenter().post(kUpdateStatusIconNotification, this);
    if (mDiskSpaceValidator)
        mDiskSpaceValidator->startSpaceValidation();
    blockSystemSleep(true);
}

// --- Recording -------------------------------------------------------------------------------

void KLScreenRecordController::startRecorders()
{
    if (mDiskSpaceValidator && !mDiskSpaceValidator->hasDiskSpace()) {
        // The start alert gives the session up; nothing may be left waiting.
        cancelRecording();
        return;
    }
    if (mValues.contains(Values::kRecordingDurationKey))
        startTerminateRecordTimer(mValues.value(Values::kRecordingDurationKey).toDouble());
    const KLRecordingSettings::RecordArea area = mSelection->recordArea();
    // The middle of the chosen area, or of the whole display when no area was chosen. An area at
    // 100, 100 of size 200 by 100 gives 200, 150. didChangeDisplayCount later asks whether a
    // display still lies there.
    mRecordedLocation = (area.areaBounds.isEmpty() ? area.displayBounds : area.areaBounds).center();
    RecordingSetup setup = RecordingSetup::fromInfo(KLRecordingSettings::generateRecordingInfo(mValues, area, std::nullopt));
    setup.displays = mParts.displays();
    // From here on there is a folder on disk, which a cancelled or failed recording has to remove.
    mDocumentPath = mParts.newDocumentPath();
    mMoviePath = KLRecordingFolder(mDocumentPath).createMovieDirectory();
    // A missing value gives an empty handle, which means a recording without a camera.
    mExternalRecorder = mValues.value(Values::kCaptureSessionKey).value<KLExternalDeviceRecorderHandle>();
    // If the device is not there at this moment, the recording goes on without the computer's
    // sound instead of failing.
    if (Values::isOn(mValues, Values::kRecordSystemAudioKey) && mParts.isVirtualDeviceInstalled())
        mAudioRecorders.push_back(mParts.makeAudioRecorder(mValues));
    const bool started = startScreenRecorder(setup, mMoviePath);
    // Asked before started, since startScreenRecorder returns false for a cancelled preparation
    // too. The owner then hears of a cancel and not of an error. The preparing flag is down again
    // by now, so cancelRecording runs through to its end this time.
    if (mCancelledWhilePreparing) {
        cancelRecording();
        return;
    }
    if (!started) {
        // Nothing records after a failed preparation.
        qCWarning(lcRecording) << "the screen recorder could not be prepared; nothing is recorded";
        // failRecording does not touch the screen or camera recorder, so both are let go before
        // it.
        releaseExternalRecorder();
        mScreenRecorder.reset();
        failRecording(KLRecordingErrors::kNoSessionCode);
    }
}

bool KLScreenRecordController::startScreenRecorder(const RecordingSetup &setup, const QString &moviePath)
{
    // The voice stays with the screen: the camera's movie holds only its picture.
    const bool screenRecorderAudio = Values::isOn(mValues, Values::kRecordAudioKey);
    mScreenRecorder = mParts.makeScreenRecorder();
    // With a camera, the screen movie waits for the start time that
    // externalRecorderDidStartSessionAtTime passes on.
    mScreenRecorder->setUseExternalTimeline(mExternalRecorder != nullptr);
    // A screen movie that stopped waiting for the camera's first picture
    // starts the camera movie at its time, so the two still line up.
    mScreenRecorder->setStartedWithoutOutsideTime([this](qint64 time) {
        later(&mContext, [this, time] {
            // The camera can have been released between the report and this turn of the loop.
            if (mExternalRecorder)
                mExternalRecorder->startSessionAtTime(time);
        });
    });
    // prepareWithSettings can handle events while it waits, so a stop or cancel may arrive in the
    // middle of it. The flag makes both of them only note the wish and withdraw the question,
    // leaving the recorder alive until the call has returned.
    mPreparingScreenRecorder = true;
    const bool prepared = mScreenRecorder->prepareWithSettings(setup, screenRecorderAudio);
    mPreparingScreenRecorder = false;
    if (!prepared || mCancelledWhilePreparing)
        return false;
    // Set only after a successful preparation, so a failed one is told by the return value alone
    // and never as a finish report.
    mScreenRecorder->setDelegate(this);
    if (mExternalRecorder) {
        // The camera gets its delegate before it starts, or its first session time could be missed
        // while the screen recorder waits for it.
        mExternalRecorder->setRecorderDelegate(this);
        const std::optional<QFPlatformDevice> &camera = mExternalRecorder->videoDevice();
        mExternalRecorder->recordVideoToPath(KLRecordingFolder::webcamFilePath(moviePath, camera ? camera->localizedName : QString()));
    }
    for (const std::unique_ptr<KLAVAudioRecorder> &recorder : mAudioRecorders) {
        // Lost sound does not stop the recording: the error is logged and the result is marked as
        // interrupted. The handler is in place before start, so an early error is caught too.
        recorder->informError([this](const platform::Error &error) {
            qCWarning(lcRecording).noquote() << "the computer's sound was interrupted:" << error.localizedDescription();
            mAudioInterrupted = true;
        });
        if (const platform::Error error = recorder->start(); !error.isNull()) {
            qCWarning(lcRecording).noquote() << "the computer's sound is not recorded:" << error.localizedDescription();
            mAudioInterrupted = true;
        }
    }
    // The screen recorder starts last, when the camera and the sound have already been told to
    // run.
    mScreenRecorder->recordVideoToPath(moviePath);
    return true;
}

void KLScreenRecordController::startTerminateRecordTimer(double seconds)
{
    // A new timer replaces the old one, which must not stop the recording at its own time.
    if (mStopRecordTimer)
        mStopRecordTimer->invalidate();
    mTimedStop = true;
    // One second is added to the wanted length: for 10 seconds the timer is set to 11.
    mStopRecordTimer = KLTimer::scheduledTimerWithTimeInterval(
        seconds + 1.0, [this] { stopRecording(); }, {}, false, mParts.clock ? *mParts.clock : platform::Clock::steady());
}

void KLScreenRecordController::pauseOrResumeRecording(bool pause)
{
    if (mEnded)
        return;
    // During a pause the system may sleep and the disk is not watched. The stop timer is paused
    // with the recording, so that the pause is not taken from the wanted length. Resuming undoes
    // each of these steps.
    if (pause) {
        blockSystemSleep(false);
        if (mDiskSpaceValidator)
            mDiskSpaceValidator->stopSpaceValidation();
        if (mStopRecordTimer)
            mStopRecordTimer->pause();
        if (mScreenRecorder)
            mScreenRecorder->pauseRecording();
        return;
    }
    blockSystemSleep(true);
    if (mDiskSpaceValidator)
        mDiskSpaceValidator->startSpaceValidation();
    if (mStopRecordTimer)
        mStopRecordTimer->resume();
    if (mScreenRecorder)
        mScreenRecorder->resumeRecording();
}

void KLScreenRecordController::didChangeDisplayCount()
{
    if (mEnded)
        return;
    // Before anything records, any change of displays gives the session up. Afterwards only the
    // loss of the recorded display matters, and it stops the recording normally, so that the movie
    // so far is kept.
    if (!isRecording()) {
        cancelRecording();
        return;
    }
    if (!mParts.isDisplayValidAtPoint(mRecordedLocation))
        stopRecording();
}

void KLScreenRecordController::externalRecorderDidStartSessionAtTime(qint64 time)
{
    later(&mContext, [this, time] {
        // The screen recorder may have finished before this queued call runs.
        if (mScreenRecorder)
            mScreenRecorder->setStartTime(time);
    });
}

// The camera's recorder has told the user why; its movie's error is not told again.
void KLScreenRecordController::externalRecorderDidInterrupt()
{
    later(&mContext, [this] {
        if (mEnded)
            return;
        // Set before the stop, so that externalDidFinish already knows of it when the camera's
        // movie reports an error.
        mExternalInterrupted = true;
        stopRecording();
    });
}

// --- Stop, cancel and the end ------------------------------------------------------------------

void KLScreenRecordController::stopRecording()
{
    if (mEnded)
        return;
    if (!isRecording() || mPreparingScreenRecorder) {
        // Nothing records yet: there is nothing to keep.
        cancelRecording();
        return;
    }
    // This only asks the recorders to stop. mEnded stays false so that their finish reports are
    // still accepted, and the session ends with the last of them. willStopRecording runs again at
    // that point.
    willStopRecording();
    if (mExternalRecorder)
        mExternalRecorder->stopRecording();
    stopAll(mAudioRecorders);
    if (mScreenRecorder)
        mScreenRecorder->stopRecording();
}

void KLScreenRecordController::cancelRecording()
{
    if (mEnded)
        return;
    if (mPreparingScreenRecorder) {
        // Stopped or cancelled while the desktop asks which screen to record
        // (from an event handled during that wait): the question is withdrawn
        // at once, and the recording is given up once the preparation returns.
        if (!mCancelledWhilePreparing) {
            // Set before cancel is called, so that a further stop or cancel arriving during that
            // call does not cancel the recorder again.
            mCancelledWhilePreparing = true;
            mScreenRecorder->cancel();
        }
        return;
    }
    // A report the cancelled recorders still send is dropped from here on.
    mEnded = true;
    willStopRecording();
    if (mScreenRecorder)
        mScreenRecorder->cancel();
    stopAll(mAudioRecorders);
    if (mExternalRecorder) {
        // Detached before its session is stopped, so that the camera's end is no longer reported
        // here.
        mExternalRecorder->setRecorderDelegate(nullptr);
        mExternalRecorder->stopRunningCaptureSession();
        mExternalRecorder.reset();
    }
    // Comes after the recorders were told to give up, as their files lie in this folder, and
    // before didStopRecording, which clears the path.
    removeDocumentFolder(mParts.temporaryFolder, mDocumentPath);
    didStopRecording();
    // The owner is called last; no member is used after it here.
    mOwner.recordDidCancelled();
}

void KLScreenRecordController::captureHandlerDidFinishRecordingToPath(KLAVScreenRecorder &, const QString &, const QVariantMap &info,
                                                                      const platform::Error &error, const platform::Error &interruptError)
{
    // Everything needed is copied into the queued work, since the references end with this call.
    // Of the interruption only its presence is kept.
    later(&mContext, [this, info, outcome = Outcome { error, !interruptError.isNull() }] { screenRecorderDidFinish(info, outcome); });
}

void KLScreenRecordController::screenRecorderDidFinish(const QVariantMap &info, const Outcome &outcome)
{
    if (mEnded || !mScreenRecorder) {
        qCInfo(lcRecording) << "a screen recorder reported after its recording ended; dropped";
        return;
    }
    mAudioTrackInfo = info;
    // The recorder's thread may still be on its way out of the report.
    std::shared_ptr<KLAVScreenRecorder> finished(std::move(mScreenRecorder));
    // The empty work holds the recorder for one more turn of the loop, while mScreenRecorder is
    // already null and so counts as ended. The pointer is shared because the unique one could not
    // be copied into the work.
    QTimer::singleShot(0, &mContext, [finished] {});
    mScreenOutcome = outcome;
    finishWhenLastRecorderEnded();
}

void KLScreenRecordController::externalRecorderDidFinish(KLExternalDeviceRecorder &, const QString &, const platform::Error &error)
{
    later(&mContext, [this, error] { externalDidFinish(error); });
}

void KLScreenRecordController::externalDidFinish(const platform::Error &error)
{
    if (mEnded || !mExternalRecorder)
        return;
    // Clears mExternalRecorder, which is what finishWhenLastRecorderEnded takes as the camera's
    // end.
    releaseExternalRecorder();
    // If the camera reports first, its error fills the outcome until the screen recorder's report
    // replaces it. If it reports second, its error counts only when the screen had none, the
    // device was not simply disconnected and the user has not been told already. A clean screen
    // movie followed by a camera error with code 5 thus ends with code 5.
    if (!mScreenOutcome)
        mScreenOutcome = Outcome { error, false };
    else if (mScreenOutcome->error.isNull() && !error.isNull() && error.code() != kDeviceDisconnectedCode && !mExternalInterrupted)
        mScreenOutcome->error = error;
    finishWhenLastRecorderEnded();
}

void KLScreenRecordController::releaseExternalRecorder()
{
    if (!mExternalRecorder)
        return;
    mExternalRecorder->setRecorderDelegate(nullptr);
    mExternalRecorder->stopRunningCaptureSession();
    mExternalRecorder.reset();
}

void KLScreenRecordController::finishWhenLastRecorderEnded()
{
    // Runs after each report and does nothing until the last one. If the screen ends first,
    // mExternalRecorder is still set and this returns; the camera's report then gets through.
    if (mScreenRecorder || mExternalRecorder || !mScreenOutcome)
        return;
    const Outcome outcome = *mScreenOutcome;
    const qint64 code = outcome.error.isNull() ? 0 : outcome.error.code();
    // Lost computer sound counts as an interruption even when the screen recorder saw none.
    const bool interrupted = outcome.interrupted || mAudioInterrupted;
    if (code == 0) {
        didRecordWithInterruptionState(interrupted, 0);
        return;
    }
    // A device that went, a full disk, any failure: what was recorded is kept when it plays.
    if (KLRecordingTempFolder::holdsPlayableMovie(mDocumentPath)) {
        didRecordWithInterruptionState(interrupted, code);
        return;
    }
    // Nothing in the folder plays, so it is deleted and the owner gets the error.
    failRecording(code);
}

void KLScreenRecordController::didRecordWithInterruptionState(bool interrupted, qint64 keptAfterError)
{
    mEnded = true;
    if (mTimedStop && mParts.notify)
        mParts.notify(recordingString(QStringLiteral("Timed_Recording_Stopped_Title")),
                      platform::formatString(recordingString(QStringLiteral("Timed_Recording_Stopped_Description")), { KLAppInfo::appName() }));
    KLRecordingResult result;
    result.recordDocumentPath = mDocumentPath;
    // Worked out now because didStopRecording clears mDocumentPath. A document nested deeper than
    // one level below the temporary folder gives false.
    result.savedInTempLocation = KLRecordingTempFolder(mParts.temporaryFolder).holdsDirectly(mDocumentPath);
    result.completionInterrupted = interrupted;
    willStopRecording();
    stopAll(mAudioRecorders);
    // A failure here is only logged: the movie is worth keeping without its track description.
    if (const platform::Error error = KLRecordingFolder(mDocumentPath).writeMetaData(mAudioTrackInfo); !error.isNull())
        qCWarning(lcRecording).noquote() << "the track description was not written:" << error.localizedDescription();
    didStopRecording();
    // The result carries its own copy of the path. The alerts below use only the code passed in,
    // so no member is read after the owner has been told.
    mOwner.recordingDidEndWithInfo(result);
    // A clean end has code 0 and shows none of these alerts.
    if (keptAfterError == kDeviceDisconnectedCode)
        alert(recordingString(QStringLiteral("Recording_Stopped_title")),
              recordingString(QStringLiteral("Recording_Error_Message_Device_Disconnection")));
    else if (keptAfterError == KLRecordingErrors::kDiskFullCode)
        alert(platform::formatString(recordingString(QStringLiteral("Recording_Kept_DiskFull_Title")), { KLAppInfo::appName() }),
              recordingString(QStringLiteral("Recording_Kept_DiskFull_Message")));
    else if (keptAfterError != 0)
        alert(recordingString(QStringLiteral("Recording_Kept_Error_Title")),
              platform::formatString(recordingString(QStringLiteral("Recording_Kept_Error_Message")), { keptAfterError }));
}

void KLScreenRecordController::failRecording(qint64 status)
{
    mEnded = true;
    willStopRecording();
    stopAll(mAudioRecorders);
    // The folder goes while its path is still known; didStopRecording clears it next.
    removeDocumentFolder(mParts.temporaryFolder, mDocumentPath);
    didStopRecording();
    mOwner.recordingDidEndwithError({ { kMovieErrorKey, status } });
}

void KLScreenRecordController::blockSystemSleep(bool block)
{
    if (block) {
        // At most one block is held: a second request while a cookie exists does nothing, and a
        // release without a cookie is harmless. The several end paths can therefore all release it
        // without keeping count.
        if (!mSleepCookie && mParts.blockSleep)
            mSleepCookie = mParts.blockSleep(kSleepReason);
        return;
    }
    if (mSleepCookie && mParts.unblockSleep)
        mParts.unblockSleep(*mSleepCookie);
    mSleepCookie.reset();
}

void KLScreenRecordController::willStopRecording()
{
    // Can run twice in one session, at the stop and at the end, so the calls made here must bear
    // repetition.
    if (mAssistant)
        mAssistant->removePanel();
    if (mSelection)
        mSelection->willStopRecording();
    blockSystemSleep(false);
    if (mDiskSpaceValidator)
        mDiskSpaceValidator->stopSpaceValidation();
}

void KLScreenRecordController::didStopRecording()
{
    // A timer left running would call stopRecording on a session that is over.
    if (mStopRecordTimer)
        mStopRecordTimer->invalidate();
    mAudioRecorders.clear();
    mDocumentPath.clear();
    mDesktopCovers.removeWindowOverDesktop();
    // The selection and the assistant may be the callers of this end.
    std::shared_ptr<KLRecordSelection> selection(std::move(mSelection));
    std::shared_ptr<KLRecordingAssistantPanel> assistant(std::move(mAssistant));
    // The members are null at once, but the objects live until the next turn of the loop, so a
    // call still running inside one of them can return.
    QTimer::singleShot(0, &mContext, [selection, assistant] {});
}
