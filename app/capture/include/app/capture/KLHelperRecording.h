#pragma once

#include "shared/records/KLRecordingState.h"

class KLCaptureAndRecordProcessHandler;

// The helper records; this is the recording as the main application asks
// for it and follows it: the same state machine as the helper's, moved by
// the same events in the same order (this program's requests, the helper's
// reports over the link), so that both programs' status bits come from one
// rule (KLRecordingStatus). A session of this program counts as preparing
// from its start. An event the state has no place for is refused and logged,
// here as in the helper. Main thread only.
class KLHelperRecording
{
public:
    explicit KLHelperRecording(KLCaptureAndRecordProcessHandler &process);

    const KLRecordingStateMachine &recording() const { return mRecording; }
    // From the session's start until its stop: preparing, recording or paused.
    bool isSessionRunning() const;
    bool isPaused() const { return mRecording.isPaused(); }

    // --- Requests ---------------------------------------------------------------------
    // A session of this program starts a recording of the kind; false when one runs.
    [[nodiscard]] bool prepare(KLRecordKind kind);
    // Has the helper record, once it is linked.
    void initiateRecordingForType(KLRecordKind kind);
    void stopRecording();
    // The recording stops because this program quits: its result takes the quick path.
    void stopAfterInitiatingTermination();
    void cancelRecording();
    void pauseRecording();
    void resumeRecording();

    // Writes the recording settings again, so that the helper reads them from the store both programs share.
    static void writeRecordingSettings();

    // --- What the helper reports ------------------------------------------------------------
    // Begin, finish, fail or cancel; false when refused.
    bool handle(KLRecordingEvent event);
    // A helper just linked may record already (this program was started again meanwhile).
    void adoptRecordingOfLinkedHelper();
    // The helper went, and its recording with it.
    void helperDidGoAway();

private:
    void applyStatus();

    KLCaptureAndRecordProcessHandler &mProcess;
    KLRecordingStateMachine mRecording;
};
