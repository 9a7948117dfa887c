/*
 * Decides which moves a recording may make and keeps the state of one. The rules sit in a table of
 * state, event and next state; recordingTransition() looks a pair up, and handle() applies the
 * answer or logs a refusal. prepare() goes through handle() as well and then notes the kind, which
 * is dropped again once the recording is idle or failed. For example Prepare, Begin, Pause, Stop
 * and Finish lead from Idle through Preparing, Recording, Paused and Stopping back to Idle.
 */
#include "shared/records/KLRecordingState.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcRecording, "pixmosa.shared.records.recording")

using State = KLRecordingState;
using Event = KLRecordingEvent;

// One allowed move. A pair of from and event appears once in the table; of two entries with the
// same pair, the lookup would use the first.
struct Transition
{
    State from;
    Event event;
    State to;
};

// Every move a recording can make; whatever is not listed is refused.
constexpr Transition kTransitions[] = {
    { State::Idle, Event::Prepare, State::Preparing },
    { State::Failed, Event::Prepare, State::Preparing },

    { State::Preparing, Event::Begin, State::Recording },
    { State::Preparing, Event::Fail, State::Failed },
    { State::Preparing, Event::Cancel, State::Idle },

    { State::Recording, Event::Pause, State::Paused },
    { State::Recording, Event::Stop, State::Stopping },
    { State::Recording, Event::Finish, State::Idle }, // the recorder stopped by itself (timed, disk full, sleep)
    { State::Recording, Event::Fail, State::Failed },
    { State::Recording, Event::Cancel, State::Idle },

    { State::Paused, Event::Resume, State::Recording },
    { State::Paused, Event::Stop, State::Stopping },
    { State::Paused, Event::Finish, State::Idle },
    { State::Paused, Event::Fail, State::Failed },
    { State::Paused, Event::Cancel, State::Idle },

    { State::Stopping, Event::Finish, State::Idle },
    { State::Stopping, Event::Fail, State::Failed },
    { State::Stopping, Event::Cancel, State::Idle },
};

} // namespace

QString recordingStateName(KLRecordingState state)
{
    switch (state) {
    case State::Idle: return QStringLiteral("idle");
    case State::Preparing: return QStringLiteral("preparing");
    case State::Recording: return QStringLiteral("recording");
    case State::Paused: return QStringLiteral("paused");
    case State::Stopping: return QStringLiteral("stopping");
    case State::Failed: return QStringLiteral("failed");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that checks for it can warn about an enumerator without a case.
    return {};
}

QString recordingEventName(KLRecordingEvent event)
{
    switch (event) {
    case Event::Prepare: return QStringLiteral("prepare");
    case Event::Begin: return QStringLiteral("begin");
    case Event::Pause: return QStringLiteral("pause");
    case Event::Resume: return QStringLiteral("resume");
    case Event::Stop: return QStringLiteral("stop");
    case Event::Finish: return QStringLiteral("finish");
    case Event::Fail: return QStringLiteral("fail");
    case Event::Cancel: return QStringLiteral("cancel");
    }
    return {};
}

std::optional<KLRecordingState> recordingTransition(KLRecordingState state, KLRecordingEvent event)
{
    for (const Transition &transition : kTransitions) {
        if (transition.from == state && transition.event == event)
            return transition.to;
    }
    // A second Stop while Stopping ends here, for instance, as does Pause while Paused.
    return std::nullopt;
}

bool KLRecordingStateMachine::prepare(const KLRecordRequest &request)
{
    // The kind is stored after the event was accepted, so a request refused during a recording
    // does not overwrite the kind of the one that runs.
    if (!handle(Event::Prepare))
        return false;
    mKind = request.kind;
    return true;
}

bool KLRecordingStateMachine::handle(KLRecordingEvent event)
{
    const std::optional<State> next = recordingTransition(mState, event);
    // Nothing has changed at this point, so a refused event leaves both state and kind as they
    // were.
    if (!next) {
        qCWarning(lcRecording).noquote() << "refused" << recordingEventName(event) << "while"
                                         << recordingStateName(mState);
        return false;
    }
    // Logged before the assignment below, while mState still holds the state being left.
    qCDebug(lcRecording).noquote() << recordingStateName(mState) << "-" << recordingEventName(event) << "->"
                                   << recordingStateName(*next);
    mState = *next;
    // Both states end a recording, so its kind goes with it; Stopping keeps the kind until the
    // result arrives.
    if (mState == State::Idle || mState == State::Failed)
        mKind.reset();
    return true;
}
