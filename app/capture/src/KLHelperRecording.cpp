/*
 * Carries this program's recording requests to the helper through the process handler and follows
 * them in mRecording, a state machine that takes or refuses each event. Pause and resume reach the
 * helper only when the state machine took them, while stop and cancel are sent regardless. Events
 * go through handle(), which updates the shared application status and tells the session service
 * when a session has ended. A helper found recording already, or one that goes away, is turned
 * into the same events.
 */
#include "app/capture/KLHelperRecording.h"

#include "app/capture/KLCaptureAndRecordProcessHandler.h"
#include "app/capture/KLRecordSessionService.h"

#include "shared/appservices/KLAppServices.h"
#include "shared/appservices/KLAppStatus.h"
#include "shared/appservices/KLRecordingStatus.h"
#include "shared/appservices/KLServiceKeys.h"
#include "shared/defaults/KLUserDefaults.h"
#include "shared/records/KLLinkOperations.h"

#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcRecording, "pixmosa.app.capture")

using Helper = KLHelperOperations;
using State = KLRecordingState;

const QString kCustomRecordingKey = QStringLiteral("CustomRecording");

bool holdsSession(State state)
{
    // Preparing counts too, so a second start is refused while the helper has yet to begin.
    return state == State::Preparing || state == State::Recording || state == State::Paused;
}

} // namespace

KLHelperRecording::KLHelperRecording(KLCaptureAndRecordProcessHandler &process) : mProcess(process)
{
}

bool KLHelperRecording::isSessionRunning() const
{
    return holdsSession(mRecording.state());
}

bool KLHelperRecording::handle(KLRecordingEvent event)
{
    // Read before the event changes the state: only a step from held to not held ends the session.
    // Recording to Paused is true before and after, so it tells nothing.
    const bool wasSession = isSessionRunning();
    if (!mRecording.handle(event))
        return false;
    applyStatus();
    // The session ends with its stop, whatever ended it: a request, a report, the helper's end.
    if (wasSession && !isSessionRunning())
        if (const auto session = KLAppServices::appServices().serviceForKey<KLRecordSessionService>(kRecordSessionService))
            session->didEndSession();
    return true;
}

void KLHelperRecording::applyStatus()
{
    KLRecordingStatus::apply(KLAppStatus::appStatus(), mRecording.state(), KLRecordingStatus::Holder::MainApplication);
}

// --- Requests ------------------------------------------------------------------------------

bool KLHelperRecording::prepare(KLRecordKind kind)
{
    if (!mRecording.prepare(KLRecordRequest { kind, std::nullopt }))
        return false;
    applyStatus();
    return true;
}

void KLHelperRecording::initiateRecordingForType(KLRecordKind kind)
{
    KLHelperLaunch &launch = mProcess.launch();
    if (!mProcess.isHelperLaunched())
        launch.verifyConnection();
    mProcess.captures().setOptionkeyIsPressed(false);
    writeRecordingSettings();
    // Waits for the next turn of the event loop; the timer is dropped when mProcess goes first.
    QTimer::singleShot(0, &mProcess, [this, kind, &launch] {
        launch.whenLinked({ [this, kind] { mProcess.tellHelper(Helper::kStartRecording, KLRecordRequest { kind, std::nullopt }.toPropertyList()); },
                            [this] {
                                qCWarning(lcRecording).noquote() << "the recording request did not reach the helper";
                                // Left in Preparing, isSessionRunning() would stay true and
                                // startSession() would refuse every later recording.
                                handle(KLRecordingEvent::Cancel);
                            } });
    });
}

void KLHelperRecording::writeRecordingSettings()
{
    KLUserDefaults::setBool(KLUserDefaults::boolForKey(kCustomRecordingKey), kCustomRecordingKey);
}

// Always told: the way out of a recording reaches the helper also when this
// program lost step with it; the helper's own state decides there.
void KLHelperRecording::stopRecording()
{
    handle(KLRecordingEvent::Stop);
    mProcess.tellHelper(Helper::kStopAndSaveRecording);
}

void KLHelperRecording::cancelRecording()
{
    // The helper asks the user first and reports the cancel.
    mProcess.tellHelper(Helper::kCancelRecording);
}

void KLHelperRecording::pauseRecording()
{
    if (handle(KLRecordingEvent::Pause))
        mProcess.tellHelper(Helper::kPauseRecording);
}

void KLHelperRecording::resumeRecording()
{
    if (handle(KLRecordingEvent::Resume))
        mProcess.tellHelper(Helper::kResumeRecording);
}

// --- The helper ------------------------------------------------------------------------------

void KLHelperRecording::adoptRecordingOfLinkedHelper()
{
    if (mRecording.state() != State::Idle && mRecording.state() != State::Failed)
        return;
    // A call that fails counts as 0, which has no Recording bit, so nothing is adopted.
    if (!(mProcess.callHelper(Helper::kGetAppStatus).valueOr(qint64(0)).toLongLong() & KLAppStatus::Recording))
        return;
    // 1 is the paused state; a failed call counts as 0 and is taken as running.
    const bool paused = mProcess.callHelper(Helper::kRecordingState).valueOr(qint64(0)).toLongLong() == 1;
    qCInfo(lcRecording).noquote() << "the helper records already" << (paused ? "(paused)" : "");
    // The state machine is walked through the steps of a recording started here, and each step it
    // takes updates the status.
    handle(KLRecordingEvent::Prepare);
    handle(KLRecordingEvent::Begin);
    if (paused)
        handle(KLRecordingEvent::Pause);
}

void KLHelperRecording::helperDidGoAway()
{
    // Failed stays as it is, so the helper's end does not wipe out an earlier failure.
    if (mRecording.state() == State::Idle || mRecording.state() == State::Failed)
        return;
    qCInfo(lcRecording).noquote() << "the recording ended with the helper";
    handle(KLRecordingEvent::Cancel);
}
