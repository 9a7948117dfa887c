#pragma once

#include <QList>
#include <QtGlobal>

#include <mutex>
#include <optional>

namespace platform {

// The clock of a recording being written, in nanoseconds of the steady clock
// that frames and sound are stamped on: where the movie starts, the latest
// time seen, and the pauses. A moment maps to the movie's time by leaving out
// everything paused before it, the same for every track, so that pictures and
// sound stay together across any number of pauses; nothing taken before the
// start or within a pause is written. Safe to use from any thread: every
// field is under one lock.
class MovieTimeline
{
public:
    // What is recorded: 0 not recording (before the start, after the end),
    // 1 recording, 2 paused, 3 recording again after a resume (until the end).
    enum State : quint32 {
        NotRecording = 0,
        Recording = 1,
        Paused = 2,
        Resumed = 3,
    };

    // Where a piece of sound goes: how many of its first frames are left out
    // (taken before the start, or within a pause), how many after them are
    // kept (up to the next pause), and the movie's time of the first one kept.
    struct Placement
    {
        qint64 framesLeftOut = 0;
        qint64 framesKept = 0;
        qint64 movieTime = 0;
    };

    // The movie starts at `at` unless it has started; true when it starts now.
    bool start(qint64 at);
    // A moment seen: the latest one is where a pause begins and the movie ends.
    void note(qint64 at);
    void pause();
    void resume();
    // The movie ends; the time of its end (the latest moment seen, less
    // everything paused, a pause under way included). Later moments map to none.
    qint64 finish();

    State state() const;
    bool hasStarted() const;
    qint64 startTime() const;
    qint64 latestTime() const;
    // The length of the pauses that ended.
    qint64 pausedDuration() const;

    // The movie's time of a moment; none before the start, within a pause or
    // after the end.
    std::optional<qint64> movieTime(qint64 at) const;
    // For `frames` frames of sound at `rate` taken from `at` on.
    std::optional<Placement> place(qint64 at, qint64 frames, int rate) const;

private:
    struct Pause
    {
        qint64 from;
        qint64 to;
    };

    // The first moment at or after `at` that is recorded, and everything
    // paused before it; none when there is none yet.
    std::optional<std::pair<qint64, qint64>> recordedFrom(qint64 at) const;
    // Where the next pause after a recorded moment begins, if one does.
    std::optional<qint64> nextPause(qint64 recorded) const;

    mutable std::mutex mMutex;
    State mState = NotRecording;
    qint64 mStart = 0;
    qint64 mLatest = 0;
    std::optional<qint64> mPausedAt;
    QList<Pause> mPauses;
    std::optional<qint64> mEnd;
};

} // namespace platform
