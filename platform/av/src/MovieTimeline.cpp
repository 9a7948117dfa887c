/*
 * Turns clock times in nanoseconds into times in a movie whose recording can pause, by taking away
 * the start and the pauses before a moment. start() and note() push mLatest forward; pause(),
 * resume() and finish() take their moments from it and read no clock. Ended pauses gather in
 * mPauses, which recordedFrom() walks for movieTime() and place(). finish() fixes the length,
 * after which start() is refused.
 */
#include "platform/av/MovieTimeline.h"

namespace platform {

namespace {

constexpr qint64 kNanoseconds = 1'000'000'000;

} // namespace

bool MovieTimeline::start(qint64 at)
{
    const std::lock_guard lock(mMutex);
    if (mState != NotRecording || mEnd)
        return false;
    mStart = at;
    mLatest = std::max(mLatest, at);
    mState = Recording;
    return true;
}

void MovieTimeline::note(qint64 at)
{
    const std::lock_guard lock(mMutex);
    // The latest time only grows, so a note that comes late cannot move it back; this also keeps
    // the pauses in order of time.
    if (!mEnd)
        mLatest = std::max(mLatest, at);
}

void MovieTimeline::pause()
{
    const std::lock_guard lock(mMutex);
    if (mState == Recording || mState == Resumed) {
        mPausedAt = mLatest;
        mState = Paused;
    }
}

void MovieTimeline::resume()
{
    const std::lock_guard lock(mMutex);
    if (mState != Paused)
        return;
    mPauses.append({ *mPausedAt, mLatest });
    mPausedAt.reset();
    mState = Resumed;
}

qint64 MovieTimeline::finish()
{
    const std::lock_guard lock(mMutex);
    // Only the first call works out the length. Started at 10 s, paused from 14 s to 20 s and last
    // noted at 25 s, the movie lasts 25 - 10 - 6 = 9 s.
    if (!mEnd) {
        qint64 paused = 0;
        for (const Pause &pause : std::as_const(mPauses))
            paused += pause.to - pause.from;
        if (mPausedAt)
            paused += mLatest - *mPausedAt;
        mEnd = mState == NotRecording ? 0 : mLatest - mStart - paused;
        mState = NotRecording;
    }
    return *mEnd;
}

MovieTimeline::State MovieTimeline::state() const
{
    const std::lock_guard lock(mMutex);
    return mState;
}

bool MovieTimeline::hasStarted() const
{
    const std::lock_guard lock(mMutex);
    return mState != NotRecording || mEnd.has_value();
}

qint64 MovieTimeline::startTime() const
{
    const std::lock_guard lock(mMutex);
    return mStart;
}

qint64 MovieTimeline::latestTime() const
{
    const std::lock_guard lock(mMutex);
    return mLatest;
}

// A pause under way is left out until resume() adds it to the list, whereas finish() counts it up
// to the latest time.
qint64 MovieTimeline::pausedDuration() const
{
    const std::lock_guard lock(mMutex);
    qint64 paused = 0;
    for (const Pause &pause : std::as_const(mPauses))
        paused += pause.to - pause.from;
    return paused;
}

// Gives the first recorded moment from `at` on, and the paused time before it; the caller holds
// mMutex. With a start at 10 s and a pause from 14 s to 20 s, 16 s gives 20 s and 6 s, but 14 s
// gives itself and 0, as a pause's first moment still counts as recorded.
std::optional<std::pair<qint64, qint64>> MovieTimeline::recordedFrom(qint64 at) const
{
    if (mState == NotRecording && !mEnd)
        return std::nullopt;
    qint64 moment = std::max(at, mStart);
    qint64 paused = 0;
    for (const Pause &pause : mPauses) {
        if (moment <= pause.from)
            break;
        moment = std::max(moment, pause.to);
        paused += pause.to - pause.from;
    }
    // A pause under way: what comes within it is not recorded, nor known yet.
    if (mPausedAt && moment > *mPausedAt)
        return std::nullopt;
    return std::make_pair(moment, paused);
}

std::optional<qint64> MovieTimeline::movieTime(qint64 at) const
{
    const std::lock_guard lock(mMutex);
    const auto recorded = recordedFrom(at);
    // A moment that had to be shifted lay before the start or within a pause, so it has no time in
    // the movie.
    if (!recorded || recorded->first != at)
        return std::nullopt;
    const qint64 time = at - mStart - recorded->second;
    if (mEnd && time > *mEnd)
        return std::nullopt;
    return time;
}

std::optional<MovieTimeline::Placement> MovieTimeline::place(qint64 at, qint64 frames, int rate) const
{
    if (frames <= 0 || rate <= 0)
        return std::nullopt;
    const std::lock_guard lock(mMutex);
    const auto recorded = recordedFrom(at);
    if (!recorded)
        return std::nullopt;
    // The first whole frame taken at or after the moment recording holds.
    const qint64 leftOut = (recorded->first - at) * rate / kNanoseconds + ((recorded->first - at) * rate % kNanoseconds != 0);
    if (leftOut >= frames)
        return std::nullopt;
    // Because leftOut is rounded up, this never falls before the recorded moment: at 48000 Hz, 10
    // ms leaves out 480 frames and one nanosecond more leaves out 481.
    const qint64 firstKept = at + leftOut * kNanoseconds / rate;
    const qint64 time = firstKept - mStart - recorded->second;
    if (mEnd && time > *mEnd)
        return std::nullopt;
    qint64 kept = frames - leftOut;
    // Rounded down, so that only frames that end by the pause are kept: one 5 ms away at 48000 Hz
    // leaves room for 240.
    if (const std::optional<qint64> pause = nextPause(firstKept))
        kept = std::min(kept, (*pause - firstKept) * rate / kNanoseconds);
    if (kept <= 0)
        return std::nullopt;
    return Placement { leftOut, kept, time };
}

std::optional<qint64> MovieTimeline::nextPause(qint64 recorded) const
{
    for (const Pause &pause : mPauses)
        if (pause.from >= recorded)
            return pause.from;
    return mPausedAt;
}

} // namespace platform
