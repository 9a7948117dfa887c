/*
 * Checks the recording state machine cell by cell against a full transition table, then follows a
 * request's kind through a whole recording. For each pair, the free function recordingTransition
 * and a machine walked into the state must agree with the table. Table rows and columns match
 * kStates and kEvents by position alone, so the arrays, the table and the loop bounds have to
 * change together.
 */
#include "shared/records/KLRecordingState.h"

#include <gtest/gtest.h>

namespace {

using State = KLRecordingState;
using Event = KLRecordingEvent;

constexpr State kStates[] = { State::Idle, State::Preparing, State::Recording, State::Paused, State::Stopping, State::Failed };
constexpr Event kEvents[] = { Event::Prepare, Event::Begin, Event::Pause, Event::Resume,
                              Event::Stop, Event::Finish, Event::Fail, Event::Cancel };

// A machine brought into state by legal events.
KLRecordingStateMachine machineIn(State state)
{
    // A new machine has to start in Idle: the Idle case sends no events and relies on it.
    KLRecordingStateMachine machine;
    const auto walk = [&machine](std::initializer_list<Event> events) {
        for (const Event event : events)
            EXPECT_TRUE(machine.handle(event));
    };
    switch (state) {
    case State::Idle: break;
    case State::Preparing: walk({ Event::Prepare }); break;
    case State::Recording: walk({ Event::Prepare, Event::Begin }); break;
    case State::Paused: walk({ Event::Prepare, Event::Begin, Event::Pause }); break;
    case State::Stopping: walk({ Event::Prepare, Event::Begin, Event::Stop }); break;
    // Idle refuses Fail, so the way to Failed leads through Preparing.
    case State::Failed: walk({ Event::Prepare, Event::Fail }); break;
    }
    // A fatal ASSERT needs a function returning void, so a wrong state is only reported here and
    // the machine is returned anyway.
    EXPECT_EQ(machine.state(), state);
    return machine;
}

} // namespace

// Every state against every event: "-" is refused.
TEST(KLRecordingState, TableOfEveryStateAndEvent)
{
    constexpr std::optional<State> _ = std::nullopt;
    constexpr State I = State::Idle, P = State::Preparing, R = State::Recording, Z = State::Paused, S = State::Stopping,
                    F = State::Failed;
    //                                        prepare begin pause resume stop finish fail cancel
    const std::optional<State> expected[6][8] = {
        /* idle      */ { P, _, _, _, _, _, _, _ },
        /* preparing */ { _, R, _, _, _, _, F, I },
        /* recording */ { _, _, Z, _, S, I, F, I },
        /* paused    */ { _, _, _, R, S, I, F, I },
        /* stopping  */ { _, _, _, _, _, I, F, I },
        /* failed    */ { P, _, _, _, _, _, _, _ },
    };
    for (int s = 0; s < 6; ++s) {
        for (int e = 0; e < 8; ++e) {
            const std::optional<State> to = recordingTransition(kStates[s], kEvents[e]);
            EXPECT_EQ(to, expected[s][e]) << qPrintable(recordingStateName(kStates[s])) << " + "
                                          << qPrintable(recordingEventName(kEvents[e]));

            // handle() changes the state, so each cell gets a fresh machine.
            KLRecordingStateMachine machine = machineIn(kStates[s]);
            EXPECT_EQ(machine.handle(kEvents[e]), to.has_value());
            // Idle with Pause has no target, so value_or expects Idle again; Recording with Pause
            // expects Paused.
            EXPECT_EQ(machine.state(), to.value_or(kStates[s])) << "a refused event leaves the state";
        }
    }
}

TEST(KLRecordingState, KeepsTheKindFromTheRequestToTheEnd)
{
    KLRecordingStateMachine machine;
    EXPECT_EQ(machine.kind(), std::nullopt);
    // prepare() carries the kind, which a bare Event::Prepare does not.
    ASSERT_TRUE(machine.prepare(KLRecordRequest { KLRecordKind::Area, std::nullopt }));
    EXPECT_TRUE(machine.isPreparing());
    // A second request while the first prepares is refused and keeps the first's kind.
    EXPECT_FALSE(machine.prepare(KLRecordRequest { KLRecordKind::WholeScreen, std::nullopt }));
    EXPECT_EQ(machine.kind(), KLRecordKind::Area);
    // isRecording() holds while paused as well; isPaused() tells the two apart.
    for (const Event event : { Event::Begin, Event::Pause }) {
        ASSERT_TRUE(machine.handle(event));
        EXPECT_TRUE(machine.isRecording());
    }
    EXPECT_TRUE(machine.isPaused());
    ASSERT_TRUE(machine.handle(Event::Resume));
    EXPECT_FALSE(machine.isPaused());
    ASSERT_TRUE(machine.handle(Event::Stop));
    // Stopping no longer counts as recording, yet the kind stays readable until Finish.
    EXPECT_FALSE(machine.isRecording());
    EXPECT_EQ(machine.kind(), KLRecordKind::Area);
    ASSERT_TRUE(machine.handle(Event::Finish));
    EXPECT_EQ(machine.kind(), std::nullopt);

    // After a failure the next request starts afresh.
    ASSERT_TRUE(machine.prepare(KLRecordRequest { KLRecordKind::WholeScreen, std::nullopt }));
    ASSERT_TRUE(machine.handle(Event::Fail));
    EXPECT_EQ(machine.state(), State::Failed);
    // The kind is gone as soon as the recording fails, not just when the next request arrives.
    EXPECT_EQ(machine.kind(), std::nullopt);
    ASSERT_TRUE(machine.prepare(KLRecordRequest { KLRecordKind::Area10, std::nullopt }));
    EXPECT_EQ(machine.kind(), KLRecordKind::Area10);
}
