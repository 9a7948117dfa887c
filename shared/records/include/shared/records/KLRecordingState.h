#pragma once

#include "shared/records/KLRecordRequest.h"

#include <QString>
#include <optional>

// Where a screen recording stands, from its request to its end.
enum class KLRecordingState {
    Idle,      // no recording
    Preparing, // the recorder asks for permission and lets the user choose
    Recording,
    Paused,
    Stopping, // asked to stop and save; its result is on the way
    Failed,   // the last recording ended with an error
};

// What happens to a recording.
enum class KLRecordingEvent {
    Prepare, // a recording is requested
    Begin,   // the recorder records
    Pause,
    Resume,
    Stop,   // stop and save
    Finish, // the recorder hands over the recording
    Fail,   // the recorder ends with an error
    Cancel, // stopped without saving, or the preparation was refused
};

QString recordingStateName(KLRecordingState state);
QString recordingEventName(KLRecordingEvent event);

// The state an event leads to; none when the event has no place in the state.
std::optional<KLRecordingState> recordingTransition(KLRecordingState state, KLRecordingEvent event);

// One program's recording: its state and, from its request to its end, its
// kind. An event without a place in the state is refused, logged and leaves
// the state as it is.
class KLRecordingStateMachine
{
public:
    KLRecordingState state() const { return mState; }
    std::optional<KLRecordKind> kind() const { return mKind; }
    // Recording or paused.
    bool isRecording() const { return mState == KLRecordingState::Recording || mState == KLRecordingState::Paused; }
    bool isPaused() const { return mState == KLRecordingState::Paused; }
    bool isPreparing() const { return mState == KLRecordingState::Preparing; }

    // Prepare with the request's kind; false when refused.
    [[nodiscard]] bool prepare(const KLRecordRequest &request);
    // Any other event; false when refused.
    [[nodiscard]] bool handle(KLRecordingEvent event);

private:
    KLRecordingState mState = KLRecordingState::Idle;
    std::optional<KLRecordKind> mKind;
};
