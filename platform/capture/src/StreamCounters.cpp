/*
 * Keeps the frame counts in atomics, so statistics() can be read while the stream's thread counts,
 * and limits how often drops are logged.
 */
#include "StreamCounters.h"

#include "CaptureLog.h"

namespace platform {

namespace {

constexpr qint64 kLogInterval = 1'000'000'000;

} // namespace

void StreamCounters::dropped(quint64 frames, qint64 now, const char *why)
{
    const quint64 total = mDropped += frames;
    // 0 stands for nothing logged yet. Drops at 5.0 s, 5.4 s and 6.0 s are all counted, but only
    // the first and last are logged, the last with the running total.
    if (mLastLogged != 0 && now - mLastLogged < kLogInterval)
        return;
    mLastLogged = now;
    qCWarning(lcCapture).noquote() << mName << "dropped" << frames << (frames == 1 ? "frame" : "frames") << "(" << total
                                   << "so far):" << why;
}

void StreamCounters::reset()
{
    mDelivered = 0;
    mDropped = 0;
    mUnchanged = 0;
    mLastLogged = 0;
}

ScreenStreamStatistics StreamCounters::statistics() const
{
    // These are three separate reads, so the counts may be a step apart while the stream runs.
    return { mDelivered, mDropped, mUnchanged };
}

void StreamCounters::logTotals() const
{
    const ScreenStreamStatistics totals = statistics();
    if (totals.dropped > 0)
        qCWarning(lcCapture).noquote() << mName << "handed on" << totals.delivered << "frames and dropped" << totals.dropped
                                       << "that could not be taken in time;" << totals.unchanged << "showed no change";
    else
        qCInfo(lcCapture).noquote() << mName << "handed on" << totals.delivered << "frames;" << totals.unchanged
                                    << "showed no change";
}

} // namespace platform
